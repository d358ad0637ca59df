// The shop list's entries, a settings asset read from "Settings/ShopSettings" on first use.
// Each entry is a row of the menu's shop list: an optional hint icon on the left, a
// description (a text id when localised, else the text itself), and on the right a "free for a
// video" button that pays `rewardKeys` keys once the video has been watched.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "game/windows/scrollable_presenter.h"

namespace pp {

enum class LeftIcon { Hint = 0, None = 1 };
enum class RightIcon { Free = 0, None = 1 };
enum class Stroke { Free = 0, None = 1 };

class ShopItemData : public AbstractScrollableItemData {
  public:
    LeftIcon leftIconType = LeftIcon::Hint;
    RightIcon rightIconType = RightIcon::Free;
    Stroke strokeType = Stroke::Free;
    bool isDescriptionLocalized = false;
    std::string itemDescription;
    Color descriptionColor = Color{0, 0, 0, 1};
    // Keys paid when the entry's video has been watched.
    int rewardKeys = 1;
};

class ShopSettings {
  public:
    static constexpr const char* ResourcePath = "Settings/ShopSettings";
    static ShopSettings& Instance();

    std::vector<ShopItemData> data;
};

}  // namespace pp

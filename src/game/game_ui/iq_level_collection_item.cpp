/*
 * Fills one cell of the IQ level list from a rank record and picks its look by comparing that rank
 * with the player's own. SetData stores the rank's index, which showLooks and StateName later
 * compare with a freshly computed player rank, so the cell keeps no reached flag that could go
 * stale. OnEnable repeats only the look, not the texts.
 */
#include "game/game_ui/iq_level_collection_item.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/iq_level_settings.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"

namespace pp {
namespace {

int playerRank() {
    return IQLevelSettings::Instance().RankFor(IQLevelPresenter::CompletedLevels());
}

void setText(const Ref<Text>& field, const std::string& text) {
    if (Text* t = field.get()) t->SetText(text);
}

}  // namespace

void IQLevelCollectionItem::SetData(const AbstractScrollableItemData* data) {
    const auto* item = dynamic_cast<const IQLevelItemData*>(data);
    // Data of another type, or without a rank, leaves the cell's earlier contents in place.
    if (!item || !item->level) return;
    const IQLevelData& rank = *item->level;
    _level = rank.levelIdx;
    _requirementLevel = rank.requirementLevelNumber;
    const LocaleService& locale = LocaleService::Instance();
    // levelIdx counts from 0 and the shown number from 1, so index 0 reads as 1.
    setText(levelNumberText,
            TextFormat::Format(locale.GetString(rank.levelNumberText), rank.levelIdx + 1));
    setText(levelNameText, locale.GetString(rank.levelName));
    setText(levelDescription,
            TextFormat::Format(locale.GetString(rank.levelDescription), _requirementLevel));
    setText(levelRequirement,
            TextFormat::Format(locale.GetString(rank.levelRequirement), _requirementLevel));
    if (Image* i = activeIcon.get()) i->sprite = rank.levelSprite;
    if (Image* i = inactiveIcon.get()) i->sprite = rank.levelSprite;
    // A recycled view may already be active, so the looks are set here as well.
    showLooks();
}

void IQLevelCollectionItem::OnEnable() {
    showLooks();
}

const char* IQLevelCollectionItem::StateName() const {
    const int rank = playerRank();
    if (_level == rank) return "current";
    return _level < rank ? "reached" : "locked";
}

// With a player rank of 3, cell 2 is active, cell 3 is active and marked, and cell 4 is inactive.
void IQLevelCollectionItem::showLooks() {
    const int rank = playerRank();
    const bool reached = _level <= rank;
    if (GameObject* g = activeObject.get()) g->SetActive(reached);
    if (GameObject* g = inactiveObject.get()) g->SetActive(!reached);
    if (GameObject* g = currentObject.get()) g->SetActive(_level == rank);
}

}  // namespace pp

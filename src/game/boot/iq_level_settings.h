// The IQ rank table, read from "Settings/IQLevelSettings": ranks lowest first, each with the
// level number at which it is reached, the text id of its name and its picture, plus the text
// ids of the formats that show a rank. The rank of a player follows from the completion count
// c (distinct completed levels) alone and is never stored: a rank is reached as soon as c + 1
// reaches its required level number, and ranks are taken in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace pp {

struct IQLevelData {
    int levelIdx = 0;             // the rank's place in the table; filled by LoadData
    std::string levelNumberText;  // copied from the settings by LoadData
    std::string levelName;        // text id of the rank's name
    int requirementLevelNumber = 0;
    std::string levelDescription;  // copied from the settings by LoadData
    std::string levelRequirement;  // copied from the settings by LoadData
    Sprite levelSprite;
};

class IQLevelSettings {
  public:
    static constexpr const char* ResourcePath = "Settings/IQLevelSettings";

    // The cached asset, loaded on first use (defaults, with an error logged, when the file is
    // missing or malformed). A table without ranks gets one starting rank, so every reader
    // finds a rank 0.
    static IQLevelSettings& Instance();
    static std::shared_ptr<IQLevelSettings> Load(const std::string& path);

    std::string levelNumberText = "iq_level_number";
    std::string levelDescriptionText = "iq_level_description";
    std::string levelRequirementText = "iq_level_requirement";
    std::string levelsToNextIQLevelText = "iq_levels_to_next";
    std::vector<IQLevelData> data;

    // The rank index for completion count c.
    int RankFor(int completed) const;
    // The levels still to complete after c before the next rank, or -1 at the top rank.
    int LevelsToNext(int completed) const;
    // Whether completing the c-th distinct level has just reached a rank (c + 1 meets a
    // requirement that c did not).
    bool RankReachedAt(int completed) const;
};

}  // namespace pp

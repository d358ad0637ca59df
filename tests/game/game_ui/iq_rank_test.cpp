// The IQ rank of a completion count, the levels it still misses, and when a completion reaches
// a new rank.
#include <gtest/gtest.h>

#include "game/boot/iq_level_settings.h"
#include "game/game_types.h"

namespace pp {
namespace {

IQLevelSettings table(std::vector<int> requirements) {
    IQLevelSettings s;
    for (int r : requirements) s.data.push_back(IQLevelData{.requirementLevelNumber = r});
    return s;
}

TEST(IQRank, ARankIsReachedWhenTheCountPlusOneMeetsItsRequirement) {
    const IQLevelSettings s = table({0, 10, 25});
    struct Case {
        int completed, rank, toNext;
    };
    for (Case c : {Case{0, 0, 9}, Case{8, 0, 1}, Case{9, 1, 15}, Case{23, 1, 1}, Case{24, 2, -1},
                   Case{100, 2, -1}}) {
        EXPECT_EQ(s.RankFor(c.completed), c.rank) << c.completed;
        EXPECT_EQ(s.LevelsToNext(c.completed), c.toNext) << c.completed;
    }
}

TEST(IQRank, RanksAreTakenInOrder) {
    // An unmet rank stops the search even where a later one would be met.
    const IQLevelSettings s = table({0, 10, 5});
    EXPECT_EQ(s.RankFor(6), 0);
    EXPECT_EQ(s.RankFor(9), 2);
}

TEST(IQRank, TheCompletionThatReachesARankIsTheOneThatRaisesThePopup) {
    const IQLevelSettings s = table({0, 2, 4});
    std::vector<int> raised;
    for (int c = 0; c <= 6; ++c)
        if (s.RankReachedAt(c)) raised.push_back(c);
    EXPECT_EQ(raised, (std::vector<int>{1, 3}));
}

TEST(IQRank, TheShippedTableHasTenNamedRanksWithPictures) {
    RegisterGameTypes();
    const std::shared_ptr<IQLevelSettings> s = IQLevelSettings::Load(IQLevelSettings::ResourcePath);
    ASSERT_TRUE(s);
    ASSERT_GE(s->data.size(), 10u);
    for (size_t i = 0; i < s->data.size(); ++i) {
        EXPECT_FALSE(s->data[i].levelName.empty()) << i;
        EXPECT_TRUE(s->data[i].levelSprite) << i;
        if (i > 0) {
            EXPECT_GT(s->data[i].requirementLevelNumber, s->data[i - 1].requirementLevelNumber);
        }
    }
}

}  // namespace
}  // namespace pp

#include <gtest/gtest.h>

#include <memory>

#include "engine/component.h"
#include "engine/world.h"

namespace pp {
namespace {

struct CaptureHost : Behaviour {};

Sequence WaitOnShared(std::shared_ptr<int> flag, int* seen) {
    auto local = std::make_shared<int>(7);
    WaitUntil arrived{[flag] { return *flag != 0; }};
    co_await arrived;
    *seen = *local + *flag;
}

// GCC 12 destroys a lambda temporary written inside a co_await expression twice; a condition
// that captures by copy is therefore built as a named awaiter first (see sequence.h).
TEST(WaitUntilCapture, NamedConditionWithCopiedCapturesSurvivesTheWait) {
    World w;
    auto* host = GameObject::Create("h")->AddComponent<CaptureHost>();
    auto flag = std::make_shared<int>(0);
    int seen = 0;
    host->StartSequence(WaitOnShared(flag, &seen));
    w.StepFrames(2);
    EXPECT_EQ(flag.use_count(), 3) << "the test, the sequence parameter and the condition";
    *flag = 1;
    w.StepFrames(2);
    EXPECT_EQ(seen, 8);
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
}  // namespace pp

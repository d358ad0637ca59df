// The block behind the kept whole-target copy: every byte asked for is writable, whatever the
// size (whole huge pages or not), a smaller request keeps the block, a larger one replaces it,
// and a moved block leaves its source empty.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "engine/render/large_block.h"

namespace pp {
namespace {

TEST(LargeBlockTest, EveryByteAskedForIsUsableAndTheBlockGrowsOnlyWhenAsked) {
    for (size_t bytes :
         {size_t{4}, size_t{4097}, (size_t{2} << 20) + 12, size_t{1080} * 1920 * 4}) {
        SCOPED_TRACE(bytes);
        LargeBlock block;
        block.Reserve(bytes);
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(block.size(), bytes);
        auto* data = reinterpret_cast<unsigned char*>(block.pixels());
        std::memset(data, 0xA5, bytes);
        block.Touch();
        EXPECT_EQ(data[bytes - 1], 0xA5);

        block.Reserve(bytes / 2);
        EXPECT_EQ(reinterpret_cast<unsigned char*>(block.pixels()), data);
        block.Reserve(bytes * 3);
        EXPECT_EQ(block.size(), bytes * 3);
        std::memset(block.pixels(), 1, bytes * 3);

        LargeBlock moved(std::move(block));
        EXPECT_TRUE(block.empty());
        EXPECT_EQ(moved.size(), bytes * 3);
        moved.Release();
        EXPECT_TRUE(moved.empty());
        EXPECT_EQ(moved.size(), 0u);
    }
}

}  // namespace
}  // namespace pp

// Pixel memory recycled per thread: a new control's renders release and ask
// again for pictures, working bitmaps and their pattern rows, at its first
// size and at the size asked for; the next control of the same sizes must get
// all of that memory back rather than page-faulting fresh memory in.
#include "platform/graphics/pixel_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using lcl::pixel_store;

// On a thread of its own, whose spare memory no earlier test has left.
TEST(PixelStore, AControlsBuffersAllComeBackForTheNextControl) {
    std::thread([] {
        // A 90 x 90 first render and a 420 x 80 one: pixels and pattern rows of the working bitmap and the picture.
        const std::vector<std::size_t> sizes{8100, 90, 8100, 90, 33600, 420, 33600, 420};
        std::set<const lcl::TColor*> released;
        {
            std::vector<std::unique_ptr<pixel_store>> first;
            for (const std::size_t n : sizes) first.push_back(std::make_unique<pixel_store>(n));
            for (const auto& s : first) released.insert(s->data());
        }
        std::vector<std::unique_ptr<pixel_store>> second;
        for (const std::size_t n : sizes) {
            second.push_back(std::make_unique<pixel_store>(n));
            EXPECT_TRUE(released.count(second.back()->data())) << n << " pixels got new memory";
            EXPECT_GE(second.back()->capacity(), n);
        }
    }).join();
}

TEST(PixelStore, ALargeBufferIsKeptBesideManySmallOnes) {
    const std::size_t large = std::size_t(1) << 20;
    const lcl::TColor* kept = nullptr;
    {
        pixel_store big(large);
        kept = big.data();
        std::vector<std::unique_ptr<pixel_store>> rows;
        for (int i = 0; i < 16; ++i) rows.push_back(std::make_unique<pixel_store>(std::size_t(100 + i)));
    }
    const pixel_store again(large);
    EXPECT_EQ(again.data(), kept);
}

}  // namespace

#pragma once
// Pixel memory of bitmaps, recycled per thread. A render releases its
// picture's bitmap and makes one of the same size right after; the memory goes
// straight from one to the other instead of back to the system, so a process
// that renders repeatedly pays neither page faults nor heap trimming each time.
#include "platform/graphics/color.h"

#include <cstddef>

namespace lcl {

class pixel_store {
public:
    pixel_store() = default;
    // Room for at least `count` pixels, uninitialised.
    explicit pixel_store(std::size_t count);
    ~pixel_store();
    pixel_store(pixel_store&& other) noexcept;
    pixel_store& operator=(pixel_store&& other) noexcept;
    pixel_store(const pixel_store&) = delete;
    pixel_store& operator=(const pixel_store&) = delete;

    TColor* data() { return data_; }
    const TColor* data() const { return data_; }
    std::size_t capacity() const { return capacity_; }
    // Whether the store holds `count` pixels without wasting much more than that.
    bool fits(std::size_t count) const;

private:
    TColor* data_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace lcl

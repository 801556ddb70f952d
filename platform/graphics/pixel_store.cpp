#include "platform/graphics/pixel_store.h"

#include <array>
#include <new>
#include <utility>

namespace lcl {

namespace {

// Pixel memory starts on a cache line, so that rows of a width that is a
// multiple of 16 pixels start on one too and wide loads and stores never
// straddle two lines.
constexpr std::align_val_t line_alignment{64};

TColor* allocate(std::size_t count) { return static_cast<TColor*>(::operator new[](count * sizeof(TColor), line_alignment)); }
void release(TColor* data) { ::operator delete[](data, line_alignment); }

// Released buffers kept for reuse by the same thread, in two rings by size:
// a render makes and releases row patterns and small pictures besides its
// large pictures (a new control draws at its first size, then at the size
// asked for, each a working bitmap and a picture with a pattern row each),
// and none of these may push the others out. The large ring holds a few, as
// each may be as large as a bitmap can be.
class spare_buffers {
public:
    ~spare_buffers() {
        for (const buffer& b : small_.slots) release(b.data);
        for (const buffer& b : large_.slots) release(b.data);
        gone_ = true;
    }

    // A kept buffer that fits `count`, if there is one.
    bool take(std::size_t count, TColor*& data, std::size_t& capacity) {
        return small_.take(count, data, capacity) || large_.take(count, data, capacity);
    }

    void keep(TColor* data, std::size_t capacity) {
        if (capacity <= small_pixels)
            small_.keep(data, capacity);
        else
            large_.keep(data, capacity);
    }

    static std::size_t wasted_at_most(std::size_t count) { return count + count / 2 + 4096; }
    // Set once the thread's buffers are gone; later releases free their memory directly.
    static thread_local bool gone_;

private:
    struct buffer {
        TColor* data = nullptr;
        std::size_t capacity = 0;
    };

    template <std::size_t Count>
    struct ring {
        std::array<buffer, Count> slots{};
        std::size_t next = 0;  // the place given up next when no place is empty

        bool take(std::size_t count, TColor*& data, std::size_t& capacity) {
            for (buffer& b : slots)
                if (b.data && b.capacity >= count && b.capacity <= wasted_at_most(count)) {
                    data = std::exchange(b.data, nullptr);
                    capacity = b.capacity;
                    return true;
                }
            return false;
        }

        // Keeps the buffer in an empty place, else in place of the one whose turn it is.
        void keep(TColor* data, std::size_t capacity) {
            for (buffer& b : slots)
                if (!b.data) {
                    b = {data, capacity};
                    return;
                }
            buffer& slot = slots[next];
            release(slot.data);
            slot = {data, capacity};
            next = (next + 1) % Count;
        }
    };

    // Buffers of at most this many pixels (256 KiB) are small.
    static constexpr std::size_t small_pixels = std::size_t(64) << 10;

    ring<12> small_;
    ring<4> large_;
};

thread_local bool spare_buffers::gone_ = false;
thread_local spare_buffers spares;

}  // namespace

pixel_store::pixel_store(std::size_t count) {
    if (count == 0) return;
    if (spare_buffers::gone_ || !spares.take(count, data_, capacity_)) {
        data_ = allocate(count);
        capacity_ = count;
    }
}

pixel_store::~pixel_store() {
    if (!data_) return;
    if (spare_buffers::gone_)
        release(data_);
    else
        spares.keep(data_, capacity_);
}

pixel_store::pixel_store(pixel_store&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

pixel_store& pixel_store::operator=(pixel_store&& other) noexcept {
    pixel_store old(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
}

bool pixel_store::fits(std::size_t count) const {
    return capacity_ >= count && capacity_ <= spare_buffers::wasted_at_most(count);
}

}  // namespace lcl

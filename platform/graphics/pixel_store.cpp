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

// A few released buffers kept for reuse by the same thread.
class spare_buffers {
public:
    ~spare_buffers() {
        for (const buffer& b : spares_) release(b.data);
        gone_ = true;
    }

    // A kept buffer that fits `count`, if there is one.
    bool take(std::size_t count, TColor*& data, std::size_t& capacity) {
        for (buffer& b : spares_)
            if (b.data && b.capacity >= count && b.capacity <= wasted_at_most(count)) {
                data = std::exchange(b.data, nullptr);
                capacity = b.capacity;
                return true;
            }
        return false;
    }

    // Keeps the buffer, in place of the oldest one kept when all places are taken.
    void keep(TColor* data, std::size_t capacity) {
        buffer& slot = spares_[next_];
        release(slot.data);
        slot = {data, capacity};
        next_ = (next_ + 1) % spares_.size();
    }

    static std::size_t wasted_at_most(std::size_t count) { return count + count / 2 + 4096; }
    // Set once the thread's buffers are gone; later releases free their memory directly.
    static thread_local bool gone_;

private:
    struct buffer {
        TColor* data = nullptr;
        std::size_t capacity = 0;
    };
    std::array<buffer, 4> spares_{};
    std::size_t next_ = 0;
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

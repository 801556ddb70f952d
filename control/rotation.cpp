#include "control/ulvetraku.h"

#include "platform/graphics/pixel_copy.h"

namespace ulvetraku {

namespace {

// Keeps a bitmap's update bracket closed on every way out, exceptions included.
class update_bracket {
public:
    explicit update_bracket(lcl::TBitmap& bitmap) : bitmap_(bitmap) { bitmap_.BeginUpdate(true); }
    ~update_bracket() { bitmap_.EndUpdate(false); }
    update_bracket(const update_bracket&) = delete;
    update_bracket& operator=(const update_bracket&) = delete;

private:
    lcl::TBitmap& bitmap_;
};

// Copies every source pixel (x, y) to destination pixel turn(x, y), reporting one change for the whole copy.
template <class Turn>
void copy_turned(const lcl::TBitmap& source, lcl::TBitmap& destination, Turn turn) {
    update_bracket bracket(destination);
    lcl::CopyMapped(source, destination, turn);
}

}  // namespace

void Ulvetrak::rotate_to_picture() {
    Picture().Clear();
    lcl::TBitmap& turned = Picture().Bitmap();
    turned.SetSize(Width(), Height());
    const lcl::TBitmap& source = *work_bitmap;
    const int w = source.Width(), h = source.Height();
    switch (rotate) {
        case deg0:
            turned.Assign(source);
            break;
        case deg90:
            copy_turned(source, turned, [h](int x, int y) { return std::pair{h - 1 - y, x}; });
            break;
        case deg180:
            copy_turned(source, turned, [w, h](int x, int y) { return std::pair{w - 1 - x, h - 1 - y}; });
            break;
        case deg270:
            copy_turned(source, turned, [w](int x, int y) { return std::pair{y, w - 1 - x}; });
            break;
        default:
            break;
    }
}

}  // namespace ulvetraku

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

// Copies the drawing turned, reporting one change for the whole copy.
void copy_turned_as_one_change(const lcl::TBitmap& source, lcl::TBitmap& destination, lcl::turn_kind turn) {
    update_bracket bracket(destination);
    lcl::copy_turned(source, destination, turn);
}

}  // namespace

// The picture gets a new bitmap of the control's size: the W x H drawing
// copied, or turned, deg90 taking source pixel (x, y) to (H - 1 - y, x),
// deg180 to (W - 1 - x, H - 1 - y) and deg270 to (y, W - 1 - x). The drawing
// was sized so that it has the control's size once turned, and each copy
// sizes the bitmap as it writes every pixel of it.
void Ulvetrak::rotate_to_picture() {
    Picture().Clear();
    lcl::TBitmap& turned = Picture().Bitmap();
    switch (rotate) {
        case deg0:
            // The picture shows the working bitmap's pixels; the next render,
            // which fills the working bitmap anew, leaves that memory to it.
            turned.share_pixels_of(*work_bitmap);
            break;
        case deg90:
            copy_turned_as_one_change(*work_bitmap, turned, lcl::turn_kind::clockwise);
            break;
        case deg180:
            copy_turned_as_one_change(*work_bitmap, turned, lcl::turn_kind::half);
            break;
        case deg270:
            copy_turned_as_one_change(*work_bitmap, turned, lcl::turn_kind::counter_clockwise);
            break;
        default:
            turned.SetSize(Width(), Height());
            break;
    }
}

}  // namespace ulvetraku

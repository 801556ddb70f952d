#include "control/drawing.h"
#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/errors.h"
#include "tests/control/control_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <tuple>

namespace ulvetraku {
namespace {

// The shapes of two drawings, field by field.
void expect_same_drawing(const drawing& a, const drawing& b) {
    EXPECT_EQ(std::tie(a.width, a.height, a.turn, a.ink, a.paper, a.transparent),
              std::tie(b.width, b.height, b.turn, b.ink, b.paper, b.transparent));
    ASSERT_EQ(a.bars.size(), b.bars.size());
    for (std::size_t k = 0; k < a.bars.size(); ++k)
        EXPECT_EQ(std::tie(a.bars[k].left, a.bars[k].top, a.bars[k].right, a.bars[k].bottom),
                  std::tie(b.bars[k].left, b.bars[k].top, b.bars[k].right, b.bars[k].bottom));
    ASSERT_EQ(a.texts.size(), b.texts.size());
    for (std::size_t k = 0; k < a.texts.size(); ++k) {
        const drawing_text &s = a.texts[k], &t = b.texts[k];
        EXPECT_EQ(std::tie(s.x, s.y, s.advance, s.line_height, s.text, s.color),
                  std::tie(t.x, t.y, t.advance, t.line_height, t.text, t.color));
        EXPECT_TRUE(s.face == t.face);
    }
}

TEST(Render, RecordingOnlyRecordsTheFullRendersDrawingAndLeavesThePicture) {
    struct Case {
        bar_kind kind;
        const char* code;
        deg_kind rotate;
        ocr_layout_kind layout;
        bool transparent;
    };
    const Case cases[] = {
        {ul_code128, "Ab12", deg0, ocr_layout_kind::band, false},
        {ul_code39, "AB-12", deg90, ocr_layout_kind::band, true},
        {ul_jan13, "490123456789", deg180, ocr_layout_kind::retail, false},
        {ul_upc_e, "0123456", deg270, ocr_layout_kind::retail, true},
        {ul_codabar, "A1234B", deg0, ocr_layout_kind::band, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Ulvetrak full(nullptr), recorded(nullptr);
        for (Ulvetrak* control : {&full, &recorded}) {
            control->kind = c.kind;
            control->code = c.code;
            control->rotate = c.rotate;
            control->ocr_layout = c.layout;
            control->transparent_background = c.transparent;
            control->foreground = lcl::TColor(0x336699);
            control->SetBounds(0, 0, 300, 300);
            control->recording = std::make_unique<drawing>();
        }
        recorded.recording_only = true;
        lcl::TBitmap before;
        before.Assign(recorded.Picture().Bitmap());
        full.draw_barcode();
        recorded.draw_barcode();
        expect_same_drawing(*recorded.recording, *full.recording);
        EXPECT_EQ(recorded.work_bitmap->Width(), full.work_bitmap->Width());
        EXPECT_EQ(recorded.cur_x, full.cur_x);
        const lcl::TBitmap& after = recorded.Picture().Bitmap();
        ASSERT_EQ(std::pair(after.Width(), after.Height()), std::pair(before.Width(), before.Height()));
        const std::size_t count = std::size_t(after.Width()) * std::size_t(after.Height());
        EXPECT_TRUE(std::equal(after.pixels(), after.pixels() + count, before.pixels()))
            << "the picture keeps what it showed";
    }
}

TEST(Render, SizesTheWorkingBitmapByTheTurn) {
    struct Case {
        deg_kind rotate;
        int width, height;
    };
    const Case cases[] = {
        {deg0, 120, 304}, {deg180, 120, 304}, {deg90, 304, 120}, {deg270, 304, 120}, {deg_kind(7), 304, 120},
        {deg_kind(INT32_MIN), 304, 120},
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.rotate = c.rotate;
        control.SetBounds(0, 0, 120, 304);
        EXPECT_EQ(control.work_bitmap->Width(), c.width) << c.rotate;
        EXPECT_EQ(control.work_bitmap->Height(), c.height) << c.rotate;
        EXPECT_EQ(control.Picture().Graphic()->Width(), 120) << c.rotate;
        EXPECT_EQ(control.Picture().Graphic()->Height(), 304) << c.rotate;
    }
}

TEST(Render, LeavesNoTraceOfThePreviousDrawing) {
    const auto render = [](Ulvetrak& control, const std::string& code) {
        control.code = code;
        control.draw_barcode();
    };
    for (const bool text : {false, true}) {
        Ulvetrak twice(nullptr), once(nullptr);
        for (Ulvetrak* control : {&twice, &once}) {
            control->display_ocr = text;
            control->SetBounds(0, 0, 300, 60);
        }
        render(twice, "WWWWWWWWWWWWWWWWWWWWW");
        render(twice, "1");
        render(once, "1");
        const lcl::TBitmap& a = *twice.Picture().Graphic();
        const lcl::TBitmap& b = *once.Picture().Graphic();
        for (int y = 0; y < a.Height(); ++y)
            ASSERT_EQ(control_test::row_of(a, y), control_test::row_of(b, y)) << "row " << y;
    }
}

TEST(Render, KindOutsideTheEnumerationDrawsNothingAndKeepsCurX) {
    for (const bar_kind kind : {bar_kind(ulvetraku::bar_kind_count), bar_kind(-1), bar_kind(INT32_MAX)}) {
        Ulvetrak control(nullptr);
        control.display_ocr = false;
        control.kind = kind;
        control.cur_x = 77;
        control.draw_barcode();
        EXPECT_EQ(control.cur_x, 77);
        EXPECT_EQ(control.encode_code(), "");
        EXPECT_TRUE(control_test::all_white(*control.Picture().Graphic()));
    }
}

// The symbol's size is computed from the same runs the painter passes over:
// it must land where the painter leaves cur_x, wrap-around and odd widths included.
TEST(Render, SymbolEndIsWhereThePainterLeavesCurX) {
    struct Case {
        const char* name;
        std::int32_t base_size, nw_ratio, margin_left;
    };
    const Case cases[] = {
        {"defaults", 2, 3, 10},
        {"ratio 0: wide elements vanish", 2, 0, 10},
        {"ratio 1", 1, 1, 0},
        {"no module width", 0, 3, 10},
        {"negative module width", -4, 3, 10},
        {"wraps past 2^31", 1 << 30, 3, INT32_MAX - 5},
        {"wide elements of 2^31 - 1 modules", 3, INT32_MAX, -20},
    };
    for (int kind = 0; kind < int(bar_kind_count) + 1; ++kind)
        for (const Case& c : cases) {
            Ulvetrak control(nullptr);
            control.kind = bar_kind(kind);
            control.code = kind == ul_codabar ? "1234" : "4901234567894";
            control.base_size = c.base_size;
            control.nw_ratio = c.nw_ratio;
            control.margin_left = c.margin_left;
            control.draw_barcode();
            EXPECT_EQ(control.symbol_end(), control.cur_x) << "kind " << kind << ", " << c.name;
        }
}

TEST(Render, EncodingLeavesCodeUnchanged) {
    Ulvetrak control(nullptr);
    for (int kind = 0; kind <= ul_code128; ++kind) {
        control.kind = bar_kind(kind);
        control.code = "49012345678";
        control.draw_barcode();
        EXPECT_EQ(control.code, "49012345678") << kind;
    }
}

TEST(Render, AControlTooLargeFailsThatRenderAndKeepsItsPicture) {
    Ulvetrak control(nullptr);
    const lcl::TBitmap* shown = control.Picture().Graphic();
    EXPECT_THROW(control.SetBounds(0, 0, 100000, 100000), lcl::EOutOfResources);
    EXPECT_EQ(control.Picture().Graphic(), shown);
    EXPECT_EQ(shown->Width(), 90);
    control.SetBounds(0, 0, 50, 40);
    EXPECT_EQ(control.Picture().Graphic()->Width(), 50);
}

TEST(Render, ExtremePropertyValuesRenderWithoutHarm) {
    struct Case {
        const char* name;
        void (*set)(Ulvetrak&);
    };
    const Case cases[] = {
        {"huge base size", [](Ulvetrak& u) { u.base_size = 2000000000; }},
        {"huge base size with a long code: each column is drawn once",
         [](Ulvetrak& u) {
             u.base_size = 2000000000;
             u.code = std::string(5000, '8');
         }},
        {"smallest base size", [](Ulvetrak& u) { u.base_size = INT32_MIN; }},
        {"margins at the limits",
         [](Ulvetrak& u) {
             u.margin_left = INT32_MAX;
             u.margin_top = INT32_MIN;
             u.margin_bottom = INT32_MAX;
         }},
        {"wide ratio at the limits", [](Ulvetrak& u) { u.nw_ratio = INT32_MAX; }},
        {"text band margins at the limits",
         [](Ulvetrak& u) {
             u.ocr_margin_left = INT32_MIN;
             u.ocr_margin_right = INT32_MAX;
             u.ocr_margin_top = INT32_MAX;
             u.ocr_margin_bottom = INT32_MIN;
         }},
        {"NUL bytes and invalid UTF-8", [](Ulvetrak& u) { u.code = std::string("A\0\xff\xc3", 4); }},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind <= ul_code128; ++kind) {
            Ulvetrak control(nullptr);
            c.set(control);
            control.kind = bar_kind(kind);
            control.SetBounds(0, 0, 120, 304);
            EXPECT_EQ(control.Picture().Graphic()->Width(), 120) << c.name << " kind " << kind;
        }
    }
}

}  // namespace
}  // namespace ulvetraku

#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/errors.h"
#include "platform/strings/utf8.h"
#include "tests/support/bitmaps.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace ulvetraku {
namespace {

// A text of about `bytes` bytes made of `piece` repeated.
std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
}

const std::string one_mib_of_a = std::string(1 << 20, 'A');
const std::string one_mib_of_w = std::string(1 << 20, 'W');
const std::string one_mib_of_digits = repeated("0123456789", 1 << 20);
const std::string one_mib_of_bad_utf8 = repeated("\xff\xc3\xe2\x82", 1 << 20);
const std::string one_mib_of_nul = std::string(1 << 20, '\0');
const std::string one_mib_of_accents = repeated("a\xcc\x81", 1 << 20);  // a letter and a combining accent

// Values of the control's properties, and the control's size.
struct Case {
    const char* name;
    int width, height;
    void (*set)(Ulvetrak&);
};

// Renders with the text band on, each at every kind and every turn.
const Case cases[] = {
    {"no pixels", 0, 0, [](Ulvetrak&) {}},
    {"no width", 0, 90, [](Ulvetrak&) {}},
    {"no height", 300, 0, [](Ulvetrak&) {}},
    {"one pixel", 1, 1, [](Ulvetrak&) {}},
    {"largest base size", 300, 90, [](Ulvetrak& u) { u.base_size = INT_MAX; }},
    {"smallest base size", 300, 90, [](Ulvetrak& u) { u.base_size = INT_MIN; }},
    {"largest ratio", 300, 90, [](Ulvetrak& u) { u.nw_ratio = INT_MAX; }},
    {"smallest ratio", 300, 90, [](Ulvetrak& u) { u.nw_ratio = INT_MIN; }},
    {"largest base size and ratio", 300, 90,
     [](Ulvetrak& u) {
         u.base_size = INT_MAX;
         u.nw_ratio = INT_MAX;
     }},
    {"margins at the largest values", 300, 90,
     [](Ulvetrak& u) {
         u.margin_left = u.margin_right = u.margin_top = u.margin_bottom = INT_MAX;
         u.ocr_margin_left = u.ocr_margin_right = u.ocr_margin_top = u.ocr_margin_bottom = INT_MAX;
     }},
    {"margins at the smallest values", 300, 90,
     [](Ulvetrak& u) {
         u.margin_left = u.margin_right = u.margin_top = u.margin_bottom = INT_MIN;
         u.ocr_margin_left = u.ocr_margin_right = u.ocr_margin_top = u.ocr_margin_bottom = INT_MIN;
     }},
    {"margins at mixed limits", 300, 90,
     [](Ulvetrak& u) {
         u.margin_left = INT_MIN;
         u.margin_top = INT_MAX;
         u.margin_bottom = INT_MIN;
         u.ocr_margin_left = INT_MAX;
         u.ocr_margin_right = INT_MIN;
         u.ocr_margin_top = INT_MIN;
         u.ocr_margin_bottom = INT_MAX;
     }},
    {"invalid UTF-8 and NUL bytes", 300, 90, [](Ulvetrak& u) { u.code = std::string("A\0\xff\xc3(\xe2\x82\0B", 9); }},
    {"odd characters everywhere", 300, 90,
     [](Ulvetrak& u) {
         u.code = "\x80\x01\xfe";
         u.start_char = '\0';
         u.stop_char = '\xff';
         u.code_set = '\0';
         u.add_check_degit = false;
     }},
    {"the smallest font size", 300, 90, [](Ulvetrak& u) { u.ocr_font().Size = INT_MIN; }},
    {"the largest font size", 300, 90, [](Ulvetrak& u) { u.ocr_font().Size = INT_MAX; }},
    {"a font that does not exist, in every style", 300, 90,
     [](Ulvetrak& u) {
         u.ocr_font().Name = std::string("no\0such", 7);
         u.ocr_font().Style = -1;
     }},
};

// Long codes through every encoder and painter: kind k renders at turn k modulo 4.
const Case long_codes[] = {
    {"a 1 MiB code", 300, 90, [](Ulvetrak& u) { u.code = one_mib_of_w; }},
    {"a 1 MiB code of digits", 300, 90, [](Ulvetrak& u) { u.code = one_mib_of_digits; }},
    {"a 1 MiB code of invalid UTF-8", 300, 90, [](Ulvetrak& u) { u.code = one_mib_of_bad_utf8; }},
    {"a 1 MiB code of NUL bytes", 300, 90, [](Ulvetrak& u) { u.code = one_mib_of_nul; }},
    {"a 1 MiB code with the largest base size", 300, 90,
     [](Ulvetrak& u) {
         u.code = one_mib_of_digits;
         u.base_size = INT_MAX;
     }},
};

// Long codes in the text band alone (no symbol), at every turn.
struct Pile {
    const char* name;
    int width, height;
    void (*set)(Ulvetrak&);
    int step;  // pixels from one character's cell to the next
};

const Pile piles[] = {
    {"a 1 MiB code piled in one cell", 300, 90, [](Ulvetrak& u) { u.code = one_mib_of_a; }, 0},
    {"a 1 MiB code piled in one cell in the largest font", 1500, 1000,
     [](Ulvetrak& u) {
         u.code = one_mib_of_w;
         u.ocr_font().Size = INT_MAX;
     },
     0},
    {"a 1 MiB code of letters and accents piled in the largest font", 1500, 1000,
     [](Ulvetrak& u) {
         u.code = one_mib_of_accents;
         u.ocr_font().Size = INT_MAX;
     },
     0},
    {"a 1 MiB code of italic letters whose ink leaves their cells, piled", 600, 200,
     [](Ulvetrak& u) {
         u.code = repeated("fj_", 1 << 20);
         u.ocr_font().Size = 60;
         u.ocr_font().Style = 1 << lcl::fsItalic;
     },
     0},
    {"a 1 MiB code one pixel apart", 1500, 600,
     [](Ulvetrak& u) {
         u.code = one_mib_of_a;
         u.ocr_font().Size = 100;
     },
     1},
    {"a 1 MiB code running left one pixel a character", 1500, 600,
     [](Ulvetrak& u) {
         u.code = one_mib_of_a;
         u.ocr_font().Size = 100;
     },
     -1},
};

// Sets the margins so that, with no symbol (cur_x = margin_left), consecutive
// characters of the band stand `step` pixels apart. The gap's numerator is
// then margin_left - 30 - 2 * ocr_margin_right - W_code (inner left margin 10),
// and a multiple of n - 1 divides exactly.
void pile_up(Ulvetrak& u, int step) {
    lcl::TBitmap scratch;
    lcl::TCanvas& canvas = scratch.Canvas();
    canvas.Font.Assign(u.ocr_font());
    const std::int64_t cell = canvas.TextWidth("A"), code = canvas.TextWidth(u.code);
    const auto n = std::int64_t(lcl::utf8_length(u.code));
    const std::int64_t numerator = (step - cell) * (n - 1);
    u.ocr_margin_left = 10;
    u.margin_left = (30 + code + numerator) % 2 == 0 ? 10 : 11;
    u.ocr_margin_right = std::int32_t((u.margin_left - 30 - code - numerator) / 2);
}

// Whether every pixel is a grey level: white paper, black bars and black
// text blended onto the paper leave nothing else.
bool only_greys(const lcl::TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const lcl::TColor c = bitmap.pixel(x, y);
            if (lcl::Red(c) != lcl::Green(c) || lcl::Green(c) != lcl::Blue(c)) return false;
        }
    return true;
}

// Renders at the case's size and checks that the picture has it, that it
// holds only what a render paints (no stray colour from memory it never
// painted), and that rendering again draws the same (nothing depends on
// leftovers of the render before).
void render(Ulvetrak& control, int width, int height, const std::string& name) {
    const std::string where = name + ", kind " + std::to_string(control.kind) + ", turn " + std::to_string(control.rotate);
    control.SetBounds(0, 0, width, height);
    control.draw_barcode();
    const lcl::TBitmap* picture = control.Picture().Graphic();
    ASSERT_TRUE(picture) << where;
    EXPECT_EQ(picture->Width(), width) << where;
    EXPECT_EQ(picture->Height(), height) << where;
    EXPECT_TRUE(only_greys(*picture)) << where;
    lcl::TBitmap first;
    first.Assign(*picture);
    control.draw_barcode();
    EXPECT_TRUE(test_support::same_pixels(*control.Picture().Graphic(), first)) << where << ": rendered again";
}

TEST(ExtremeValues, RenderAtEveryKindAndTurn) {
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        c.set(control);
        for (int kind = 0; kind < int(ulvetraku::bar_kind_count); ++kind) {
            for (int turn = deg0; turn <= deg270; ++turn) {
                control.kind = bar_kind(kind);
                control.rotate = deg_kind(turn);
                render(control, c.width, c.height, c.name);
            }
        }
    }
}

TEST(ExtremeValues, LongCodesRenderWithEveryKind) {
    for (const Case& c : long_codes) {
        Ulvetrak control(nullptr);
        c.set(control);
        for (int kind = 0; kind < int(ulvetraku::bar_kind_count); ++kind) {
            control.kind = bar_kind(kind);
            control.rotate = deg_kind(kind % 4);
            render(control, c.width, c.height, c.name);
        }
    }
}

TEST(ExtremeValues, LongCodesPiledInTheTextBandRenderAtEveryTurn) {
    for (const Pile& p : piles) {
        Ulvetrak control(nullptr);
        p.set(control);
        control.code_set = 'x';  // no symbol: Code 128 knows no such code set
        pile_up(control, p.step);
        for (int turn = deg0; turn <= deg270; ++turn) {
            control.rotate = deg_kind(turn);
            render(control, p.width, p.height, p.name);
        }
    }
}

TEST(ExtremeValues, SizesBeyondTheLimitFailTheRenderAndKeepThePicture) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {
        {INT_MAX, INT_MAX}, {INT_MAX, 1}, {1, INT_MAX}, {int(lcl::MaxBitmapSide) + 1, 1}, {10000, 10000},
    };
    for (const Size& s : sizes) {
        for (int turn = deg0; turn <= deg270; ++turn) {
            Ulvetrak control(nullptr);
            control.rotate = deg_kind(turn);
            control.SetBounds(0, 0, 200, 80);
            const lcl::TBitmap* shown = control.Picture().Graphic();
            EXPECT_THROW(control.SetBounds(0, 0, s.width, s.height), lcl::EOutOfResources) << s.width << " x " << s.height;
            EXPECT_THROW(control.draw_barcode(), lcl::EOutOfResources);
            EXPECT_EQ(control.Picture().Graphic(), shown);
            EXPECT_EQ(shown->Width(), 200);
            control.SetBounds(0, 0, 30, 20);
            EXPECT_EQ(control.Picture().Graphic()->Width(), 30) << "the control stays usable";
        }
    }
}

TEST(ExtremeValues, NegativeSizesAreTakenAsNone) {
    Ulvetrak control(nullptr);
    control.SetBounds(0, 0, INT_MIN, -5);
    EXPECT_EQ(control.Picture().Graphic()->Width(), 0);
    EXPECT_EQ(control.Picture().Graphic()->Height(), 0);
}

}  // namespace
}  // namespace ulvetraku

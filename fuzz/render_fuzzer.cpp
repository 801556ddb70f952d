// A full render of a control whose every property, size and code come from
// the input. Sides are taken modulo a few thousand, so that one input stays
// small; now and then a side is an extreme value instead, which a bitmap
// either takes at once (0) or refuses. After every render the picture has the
// control's size, and a refused size leaves the previous picture in place.
// The settings that are not published (text layout, colours) and the
// recording of the drawing come from the input too.
#include "control/drawing.h"
#include "control/ulvetraku.h"
#include "platform/graphics/errors.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using ulvetraku::Ulvetrak;

constexpr int side_modulus = 2048;
// Sides other than the small ones: empty, negative (taken as 0) and refused.
constexpr std::array<int, 5> extreme_sides{0, -1, INT_MIN, INT_MAX, int(lcl::MaxBitmapSide) + 1};
// Font names: the default, faces on the machine, and one that does not exist.
constexpr std::array<const char*, 5> font_names{"default", "DejaVu Sans Mono", "DejaVu Serif", "Sawarabi Gothic",
                                                "no such face"};

int side(FuzzedDataProvider& in) {
    const auto raw = in.ConsumeIntegral<std::uint16_t>();
    if (raw >= 0xFF00) return extreme_sides[raw % extreme_sides.size()];
    return raw % side_modulus;
}

// Mostly an enumerator or its neighbours; now and then any 32-bit value.
std::int32_t ordinal(FuzzedDataProvider& in, int count) {
    const auto raw = in.ConsumeIntegral<std::uint8_t>();
    if (raw >= 0xF0) return in.ConsumeIntegral<std::int32_t>();
    return raw % (count + 2) - 1;
}

void set_properties(Ulvetrak& u, FuzzedDataProvider& in) {
    u.margin_left = in.ConsumeIntegral<std::int32_t>();
    u.margin_right = in.ConsumeIntegral<std::int32_t>();
    u.margin_top = in.ConsumeIntegral<std::int32_t>();
    u.margin_bottom = in.ConsumeIntegral<std::int32_t>();
    u.add_check_degit = in.ConsumeBool();
    u.nw_ratio = in.ConsumeIntegral<std::int32_t>();
    u.start_char = in.ConsumeIntegral<char>();
    u.stop_char = in.ConsumeIntegral<char>();
    u.code_set = in.ConsumeIntegral<char>();
    u.kind = ulvetraku::bar_kind(ordinal(in, int(ulvetraku::bar_kind_count)));
    u.base_size = in.ConsumeIntegral<std::int32_t>();
    u.display_ocr = in.ConsumeBool();
    u.ocr_font().Name = font_names[in.ConsumeIntegral<std::uint8_t>() % font_names.size()];
    u.ocr_font().Size = in.ConsumeIntegral<std::int32_t>();
    u.ocr_font().Style = in.ConsumeIntegral<std::int32_t>();
    u.ocr_font().Color = lcl::TColor(in.ConsumeIntegral<std::uint32_t>());
    u.ocr_margin_left = in.ConsumeIntegral<std::int32_t>();
    u.ocr_margin_right = in.ConsumeIntegral<std::int32_t>();
    u.ocr_margin_top = in.ConsumeIntegral<std::int32_t>();
    u.ocr_margin_bottom = in.ConsumeIntegral<std::int32_t>();
    u.rotate = ulvetraku::deg_kind(ordinal(in, 4));
    // The settings that are not published, and the recording of vector files.
    u.ocr_layout = in.ConsumeBool() ? ulvetraku::ocr_layout_kind::retail : ulvetraku::ocr_layout_kind::band;
    if (in.ConsumeBool()) u.foreground = lcl::TColor(in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
    u.background = lcl::TColor(in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
    u.transparent_background = in.ConsumeBool();
    if (in.ConsumeBool()) u.recording = std::make_unique<ulvetraku::drawing>();
    u.bearer = ulvetraku::bearer_kind(in.ConsumeIntegral<std::uint8_t>() % 3);
    u.bearer_width = in.ConsumeIntegral<std::int32_t>();
    // 2-D symbols: level, version, size and shape, each with values outside its range; GS1 mode.
    u.ecc = ulvetraku::ecc_kind(ordinal(in, 4));
    u.qr_version = ordinal(in, 41);
    u.dm_size = ulvetraku::dm_size_kind(ordinal(in, 31));
    u.dm_shape = ulvetraku::dm_shape_kind(ordinal(in, 3));
    u.gs1 = in.ConsumeBool();
}

// Renders at the size; a size the bitmap refuses must leave the picture as it was.
void render_at(Ulvetrak& u, int width, int height) {
    const lcl::TBitmap* before = u.Picture().Graphic();
    try {
        u.SetBounds(0, 0, width, height);
        u.draw_barcode();
    } catch (const lcl::EOutOfResources&) {
        if (u.Picture().Graphic() != before) std::abort();
        return;
    }
    const lcl::TBitmap* picture = u.Picture().Graphic();
    if (!picture || picture->Width() != u.Width() || picture->Height() != u.Height()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Ulvetrak u(nullptr);
    const int width = side(in), height = side(in);
    set_properties(u, in);
    u.code = in.ConsumeRemainingBytesAsString();
    render_at(u, width, height);
    return 0;
}

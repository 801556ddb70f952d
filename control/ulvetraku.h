#pragma once
// Ulvetrak: an image control that renders a barcode, a row of bars or a
// matrix of modules, into its picture. Published properties are plain fields (only ocr_font has
// accessors); the control renders at construction, on every resize
// notification and on draw_barcode, never on a property write.
#include "platform/components/image.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "symbologies/module_matrix.h"
#include "symbologies/symbology.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetraku {

// A turn of the finished drawing: deg90 is a quarter turn clockwise.
enum deg_kind : std::int32_t { deg0, deg90, deg180, deg270 };

// How the human-readable text is laid out: `band` spreads code over a band
// under the symbol; `retail` prints the digits of an EAN-13, EAN-8, UPC-A or
// UPC-E symbol, check digit included, in the standard's groups, the guard
// bars reaching down between them (other kinds keep the band).
enum class ocr_layout_kind { band, retail };

struct drawing;
struct edge_insets;

// The turns' identifiers by ordinal, as form descriptions and the command line
// spell them (the kinds': bar_kind_names, symbologies/symbology.h).
extern const std::array<std::string_view, 4> deg_kind_names;

// Asks for a control made without its first render, for programs that set
// its properties and size before anything reads its picture (the command,
// the Python module): the picture stays empty until the first draw_barcode
// or resize, and that render is the only one; cur_x is where the first
// render would have left it.
struct first_render_deferred {};

class Ulvetrak : public lcl::TImage {
public:
    explicit Ulvetrak(lcl::TComponent* owner);
    Ulvetrak(lcl::TComponent* owner, first_render_deferred);
    ~Ulvetrak() override;

    std::string_view ClassName() const override { return "Ulvetrak"; }
    const lcl::PropertyTable& PublishedProperties() const override;

    void Resize() override;
    void draw_barcode();

    // The font object the control owns for its whole life; writing copies attributes into it.
    lcl::TFont& ocr_font() { return ocr_font_; }
    const lcl::TFont& ocr_font() const { return ocr_font_; }
    void set_ocr_font(const lcl::TFont& font) { ocr_font_.Assign(font); }

    // Published properties, in streaming order.
    std::int32_t margin_left = 10;
    std::int32_t margin_right = 10;
    std::int32_t margin_top = 2;
    std::int32_t margin_bottom = 2;
    bool add_check_degit = true;
    std::int32_t nw_ratio = 3;
    char start_char = 'a';
    char stop_char = 'a';
    char code_set = 'A';
    bar_kind kind = ul_code128;
    std::int32_t base_size = 2;
    std::string code = "ULVETRAK";
    bool display_ocr = true;  // the text band under a row of bars; 2-D symbols have none
    std::int32_t ocr_margin_left = 10;
    std::int32_t ocr_margin_right = 10;
    std::int32_t ocr_margin_top = 2;
    std::int32_t ocr_margin_bottom = 2;
    deg_kind rotate = deg0;
    // An EAN/UPC add-on of 2 or 5 digits after the symbol; empty: none. Stored only when set.
    std::string addon;
    // MSI's check digits. Stored only when not msi_mod10.
    msi_check_kind msi_check = msi_mod10;
    // 2-D symbols; stored in form descriptions only when they differ from these defaults.
    ecc_kind ecc = ecc_m;
    std::int32_t qr_version = 0;  // 0: the smallest version that holds the code
    dm_size_kind dm_size = dm_auto;
    dm_shape_kind dm_shape = dm_square;
    bool gs1 = false;  // QR Code and Data Matrix: the code is a GS1 element string, FNC1 first and as its separators

    // Settings of the drawing that are not published: stored forms and the
    // default drawing keep black on white and the text band.
    // Bars and text in `foreground` when it is set; else black bars and the text in ocr_font's colour.
    std::optional<lcl::TColor> foreground;
    lcl::TColor background = lcl::clWhite;
    // No background: the picture's pixels carry opacity, the text in the
    // foreground colour (black when unset) with its edges partly opaque.
    bool transparent_background = false;
    ocr_layout_kind ocr_layout = ocr_layout_kind::band;
    // The gap before an add-on in modules, taken within 7 to 12; 0: the kind's
    // own (9 after EAN-13 and UPC-A, 7 after EAN-8 and UPC-E).
    std::int32_t addon_gap = 0;
    // ITF-14's bearer bars and their thickness in modules (at least 2 for scanners to rely on them).
    bearer_kind bearer = bearer_kind::frame;
    std::int32_t bearer_width = 5;
    // Bar width reduction in pixels of the working bitmap, for ink that
    // spreads: every dark element narrower by it and every light one wider by
    // as much, so the symbol keeps its length; 2-D symbols' dark modules
    // shrink so in both directions. The picture takes the whole pixels nearest
    // to it, the recorded drawing (vector files) the exact value; neither
    // leaves an element narrower than one pixel. 0: none. Not published.
    double bar_width_reduction = 0;
    // When set, every render also records its drawing there as shapes (vector files).
    std::unique_ptr<drawing> recording;
    // With `recording` set, a render only records: it sizes the working
    // bitmap but draws no pixel, and the picture keeps what it showed. For
    // programs that make only vector files of the drawing.
    bool recording_only = false;

    // Working fields: the running x of the painters, and the off-screen drawing.
    std::int32_t cur_x = 0;
    // The columns the last render's add-on took after the main symbol, its gap included; 0 without one.
    std::int32_t addon_columns = 0;
    std::unique_ptr<lcl::TBitmap> work_bitmap;

    // The pattern string that the encoder of the current kind makes of code,
    // then the add-on's gap and modules when one is drawn; empty for a kind
    // outside the enumeration.
    std::string encode_code() const;
    // The add-on's modules (symbologies/ean_addon.h) after a symbol of this
    // pattern: empty unless the kind takes add-ons, the pattern draws a symbol
    // and addon has 2 or 5 characters.
    std::string addon_pattern(const std::string& main_pattern) const;
    // The gap before the add-on in modules: addon_gap or the kind's, within 7 to 12.
    std::int32_t addon_gap_modules() const;
    // Where the main symbol ends, before an add-on: cur_x less addon_columns.
    std::int32_t main_symbol_end() const { return std::int32_t(std::uint32_t(cur_x) - std::uint32_t(addon_columns)); }
    // The properties the encoders, readers and code checks read besides code.
    symbol_options encoding_options() const;
    // The text the band prints: code as it is, or as the kind shows it (GS1
    // element strings with their AIs in parentheses; Code 93 and Code 39 full
    // ASCII with control characters escaped).
    std::string human_readable_text() const;

    // Render steps.
    void draw_text_band();
    void rotate_to_picture();
    void make_background_transparent();
    void draw_retail_text();
    // The add-on's digits above its bars, each centred over its character.
    void draw_addon_text();
    // ITF-14's bearer bars over the symbol's ends, from margin_top to the text band.
    void paint_bearers();
    // The working canvas: the area cleared to the background, and texts
    // printed in its font at their cells (each a TextOut); both recorded.
    void clear_area(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void print_cells(std::int32_t y, std::span<const lcl::text_cell> cells, const lcl::TRect& cleared = {0, 0, 0, 0});
    // The colours the bars are drawn in and the background is cleared to.
    lcl::TColor ink_color() const;
    lcl::TColor paper_color() const;

    // The encoders of symbologies/, by the control's names; those of Code 39,
    // Codabar and Code 128 read its add_check_degit, start_char, stop_char and code_set.
    static std::string encode_jan13(std::string code);
    static std::string encode_jan8(std::string code);
    static std::string encode_upc_a(std::string code);
    static std::string encode_upc_e(std::string code);
    std::string encode_code39(std::string code) const;
    static std::string encode_2of5std(std::string code);
    static std::string encode_2of5itf(std::string code);
    std::string encode_codabar(std::string code) const;
    std::string encode_code128(std::string code) const;

    // Painters: the runs of the pattern's bar layout (symbologies/bar_widths.h)
    // drawn from margin_left, base_size columns a narrow width. begin_painting
    // sets cur_x to margin_left and takes bar_bottom of the working bitmap;
    // dark_columns and light_columns then pass over columns from cur_x, which
    // advances with 32-bit wrap-around. Columns outside the bitmap are passed
    // over arithmetically and a column already dark is not drawn again, so the
    // work is bounded by the bitmap and the pattern, whatever the widths.
    void paint_runs(const bar_layout& layout, const std::string& pattern);
    // After the main symbol: the gap, then the add-on's bars, which start
    // below its digits (addon_bars_top) and end where the main symbol's do.
    void paint_addon(const std::string& pattern);
    std::int32_t addon_bars_top();
    void paint_modules(const std::string& pattern);
    void paint_code39(const std::string& pattern);
    void paint_2of5std(const std::string& pattern);
    void paint_2of5itf(const std::string& pattern);
    void paint_codabar(const std::string& pattern);
    void begin_painting();
    void dark_columns(std::int64_t count);
    void light_columns(std::int64_t count);

    // 2-D symbols: the matrix's modules as squares of base_size pixels from
    // (margin_left, margin_top); cur_x ends at margin_left plus its columns.
    void paint_matrix(const module_matrix& m);
    void fill_module_rows(const module_matrix& m);
    // The row just below a 2-D symbol (margin_top for other kinds), and the
    // column just right of it, with 32-bit wrap-around.
    std::int32_t matrix_bottom() const;
    std::int32_t matrix_end() const;

    // Where the painter leaves cur_x for the current properties, without a
    // render: margin_left plus the symbol's columns, with 32-bit wrap-around;
    // for a kind outside the enumeration, which paints nothing, cur_x as it is.
    std::int32_t symbol_end() const { return std::int32_t(std::uint32_t(std::uint64_t(exact_symbol_end()))); }
    // The same in 64 bits, without wrap-around: where a picture must end to show the whole symbol.
    std::int64_t exact_symbol_end() const;
    // cur_x back to 0, its value before any painter ran, so that a render of a
    // kind outside the enumeration does not depend on the renders before it
    // (a batch draws every line alike, whichever lines a worker drew before).
    void forget_last_symbol() {
        cur_x = 0;
        addon_columns = 0;
    }

private:
    void size_work_bitmap();
    void paint_more_runs(const bar_layout& layout, const std::string& pattern);
    bool drawing_recorded_only() const { return recording && recording_only; }
    void darken(std::uint64_t from, std::uint64_t to);
    bool fresh_run(std::int64_t count) const;
    void mark_dark(std::int32_t from, std::int32_t end);
    void fresh_dark_columns(std::int64_t count);
    void draw_columns(std::uint64_t from, std::int32_t end);
    void record_bar(std::int32_t left, std::int32_t right, const edge_insets& inset);
    // A dark run of `count` columns from cur_x narrowed by bar_width_reduction.
    void dark_columns_reduced(std::int64_t count);
    // Dark pixels [left, right) x [top, bottom) clipped to the bitmap, each
    // edge whose flag is set moved in by bar_width_reduction's half (whole
    // pixels in the picture, exact in the recording); recorded and drawn.
    void fill_reduced(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                      const std::array<bool, 4>& edges);
    // Dark modules [first, end) of a matrix row, clipped to the bitmap.
    void record_modules(std::int64_t row, std::int64_t first, std::int64_t end);
    void fill_run_reduced(const module_matrix& m, std::size_t row, std::size_t first, std::size_t end);
    lcl::TFont ocr_font_;
    // While painting: the bars' bottom end, and for each column x of the
    // working bitmap a link toward the first column at or after x that is not
    // dark yet (the bitmap's width when there is none), each dark column linked
    // to the end of its run.
    std::int32_t bar_bottom_ = 0;
    std::int32_t bar_top_ = 0;  // margin_top, or the add-on's bars' top while they are painted
    std::int32_t addon_left_ = 0;
    std::vector<std::int32_t> next_light_;
    std::int32_t fresh_light_ = 0;  // the first column of those never darkened since painting began
    std::vector<lcl::TCanvas::column_span> dark_spans_;  // fresh dark runs waiting to be drawn together
    // The last 2-D symbol encoded and what it was made of: a render asks for
    // it to size the picture, to find the symbol's bottom and to paint it, and
    // a symbol check once more, while encoding grows with the data.
    struct matrix_symbol {
        bool made = false;
        bar_kind kind = bar_kind(0);
        std::string code;
        symbol_options options;
        std::string pattern;
        module_matrix modules;  // the pattern's, read once for the renders that paint it
        std::int64_t rows = 0, columns = 0;
    };
    mutable matrix_symbol last_matrix_;
    // The pattern of the current 2-D symbol, encoded when the kind, code or options differ from the last.
    const matrix_symbol& matrix_of(const symbology& row) const;
};

}  // namespace ulvetraku

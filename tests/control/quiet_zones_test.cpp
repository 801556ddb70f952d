// The margins --quiet-zones gives: the symbology's quiet zones in pixels,
// after an add-on the add-on's own, and on all four sides of a matrix.
#include "control/quiet_zones.h"
#include "control/ulvetraku.h"
#include "symbologies/ean_addon.h"
#include "symbologies/symbology.h"

#include <gtest/gtest.h>

namespace ulvetraku {
namespace {

TEST(QuietZones, MarginsOfTheKindAndAfterAnAddOnThatIsDrawn) {
    struct Case {
        bar_kind kind;
        const char* code;
        const char* addon;
        bool addon_drawn;
    };
    const Case cases[] = {
        {ul_jan13, "590123412345", "12", true},
        {ul_upc_e, "0123456", "12345", true},
        {ul_jan13, "590123412345", "", false},
        {ul_jan13, "", "12", false},              // no symbol, so no add-on after it
        {ul_code128, "ULVETRAK", "12", false},     // Code 128 takes no add-on
        {ul_code39, "ULVETRAK", "", false},
        {ul_qr, "https://example.com/ulvetrak/000123", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Ulvetrak control{nullptr, first_render_deferred{}};
        control.kind = c.kind;
        control.code = c.code;
        control.addon = c.addon;
        control.base_size = 3;
        apply_quiet_zones(control);
        const symbology& row = *symbology_of(c.kind);
        const std::int32_t right = c.addon_drawn ? encoders::addon_quiet_zone : row.quiet.right - row.trailing_spaces;
        EXPECT_EQ(control.margin_left, row.quiet.left * 3);
        EXPECT_EQ(control.margin_right, right * 3);
        if (row.shape == symbol_shape::matrix) {
            EXPECT_EQ(control.margin_top, row.quiet.left * 3);
            EXPECT_EQ(control.margin_bottom, row.quiet.left * 3);
        }
    }
}

}  // namespace
}  // namespace ulvetraku

#include "control/ulvetraku.h"

#include "control/drawing.h"

#include "platform/classes/published.h"

namespace ulvetraku {

const std::array<std::string_view, 4> deg_kind_names{"deg0", "deg90", "deg180", "deg270"};

namespace {

// Properties added after the first stored forms are written only when they
// differ from their defaults, so that those forms are written as before.
template <auto Member, auto Default>
bool differs(const lcl::TPersistent& o) {
    return static_cast<const Ulvetrak&>(o).*Member != Default;
}

}  // namespace

Ulvetrak::Ulvetrak(lcl::TComponent* owner) : Ulvetrak(owner, first_render_deferred{}) { draw_barcode(); }

// cur_x is where the first render would leave it: a kind outside the
// enumeration paints nothing and keeps it.
Ulvetrak::Ulvetrak(lcl::TComponent* owner, first_render_deferred) : lcl::TImage(owner) {
    SetAutoSize(false);
    ocr_font_.Size = 9;
    work_bitmap = std::make_unique<lcl::TBitmap>();
    cur_x = symbol_end();
}

Ulvetrak::~Ulvetrak() { work_bitmap.reset(); }

void Ulvetrak::Resize() {
    lcl::TImage::Resize();
    draw_barcode();
}

const lcl::PropertyTable& Ulvetrak::PublishedProperties() const {
    using lcl::field;
    static const lcl::PublishedProperty properties[] = {
        field<&Ulvetrak::margin_left>("margin_left"),
        field<&Ulvetrak::margin_right>("margin_right"),
        field<&Ulvetrak::margin_top>("margin_top"),
        field<&Ulvetrak::margin_bottom>("margin_bottom"),
        field<&Ulvetrak::add_check_degit>("add_check_degit"),
        field<&Ulvetrak::nw_ratio>("nw_ratio"),
        field<&Ulvetrak::start_char>("start_char"),
        field<&Ulvetrak::stop_char>("stop_char"),
        field<&Ulvetrak::code_set>("code_set"),
        field<&Ulvetrak::kind>("kind", bar_kind_names),
        field<&Ulvetrak::base_size>("base_size"),
        field<&Ulvetrak::code>("code"),
        field<&Ulvetrak::display_ocr>("display_ocr"),
        lcl::object<static_cast<lcl::TFont& (Ulvetrak::*)()>(&Ulvetrak::ocr_font)>("ocr_font"),
        field<&Ulvetrak::ocr_margin_left>("ocr_margin_left"),
        field<&Ulvetrak::ocr_margin_right>("ocr_margin_right"),
        field<&Ulvetrak::ocr_margin_top>("ocr_margin_top"),
        field<&Ulvetrak::ocr_margin_bottom>("ocr_margin_bottom"),
        field<&Ulvetrak::rotate>("rotate", deg_kind_names),
        lcl::stored_when(field<&Ulvetrak::addon>("addon"), [](const lcl::TPersistent& o) {
            return !static_cast<const Ulvetrak&>(o).addon.empty();
        }),
        lcl::stored_when(field<&Ulvetrak::msi_check>("msi_check", msi_check_names),
                         differs<&Ulvetrak::msi_check, msi_mod10>),
        lcl::stored_when(field<&Ulvetrak::ecc>("ecc", ecc_kind_names), differs<&Ulvetrak::ecc, ecc_m>),
        lcl::stored_when(field<&Ulvetrak::qr_version>("qr_version"), differs<&Ulvetrak::qr_version, 0>),
        lcl::stored_when(field<&Ulvetrak::dm_size>("dm_size", dm_size_names), differs<&Ulvetrak::dm_size, dm_auto>),
        lcl::stored_when(field<&Ulvetrak::dm_shape>("dm_shape", dm_shape_names),
                         differs<&Ulvetrak::dm_shape, dm_square>),
        lcl::stored_when(field<&Ulvetrak::gs1>("gs1"), differs<&Ulvetrak::gs1, false>),
    };
    static const lcl::PropertyTable table{&lcl::TImage::PublishedProperties(), properties};
    return table;
}

}  // namespace ulvetraku

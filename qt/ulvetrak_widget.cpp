#include "qt/ulvetrak_widget.h"

#include "control/rendering.h"
#include "control/ulvetraku.h"
#include "platform/graphics/errors.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <exception>

namespace {

// The widget's copies of the enumerations (moc needs them spelled out here)
// end where the control's do: a kind added to the control needs its key here too.
static_assert(std::size_t(UlvetrakWidget::ul_datamatrix) + 1 == ulvetraku::bar_kind_count &&
              int(UlvetrakWidget::ul_datamatrix) == ulvetraku::ul_datamatrix &&
              int(UlvetrakWidget::ul_jan13) == ulvetraku::ul_jan13);
static_assert(int(UlvetrakWidget::deg270) == ulvetraku::deg270 && int(UlvetrakWidget::deg0) == ulvetraku::deg0);
static_assert(std::size_t(UlvetrakWidget::msi_mod11_10) + 1 == ulvetraku::msi_check_names.size() &&
              int(UlvetrakWidget::msi_mod11_10) == ulvetraku::msi_mod11_10);
static_assert(int(UlvetrakWidget::ecc_h) == ulvetraku::ecc_h && int(UlvetrakWidget::dm_16x48) == ulvetraku::dm_16x48 &&
              int(UlvetrakWidget::dm_144x144) == ulvetraku::dm_144x144 && int(UlvetrakWidget::dm_any) == ulvetraku::dm_any);

QImage image_of(const lcl::TBitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const lcl::TColor* from = bitmap.row(y);
        std::transform(from, from + bitmap.Width(), reinterpret_cast<QRgb*>(image.scanLine(y)),
                       [](lcl::TColor c) { return qRgb(lcl::Red(c), lcl::Green(c), lcl::Blue(c)); });
    }
    return image;
}

QChar char_of(char c) { return QChar(static_cast<unsigned char>(c)); }
char byte_of(QChar c) { return c.unicode() <= 0xFF ? char(c.unicode()) : '?'; }

// Points as the control's font counts them: 0 is the default size, and every size draws clamped.
int drawn_points(std::int32_t size) {
    return size == 0 ? lcl::DefaultFontSize : std::clamp(size, lcl::MinFontSize, lcl::MaxFontSize);
}

// A style bit of the control's font, set or cleared.
void set_style(lcl::TFont& font, lcl::TFontStyle style, bool on) {
    const lcl::TFontStyles bit = lcl::TFontStyles(1) << style;
    font.Style = on ? font.Style | bit : font.Style & ~bit;
}
bool has_style(const lcl::TFont& font, lcl::TFontStyle style) { return font.Style >> style & 1; }

}  // namespace

UlvetrakWidget::UlvetrakWidget(QWidget* parent)
    : QWidget(parent), control_(std::make_unique<ulvetraku::Ulvetrak>(nullptr)) {
    draw_barcode();
}

UlvetrakWidget::~UlvetrakWidget() = default;

void UlvetrakWidget::draw_barcode() {
    rendered_size_ = size();
    try {
        ulvetraku::render_at(*control_, width(), height());
    } catch (const std::exception& e) {
        qWarning("UlvetrakWidget: cannot render at %d x %d pixels: %s", width(), height(), e.what());
    }
    take_picture();
}

void UlvetrakWidget::take_picture() {
    picture_ = image_of(ulvetraku::picture_of(*control_));
    updateGeometry();
    update();
}

const QImage& UlvetrakWidget::picture() {
    if (size() != rendered_size_) draw_barcode();
    return picture_;
}

// A symbol longer than any picture can be has no size to suggest: an invalid hint.
QSize UlvetrakWidget::sizeHint() const {
    try {
        const ulvetraku::picture_size size = ulvetraku::symbol_size(*control_);
        return {size.width, size.height};
    } catch (const lcl::EOutOfResources&) {
        return {};
    }
}

void UlvetrakWidget::paintEvent(QPaintEvent*) {
    if (!picture_.isNull()) QPainter(this).drawImage(0, 0, picture_);
}

void UlvetrakWidget::resizeEvent(QResizeEvent*) { draw_barcode(); }

template <class T>
void UlvetrakWidget::change(T& field, T value) {
    field = value;
    draw_barcode();
}

int UlvetrakWidget::margin_left() const { return control_->margin_left; }
int UlvetrakWidget::margin_right() const { return control_->margin_right; }
int UlvetrakWidget::margin_top() const { return control_->margin_top; }
int UlvetrakWidget::margin_bottom() const { return control_->margin_bottom; }
bool UlvetrakWidget::add_check_degit() const { return control_->add_check_degit; }
int UlvetrakWidget::nw_ratio() const { return control_->nw_ratio; }
QChar UlvetrakWidget::start_char() const { return char_of(control_->start_char); }
QChar UlvetrakWidget::stop_char() const { return char_of(control_->stop_char); }
QChar UlvetrakWidget::code_set() const { return char_of(control_->code_set); }
UlvetrakWidget::bar_kind UlvetrakWidget::kind() const { return bar_kind(control_->kind); }
int UlvetrakWidget::base_size() const { return control_->base_size; }
QString UlvetrakWidget::code() const { return QString::fromStdString(control_->code); }
bool UlvetrakWidget::display_ocr() const { return control_->display_ocr; }
int UlvetrakWidget::ocr_margin_left() const { return control_->ocr_margin_left; }
int UlvetrakWidget::ocr_margin_right() const { return control_->ocr_margin_right; }
int UlvetrakWidget::ocr_margin_top() const { return control_->ocr_margin_top; }
int UlvetrakWidget::ocr_margin_bottom() const { return control_->ocr_margin_bottom; }
UlvetrakWidget::deg_kind UlvetrakWidget::rotate() const { return deg_kind(control_->rotate); }
QString UlvetrakWidget::addon() const { return QString::fromStdString(control_->addon); }
UlvetrakWidget::msi_check_kind UlvetrakWidget::msi_check() const { return msi_check_kind(control_->msi_check); }
UlvetrakWidget::ecc_kind UlvetrakWidget::ecc() const { return ecc_kind(control_->ecc); }
int UlvetrakWidget::qr_version() const { return control_->qr_version; }
UlvetrakWidget::dm_size_kind UlvetrakWidget::dm_size() const { return dm_size_kind(control_->dm_size); }
UlvetrakWidget::dm_shape_kind UlvetrakWidget::dm_shape() const { return dm_shape_kind(control_->dm_shape); }
bool UlvetrakWidget::gs1() const { return control_->gs1; }

QFont UlvetrakWidget::ocr_font() const {
    const lcl::TFont& font = control_->ocr_font();
    QFont result;
    if (font.Name != "default") result.setFamily(QString::fromStdString(font.Name));
    result.setPointSize(drawn_points(font.Size));
    result.setBold(has_style(font, lcl::fsBold));
    result.setItalic(has_style(font, lcl::fsItalic));
    result.setUnderline(has_style(font, lcl::fsUnderline));
    result.setStrikeOut(has_style(font, lcl::fsStrikeOut));
    return result;
}

void UlvetrakWidget::set_margin_left(int value) { change(control_->margin_left, value); }
void UlvetrakWidget::set_margin_right(int value) { change(control_->margin_right, value); }
void UlvetrakWidget::set_margin_top(int value) { change(control_->margin_top, value); }
void UlvetrakWidget::set_margin_bottom(int value) { change(control_->margin_bottom, value); }
void UlvetrakWidget::set_add_check_degit(bool value) { change(control_->add_check_degit, value); }
void UlvetrakWidget::set_nw_ratio(int value) { change(control_->nw_ratio, value); }
void UlvetrakWidget::set_start_char(QChar value) { change(control_->start_char, byte_of(value)); }
void UlvetrakWidget::set_stop_char(QChar value) { change(control_->stop_char, byte_of(value)); }
void UlvetrakWidget::set_code_set(QChar value) { change(control_->code_set, byte_of(value)); }
void UlvetrakWidget::set_kind(bar_kind value) { change(control_->kind, ulvetraku::bar_kind(value)); }
void UlvetrakWidget::set_base_size(int value) { change(control_->base_size, value); }
void UlvetrakWidget::set_code(const QString& value) { change(control_->code, value.toStdString()); }
void UlvetrakWidget::set_display_ocr(bool value) { change(control_->display_ocr, value); }
void UlvetrakWidget::set_ocr_margin_left(int value) { change(control_->ocr_margin_left, value); }
void UlvetrakWidget::set_ocr_margin_right(int value) { change(control_->ocr_margin_right, value); }
void UlvetrakWidget::set_ocr_margin_top(int value) { change(control_->ocr_margin_top, value); }
void UlvetrakWidget::set_ocr_margin_bottom(int value) { change(control_->ocr_margin_bottom, value); }
void UlvetrakWidget::set_rotate(deg_kind value) { change(control_->rotate, ulvetraku::deg_kind(value)); }
void UlvetrakWidget::set_addon(const QString& value) { change(control_->addon, value.toStdString()); }
void UlvetrakWidget::set_msi_check(msi_check_kind value) {
    change(control_->msi_check, ulvetraku::msi_check_kind(value));
}
void UlvetrakWidget::set_ecc(ecc_kind value) { change(control_->ecc, ulvetraku::ecc_kind(value)); }
void UlvetrakWidget::set_qr_version(int value) { change(control_->qr_version, std::int32_t(value)); }
void UlvetrakWidget::set_dm_size(dm_size_kind value) { change(control_->dm_size, ulvetraku::dm_size_kind(value)); }
void UlvetrakWidget::set_dm_shape(dm_shape_kind value) { change(control_->dm_shape, ulvetraku::dm_shape_kind(value)); }
void UlvetrakWidget::set_gs1(bool value) { change(control_->gs1, value); }

void UlvetrakWidget::set_ocr_font(const QFont& value) {
    lcl::TFont& font = control_->ocr_font();
    const auto resolved = value.resolveMask();
    if (resolved & (QFont::FamilyResolved | QFont::FamiliesResolved)) font.Name = value.family().toStdString();
    if (resolved & QFont::SizeResolved)
        font.Size = value.pointSize() > 0 ? value.pointSize() : value.pixelSize() * 72 / 96;
    if (resolved & QFont::WeightResolved) set_style(font, lcl::fsBold, value.bold());
    if (resolved & QFont::StyleResolved) set_style(font, lcl::fsItalic, value.italic());
    if (resolved & QFont::UnderlineResolved) set_style(font, lcl::fsUnderline, value.underline());
    if (resolved & QFont::StrikeOutResolved) set_style(font, lcl::fsStrikeOut, value.strikeOut());
    draw_barcode();
}

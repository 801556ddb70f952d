#pragma once
// UlvetrakWidget: a QWidget that shows the barcode control in plain Qt
// programs. It owns an Ulvetrak, renders it at its own size whenever it is
// resized or a property changes (as draw_barcode after the change), and
// paints the picture. Every published property of the control is a
// Q_PROPERTY of the same name, so Qt Designer edits them and .ui files store them.
#include <QChar>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

namespace ulvetraku {
class Ulvetrak;
}

class UlvetrakWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int margin_left READ margin_left WRITE set_margin_left)
    Q_PROPERTY(int margin_right READ margin_right WRITE set_margin_right)
    Q_PROPERTY(int margin_top READ margin_top WRITE set_margin_top)
    Q_PROPERTY(int margin_bottom READ margin_bottom WRITE set_margin_bottom)
    Q_PROPERTY(bool add_check_degit READ add_check_degit WRITE set_add_check_degit)
    Q_PROPERTY(int nw_ratio READ nw_ratio WRITE set_nw_ratio)
    Q_PROPERTY(QChar start_char READ start_char WRITE set_start_char)
    Q_PROPERTY(QChar stop_char READ stop_char WRITE set_stop_char)
    Q_PROPERTY(QChar code_set READ code_set WRITE set_code_set)
    Q_PROPERTY(bar_kind kind READ kind WRITE set_kind)
    Q_PROPERTY(int base_size READ base_size WRITE set_base_size)
    Q_PROPERTY(QString code READ code WRITE set_code)
    Q_PROPERTY(bool display_ocr READ display_ocr WRITE set_display_ocr)
    Q_PROPERTY(QFont ocr_font READ ocr_font WRITE set_ocr_font)
    Q_PROPERTY(int ocr_margin_left READ ocr_margin_left WRITE set_ocr_margin_left)
    Q_PROPERTY(int ocr_margin_right READ ocr_margin_right WRITE set_ocr_margin_right)
    Q_PROPERTY(int ocr_margin_top READ ocr_margin_top WRITE set_ocr_margin_top)
    Q_PROPERTY(int ocr_margin_bottom READ ocr_margin_bottom WRITE set_ocr_margin_bottom)
    Q_PROPERTY(deg_kind rotate READ rotate WRITE set_rotate)
    Q_PROPERTY(QString addon READ addon WRITE set_addon)
    Q_PROPERTY(msi_check_kind msi_check READ msi_check WRITE set_msi_check)
    Q_PROPERTY(ecc_kind ecc READ ecc WRITE set_ecc)
    Q_PROPERTY(int qr_version READ qr_version WRITE set_qr_version)
    Q_PROPERTY(dm_size_kind dm_size READ dm_size WRITE set_dm_size)
    Q_PROPERTY(dm_shape_kind dm_shape READ dm_shape WRITE set_dm_shape)
    Q_PROPERTY(bool gs1 READ gs1 WRITE set_gs1)

public:
    // The control's enumerations, with its identifiers and ordinals.
    enum bar_kind {
        ul_jan13,
        ul_jan8,
        ul_upc_a,
        ul_upc_e,
        ul_code39,
        ul_2of5std,
        ul_2of5itf,
        ul_codabar,
        ul_code128,
        ul_code93,
        ul_code39ext,
        ul_msi,
        ul_gs1_128,
        ul_itf14,
        ul_qr,
        ul_datamatrix
    };
    Q_ENUM(bar_kind)
    enum deg_kind { deg0, deg90, deg180, deg270 };
    Q_ENUM(deg_kind)
    enum msi_check_kind { msi_none, msi_mod10, msi_mod10_10, msi_mod11, msi_mod11_10 };
    Q_ENUM(msi_check_kind)
    enum ecc_kind { ecc_l, ecc_m, ecc_q, ecc_h };
    Q_ENUM(ecc_kind)
    enum dm_size_kind {
        dm_auto, dm_10x10, dm_12x12, dm_14x14, dm_16x16, dm_18x18, dm_20x20, dm_22x22, dm_24x24, dm_26x26,
        dm_32x32, dm_36x36, dm_40x40, dm_44x44, dm_48x48, dm_52x52, dm_64x64, dm_72x72, dm_80x80, dm_88x88,
        dm_96x96, dm_104x104, dm_120x120, dm_132x132, dm_144x144, dm_8x18, dm_8x32, dm_12x26, dm_12x36,
        dm_16x36, dm_16x48
    };
    Q_ENUM(dm_size_kind)
    enum dm_shape_kind { dm_square, dm_rectangle, dm_any };
    Q_ENUM(dm_shape_kind)

    explicit UlvetrakWidget(QWidget* parent = nullptr);
    ~UlvetrakWidget() override;

    // The control itself, for what the properties do not cover; call
    // draw_barcode() after changing it directly.
    ulvetraku::Ulvetrak& control() { return *control_; }
    // Renders the control's current properties at the widget's size, and
    // repaints. A size beyond the control's bitmap limit keeps the last
    // picture, with a warning on Qt's message handler.
    void draw_barcode();
    // The picture at the widget's size. A hidden widget gets its resize
    // events only when shown, so a size changed since the last render renders first.
    const QImage& picture();

    // The size that shows the whole symbol: its length from margin to margin
    // along the bars, 80 pixels across, turned as rotate says; invalid for a
    // symbol longer than any picture can be.
    QSize sizeHint() const override;

    int margin_left() const;
    int margin_right() const;
    int margin_top() const;
    int margin_bottom() const;
    bool add_check_degit() const;
    int nw_ratio() const;
    QChar start_char() const;
    QChar stop_char() const;
    QChar code_set() const;
    bar_kind kind() const;
    int base_size() const;
    QString code() const;
    bool display_ocr() const;
    QFont ocr_font() const;
    int ocr_margin_left() const;
    int ocr_margin_right() const;
    int ocr_margin_top() const;
    int ocr_margin_bottom() const;
    deg_kind rotate() const;
    QString addon() const;
    msi_check_kind msi_check() const;
    ecc_kind ecc() const;
    int qr_version() const;
    dm_size_kind dm_size() const;
    dm_shape_kind dm_shape() const;
    bool gs1() const;

public slots:
    void set_margin_left(int value);
    void set_margin_right(int value);
    void set_margin_top(int value);
    void set_margin_bottom(int value);
    void set_add_check_degit(bool value);
    void set_nw_ratio(int value);
    // Characters are single bytes: one outside Latin-1 is stored as "?".
    void set_start_char(QChar value);
    void set_stop_char(QChar value);
    void set_code_set(QChar value);
    void set_kind(bar_kind value);
    void set_base_size(int value);
    // The control encodes the UTF-8 bytes of the text.
    void set_code(const QString& value);
    void set_display_ocr(bool value);
    // Family, point size, bold, italic, underline and strike-out; an attribute
    // the font does not set (QFont::resolveMask) keeps the control's value.
    void set_ocr_font(const QFont& value);
    void set_ocr_margin_left(int value);
    void set_ocr_margin_right(int value);
    void set_ocr_margin_top(int value);
    void set_ocr_margin_bottom(int value);
    void set_rotate(deg_kind value);
    void set_addon(const QString& value);
    void set_msi_check(msi_check_kind value);
    void set_ecc(ecc_kind value);
    void set_qr_version(int value);
    void set_dm_size(dm_size_kind value);
    void set_dm_shape(dm_shape_kind value);
    void set_gs1(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Stores a property's value and renders again.
    template <class T>
    void change(T& field, T value);
    void take_picture();
    std::unique_ptr<ulvetraku::Ulvetrak> control_;
    QImage picture_;
    QSize rendered_size_;
};

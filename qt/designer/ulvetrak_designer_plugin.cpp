#include "qt/designer/ulvetrak_designer_plugin.h"

#include "qt/ulvetrak_widget.h"

#include <QIcon>
#include <QPixmap>

ulvetrak_designer_plugin::ulvetrak_designer_plugin(QObject* parent) : QObject(parent) {}

QString ulvetrak_designer_plugin::name() const { return QStringLiteral("UlvetrakWidget"); }
QString ulvetrak_designer_plugin::group() const { return QStringLiteral("Display Widgets"); }
QString ulvetrak_designer_plugin::toolTip() const { return QStringLiteral("One-dimensional barcode"); }
QString ulvetrak_designer_plugin::whatsThis() const {
    return QStringLiteral(
        "Shows a barcode (EAN-13, EAN-8, UPC-A, UPC-E, Code 39, 2 of 5, Codabar, Code 128) "
        "rendered by the Ulvetrak control at the widget's size.");
}
QString ulvetrak_designer_plugin::includeFile() const { return QStringLiteral("ulvetrak/qt/ulvetrak_widget.h"); }
bool ulvetrak_designer_plugin::isContainer() const { return false; }
QWidget* ulvetrak_designer_plugin::createWidget(QWidget* parent) { return new UlvetrakWidget(parent); }

// A Code 128 symbol of one-pixel modules without its text, drawn by the
// control on a square as wide as the symbol.
QIcon ulvetrak_designer_plugin::icon() const {
    UlvetrakWidget symbol;
    symbol.set_display_ocr(false);
    symbol.set_code(QStringLiteral("Ul"));
    symbol.set_base_size(1);
    symbol.set_margin_left(1);
    symbol.set_margin_right(1);
    symbol.resize(symbol.sizeHint().width(), symbol.sizeHint().width());
    return QIcon(QPixmap::fromImage(symbol.picture()));
}

QString ulvetrak_designer_plugin::domXml() const {
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"UlvetrakWidget\" name=\"ulvetrakWidget\">\n"
        "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>200</width><height>80</height></rect></property>\n"
        " </widget>\n"
        "</ui>\n");
}

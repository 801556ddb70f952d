// UlvetrakWidget: the control as a QWidget, its properties as Qt sees them,
// and its Designer plugin, through which QUiLoader builds it from a .ui file.
#include "qt/ulvetrak_widget.h"

#include "control/rendering.h"
#include "tests/support/bitmaps.h"
#include "tests/support/decoders.h"
#include "tests/support/qt_images.h"

#include <QApplication>
#include <QFile>
#include <QMetaEnum>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using test_support::bitmap_of;
using test_support::same_pixels;

// One QApplication on the offscreen platform; Qt finds the Designer plugin in
// the build's plugins folder.
class qt_environment : public testing::Environment {
public:
    // Both variables are set before the application exists, because Qt reads them when it starts.
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_PLUGIN_PATH", PLUGIN_DIR, 1);
        // QApplication keeps references to argc and argv, so both are members that live as long as
        // the application.
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    // Twenty letters plus the terminating null; argv needs writable characters.
    char name_[21] = "ulvetrak_widget_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// Registered during static initialisation so that the environment is in place before any test
// runs; Google Test takes ownership of it.
[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new qt_environment);

std::unique_ptr<lcl::TBitmap> grab(QWidget& widget) { return bitmap_of(widget.grab().toImage()); }

std::string zbar_code39(const lcl::TBitmap& bitmap) {
    return test_support::zbar_read(*test_support::with_border(bitmap, 10), "code39");
}

// The control that barcode_form.ui describes, set up in code.
void set_up_as_stored(ulvetraku::Ulvetrak& control) {
    control.kind = ulvetraku::ul_code39;
    control.code = "UI 39";
    control.add_check_degit = false;
    control.margin_left = 20;
    control.start_char = 'b';
    control.ocr_font().Size = 11;
    control.ocr_font().Style = 1 << lcl::fsBold;
    control.rotate = ulvetraku::deg90;
}

std::unique_ptr<QWidget> load(QIODevice& device) {
    QUiLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&device));
    EXPECT_TRUE(form) << loader.errorString().toStdString();
    return form;
}

TEST(UlvetrakWidgetForm, LoadsThroughThePluginAndDrawsAsTheControlWithTheStoredProperties) {
    // The class is listed only if the Designer plugin was found through QT_PLUGIN_PATH.
    ASSERT_TRUE(QUiLoader().availableWidgets().contains("UlvetrakWidget"));
    QFile file(BARCODE_FORM);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto form = load(file);
    ASSERT_TRUE(form);
    QWidget* barcode = form->findChild<QWidget*>("barcode");
    ASSERT_NE(barcode, nullptr);
    EXPECT_STREQ(barcode->metaObject()->className(), "UlvetrakWidget");
    EXPECT_EQ(barcode->property("code").toString(), "UI 39");
    EXPECT_EQ(barcode->property("start_char").value<QChar>(), QChar('b'));
    EXPECT_EQ(barcode->property("kind").toInt(), ulvetraku::ul_code39);

    ulvetraku::Ulvetrak control(nullptr);
    set_up_as_stored(control);
    const auto grabbed = grab(*barcode);
    // The grabbed widget must equal a fresh render of the same settings at 110 by 290 pixels,
    // taller than wide to suit the quarter turn.
    EXPECT_TRUE(same_pixels(*grabbed, ulvetraku::render_at(control, 110, 290)));
    // With add_check_degit false, the reading holds no check character.
    EXPECT_EQ(zbar_code39(*grabbed), "UI 39");
}

TEST(UlvetrakDesignerPlugin, OffersTheWidgetWithAnIconTheControlDrew) {
    QPluginLoader loader(DESIGNER_PLUGIN);
    auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    // qobject_cast gives null when loading failed or the plugin does not implement the interface;
    // the loader's message then explains the failure.
    ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(plugin->name(), "UlvetrakWidget");
    EXPECT_EQ(plugin->includeFile(), "ulvetrak/qt/ulvetrak_widget.h");
    EXPECT_TRUE(plugin->domXml().contains("class=\"UlvetrakWidget\""));
    ASSERT_EQ(plugin->icon().availableSizes().size(), 1);
    const QImage icon = plugin->icon().pixmap(plugin->icon().availableSizes()[0]).toImage();
    ASSERT_FALSE(icon.isNull());
    // More than four black and four white pixels across the middle row shows bars drawn across the
    // icon.
    int black = 0, white = 0;
    for (int x = 0; x < icon.width(); ++x) {
        black += icon.pixelColor(x, icon.height() / 2) == Qt::black;
        white += icon.pixelColor(x, icon.height() / 2) == Qt::white;
    }
    EXPECT_GT(black, 4);
    EXPECT_GT(white, 4);
    // The widget has no parent, so the unique_ptr is its only owner.
    const std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
    EXPECT_STREQ(widget->metaObject()->className(), "UlvetrakWidget");
}

TEST(UlvetrakWidget, HasAQtPropertyForEveryPublishedPropertyOfTheControl) {
    UlvetrakWidget widget;
    const QMetaObject& meta = *widget.metaObject();
    const auto& published = widget.control().PublishedProperties().properties;
    // The difference counts only properties that UlvetrakWidget declares itself, not those
    // inherited from QWidget; each published name must also be found at or above the offset.
    EXPECT_EQ(std::size_t(meta.propertyCount() - meta.propertyOffset()), published.size());
    for (const lcl::PublishedProperty& property : published) {
        const std::string name(property.name);
        const int index = meta.indexOfProperty(name.c_str());
        ASSERT_GE(index, meta.propertyOffset()) << name;
        EXPECT_TRUE(meta.property(index).isWritable()) << name;
        EXPECT_TRUE(meta.property(index).isDesignable()) << name;
    }
}

TEST(UlvetrakWidget, EnumerationsKeepTheControlsIdentifiers) {
    struct Case {
        const char* enumeration;
        std::span<const std::string_view> names;
    };
    const Case cases[] = {{"bar_kind", ulvetraku::bar_kind_names},
                          {"deg_kind", ulvetraku::deg_kind_names},
                          {"msi_check_kind", ulvetraku::msi_check_names}};
    for (const Case& c : cases) {
        const QMetaObject& meta = UlvetrakWidget::staticMetaObject;
        // An unknown name gives an invalid enumerator with no keys, so the size check fails for
        // it.
        const QMetaEnum enumeration = meta.enumerator(meta.indexOfEnumerator(c.enumeration));
        ASSERT_EQ(std::size_t(enumeration.keyCount()), c.names.size()) << c.enumeration;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(enumeration.key(int(i)), c.names[i]);
            // Keys must come in the control's order and be numbered from zero, so a value casts
            // directly to the control's enumeration.
            EXPECT_EQ(enumeration.value(int(i)), int(i));
        }
    }
}

TEST(UlvetrakWidget, EveryChangeOfADrawnPropertyRendersAgain) {
    using W = UlvetrakWidget;
    struct Case {
        const char* name;
        QVariant value;
        // Properties that only some symbologies draw name a kind that draws them, so that changing
        // them changes the picture.
        W::bar_kind kind = W::ul_code128;  // one that draws the property
    };
    QFont bold;
    bold.setBold(true);
    const Case cases[] = {
        {"margin_left", 30},
        {"margin_top", 12},
        {"margin_bottom", 20},
        {"add_check_degit", false, W::ul_code39},
        {"nw_ratio", 2, W::ul_code39},
        {"start_char", QChar('b'), W::ul_codabar},
        {"stop_char", QChar('c'), W::ul_codabar},
        {"code_set", QChar('C')},
        {"kind", "ul_code39"},
        {"base_size", 1},
        {"code", "ABC"},
        {"display_ocr", false},
        {"ocr_font", bold},
        {"ocr_margin_left", 40},
        {"ocr_margin_top", 8},
        {"ocr_margin_bottom", 12},
        {"rotate", "deg180"},
        {"msi_check", "msi_none", W::ul_msi},
    };
    for (const Case& c : cases) {
        UlvetrakWidget widget;
        widget.resize(400, 90);
        widget.set_kind(c.kind);
        const QImage before = widget.picture();
        // setProperty is false when the name or value is not accepted; after a change, the picture
        // must differ and also equal a fresh render of the widget's control at its 400 by 90
        // pixels.
        ASSERT_TRUE(widget.setProperty(c.name, c.value)) << c.name;
        EXPECT_NE(widget.picture(), before) << c.name;
        EXPECT_TRUE(same_pixels(*bitmap_of(widget.picture()), ulvetraku::render_at(widget.control(), 400, 90)))
            << c.name;
    }
}

TEST(UlvetrakWidget, RendersAtItsOwnSizeAndPaintsThePicture) {
    UlvetrakWidget widget;
    widget.set_code("SIZE");
    // The picture follows each resize, empty ones included; a 0 by 0 size is checked only for its
    // size before growing again.
    for (const QSize size : {QSize(260, 70), QSize(100, 30), QSize(0, 0), QSize(300, 120)}) {
        widget.resize(size);
        EXPECT_EQ(widget.picture().size(), size);
        if (size.isEmpty()) continue;
        // A control with only the code set stands for the widget's defaults.
        ulvetraku::Ulvetrak control(nullptr);
        control.code = "SIZE";
        EXPECT_TRUE(same_pixels(*grab(widget), ulvetraku::render_at(control, size.width(), size.height())));
    }
}

TEST(UlvetrakWidget, SizeHintIsTheSymbolsSize) {
    struct Case {
        UlvetrakWidget::bar_kind kind;
        const char* code;
        UlvetrakWidget::deg_kind rotate;
    };
    const Case cases[] = {
        {UlvetrakWidget::ul_code128, "ULVETRAK", UlvetrakWidget::deg0},
        {UlvetrakWidget::ul_code39, "WIDE 39", UlvetrakWidget::deg90},
        {UlvetrakWidget::ul_jan13, "490123456789", UlvetrakWidget::deg270},
    };
    for (const Case& c : cases) {
        UlvetrakWidget widget;
        widget.set_kind(c.kind);
        widget.set_code(c.code);
        widget.set_rotate(c.rotate);
        // Resizing to the hint must give exactly the symbol's own render, so the hint follows the
        // turn; at a quarter turn its width and height swap.
        widget.resize(widget.sizeHint());
        ulvetraku::Ulvetrak control(nullptr);
        // The casts rely on the widget's enumerations sharing the control's values.
        control.kind = ulvetraku::bar_kind(c.kind);
        control.code = c.code;
        control.rotate = ulvetraku::deg_kind(c.rotate);
        EXPECT_TRUE(same_pixels(*bitmap_of(widget.picture()), ulvetraku::render_symbol(control))) << c.code;
    }
}

// A symbol longer than any picture has no size to suggest; asking must not end the program.
TEST(UlvetrakWidget, ASymbolTooLongForAPictureHintsNoSize) {
    UlvetrakWidget widget;
    widget.set_base_size(30000000);
    // The hint is invalid for a symbol too long for a picture; setting a normal base size again
    // gives a valid hint, so the invalid state does not persist.
    EXPECT_FALSE(widget.sizeHint().isValid());
    widget.set_base_size(2);
    EXPECT_TRUE(widget.sizeHint().isValid());
}

TEST(UlvetrakWidget, OcrFontAttributesTheFontDoesNotSetKeepTheirValues) {
    UlvetrakWidget widget;
    QFont family_and_italic;
    family_and_italic.setFamily("DejaVu Serif");
    family_and_italic.setItalic(true);
    widget.set_ocr_font(family_and_italic);
    QFont size_only;
    size_only.setPointSize(14);
    // The second font sets only its point size, so the family and italic from the first call must
    // remain, and no bold bit may appear.
    widget.set_ocr_font(size_only);

    const lcl::TFont& font = widget.control().ocr_font();
    EXPECT_EQ(font.Name, "DejaVu Serif");
    EXPECT_EQ(font.Size, 14);
    EXPECT_EQ(font.Style, 1 << lcl::fsItalic);
    const QFont read = widget.ocr_font();
    EXPECT_EQ(read.family(), "DejaVu Serif");
    EXPECT_EQ(read.pointSize(), 14);
    EXPECT_TRUE(read.italic());
    EXPECT_FALSE(read.bold());
}

TEST(UlvetrakWidget, ASizeBeyondTheBitmapLimitKeepsTheLastPicture) {
    UlvetrakWidget widget;
    widget.resize(200, 80);
    const QImage before = widget.picture();
    widget.resize(20000, 20000);
    // A size beyond the limit leaves the 200 by 80 picture in place rather than failing; the next
    // allowed size renders again.
    EXPECT_EQ(widget.picture(), before);
    widget.resize(220, 80);
    EXPECT_EQ(widget.picture().size(), QSize(220, 80));
}

}  // namespace

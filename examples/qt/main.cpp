// A Qt window with an edit box and an UlvetrakWidget showing its text as
// Code 128, code set B. Given a file name, it saves the window's picture
// there (PNG) instead of staying open.
// Usage: barcode_window [FILE.png]
#include <ulvetrak/qt/ulvetrak_widget.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Ulvetrak");
    auto* edit = new QLineEdit("Hello, Qt");
    auto* barcode = new UlvetrakWidget;
    barcode->set_code_set('B');
    barcode->set_code(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, barcode, &UlvetrakWidget::set_code);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(barcode);
    window.show();

    const QStringList arguments = application.arguments();
    if (arguments.size() > 1) return window.grab().save(arguments[1], "PNG") ? 0 : 1;
    return application.exec();
}

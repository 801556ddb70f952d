// ulvetrak-screenshot WINDOW FILE: saves what the X window WINDOW (a decimal
// id, as xdotool prints it) shows into FILE, a .png or .bmp picture. Used to
// look at the demonstration window where there is no screen to look at.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ulvetrak-screenshot WINDOW FILE\n";
        return 2;
    }
    QGuiApplication application(argc, argv);
    WId window = 0;
    try {
        window = WId(std::stoull(argv[1]));
    } catch (const std::exception&) {
        std::cerr << "ulvetrak-screenshot: not a window id: " << argv[1] << '\n';
        return 2;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]))) {
        std::cerr << "ulvetrak-screenshot: cannot save window " << argv[1] << " to " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

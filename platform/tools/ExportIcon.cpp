// Build tool: writes the console's icon resource as a PNG file for the desktop entry, so that the
// desktop shows the same picture as the window.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>

#include "platform/ui/Icons.h"
#include "res/resource.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QPixmap icon = platform::IconPixmap(platform::LoadIconResource(IDR_MAINFRAME), 32);
    if (icon.isNull() || !icon.toImage().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Build tool: writes an icon resource of the program it is linked with as a PNG file (for a desktop
// entry, so that the desktop shows the same picture as the window).
//
//   export_icon ICON_ID OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/Icons.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON_ID OUTPUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QPixmap icon = platform::IconPixmap(platform::LoadIconResource(static_cast<UINT>(std::atoi(argv[1]))), 32);
    if (icon.isNull() || !icon.toImage().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

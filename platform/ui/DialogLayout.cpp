#include "platform/ui/DialogLayout.h"

#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace platform {
namespace {

// Scaled integer arithmetic with rounding, as the platform converts units.
int MulDiv(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

void SubstituteJapaneseFaces() {
    static const bool done = [] {
        const QStringList gothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                 QStringLiteral("Noto Sans CJK JP")};
        QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), gothic);
        QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg"), gothic);
        return true;
    }();
    (void)done;
}

}  // namespace

QFont DialogFont(const DialogTemplate& dialog) {
    SubstituteJapaneseFaces();
    QFont font(QString::fromUtf8(dialog.fontFace));
    // Sized at the platform's 96 dots per inch so that a dialog lays out the same on every display.
    font.setPixelSize(MulDiv(dialog.pointSize, 96, 72));
    return font;
}

QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(int x, int y, int cx, int cy, const QSize& baseUnits) {
    return {MulDiv(x, baseUnits.width(), 4), MulDiv(y, baseUnits.height(), 8), MulDiv(cx, baseUnits.width(), 4),
            MulDiv(cy, baseUnits.height(), 8)};
}

}  // namespace platform

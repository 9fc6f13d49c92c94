// Dialog units: the platform measures templates in units of the template font's average character
// width (a quarter of it horizontally) and height (an eighth vertically).
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "platform/ui/Resources.h"

namespace platform {

// The template's font, with the platform's Japanese Gothic faces substituted by installed ones.
QFont DialogFont(const DialogTemplate& dialog);
// Horizontal and vertical base units of a font, as the platform computes them.
QSize DialogBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, const QSize& baseUnits);

}  // namespace platform

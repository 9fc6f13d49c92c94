// Icon handles: icons are loaded once from the resources and shared; they are never destroyed.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "platform/ui/WinTypes.h"

namespace platform {

HICON LoadIconResource(UINT id);
QIcon IconOf(HICON icon);
// The icon's image closest to the size asked for.
QPixmap IconPixmap(HICON icon, int size);

}  // namespace platform

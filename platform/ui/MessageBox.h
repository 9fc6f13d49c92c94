// Message boxes: modal, owned by a window, with the platform's styles and results.
#pragma once

#include "platform/ui/WinTypes.h"

class QWidget;

namespace platform {

int ShowMessageBox(QWidget* owner, const char* text, const char* caption, UINT type);

}  // namespace platform

// The framework's message box: captioned with the application name, owned by the main window, and
// with the exclamation icon when the style names none.
int AfxMessageBox(const char* text, UINT type = MB_OK);

// Keys on their way to a dialog's controls: the running dialog's PreTranslateMessage sees each key
// first and may take it; keys it leaves get the window's own handling of system keys (Alt+Space opens
// the system menu, Alt+F4 closes, F1 asks for help) before they reach the focused control.
#pragma once

class QWidget;
class CDialog;

namespace platform {

void InstallKeyRouting();
// The dialog whose loop is running and whose window holds the widget, if any.
CDialog* RunningDialogOf(QWidget* widget);

}  // namespace platform

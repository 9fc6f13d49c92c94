/*
 * Routes key presses to the running dialog the way a platform message loop pretranslates them. One
 * application-wide event filter sees each key press at the widget that receives it first and finds
 * the dialog running in that widget's window. It hands that dialog a WM_KEYDOWN or WM_SYSKEYDOWN
 * message whose wParam comes from VirtualKeyOf. If PreTranslateMessage declines the key,
 * HandleSystemKey gives the window's system shortcuts a turn; a key taken by either step stops
 * there and never reaches the widget.
 */
#include "platform/ui/KeyRouting.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/ui/CDialog.h"
#include "platform/ui/Internal.h"

namespace platform {
namespace {

// Maps a Qt key code to the platform's virtual-key code; a key with no mapping gives 0, which
// still goes out in the message.
UINT VirtualKeyOf(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        default:
            // Function keys are contiguous in both sets: Qt::Key_F5 is four past Qt::Key_F1, so it
            // becomes VK_F1 + 4 = 0x74.
            if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
            // Qt's codes for A to Z and 0 to 9 are their ASCII codes, as the platform's virtual
            // keys are, so the value passes through unchanged.
            if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
                return static_cast<UINT>(key);
            return 0;
    }
}

// The window's default processing of keys no control is meant to see.
bool HandleSystemKey(CDialog& dialog, const QKeyEvent& event) {
    const bool alt = (event.modifiers() & Qt::AltModifier) != 0;
    QWidget* window = WidgetOf(&dialog);
    if (alt && event.key() == Qt::Key_Space) {
        OpenSystemMenu(window, window->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (alt && event.key() == Qt::Key_F4) {
        DeliverMessage(dialog.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    if (!alt && event.key() == Qt::Key_F1) {
        DeliverMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        return true;
    }
    return false;
}

class KeyRouter : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        // A key event travels from the focused widget up through its parents; route it once, at
        // its first receiver.
        if (widget == nullptr) return false;
        // With nothing focused, the window itself receives the key first.
        QWidget* first = widget->window()->focusWidget() != nullptr ? widget->window()->focusWidget() : widget->window();
        if (widget != first) return false;
        CDialog* dialog = RunningDialogOf(widget);
        if (dialog == nullptr) return false;

        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = (key->modifiers() & Qt::AltModifier) != 0;
        MSG message{HandleOf(widget), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, VirtualKeyOf(key->key()), 0};
        bool taken = false;
        try {
            taken = dialog->PreTranslateMessage(&message) != FALSE;
        } catch (const std::exception& error) {
            ReportUnhandledError(widget, error.what());
            // A failing handler counts as having taken the key, so the key does not also reach the
            // control after the error box.
            taken = true;
        }
        return taken || HandleSystemKey(*dialog, *key);
    }
};

}  // namespace

void InstallKeyRouting() {
    static KeyRouter* router = nullptr;
    // Repeated calls keep the first filter, so keys are not routed twice; parenting it to the
    // application frees it along with the application.
    if (router != nullptr) return;
    router = new KeyRouter;
    router->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(router);
}

}  // namespace platform

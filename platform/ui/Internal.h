// What the layer's own parts share and the console never sees: handles as widgets, the control
// interface every control widget offers, message delivery with the dispatcher's error report.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/CWnd.h"

namespace platform {

inline QWidget* WidgetOf(HWND hwnd) { return reinterpret_cast<QWidget*>(hwnd); }
inline HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
inline QWidget* WidgetOf(const CWnd* wnd) { return wnd != nullptr ? WidgetOf(wnd->m_hWnd) : nullptr; }

inline QString ToQt(const char* text) { return QString::fromUtf8(text != nullptr ? text : ""); }
inline CString FromQt(const QString& text) { return CString(text.toUtf8().toStdString()); }

// Every control widget of a dialog offers this: its identifier and its answers to the platform's
// control messages.
class Control {
public:
    explicit Control(int id) : m_id(id) {}
    virtual ~Control() = default;
    int ControlId() const { return m_id; }
    // Handles a control message; `handled` says whether the message belongs to this kind of control.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() const = 0;

private:
    int m_id;
};

Control* ControlOf(QWidget* widget);

// Delivers a message that comes from outside the console's code (input, timers, painting): an
// exception that leaves the handler is reported in one error box and the console carries on.
LRESULT DeliverMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dispatcher's error report, owned by the window's top-level dialog.
void ReportUnhandledError(QWidget* source, const char* what);
// Notifies a control's dialog with WM_COMMAND.
void NotifyParent(QWidget* control, UINT code);

// Opens the layer's own system menu of a dialog window at the given global position.
void OpenSystemMenu(QWidget* window, const QPoint& globalPosition);

}  // namespace platform

/*
 * Shows message boxes in the platform's style on top of QMessageBox, and turns each delivered
 * window message into a call whose exceptions are caught. ShowMessageBox picks the icon and
 * buttons from the MB_ style bits and wraps the box in a ModalWindow so that the modal hook can
 * read it and press its buttons. It then runs a local loop until the box finishes and maps the
 * clicked button back to its ID. DeliverMessage and ReportUnhandledError work as a pair: an
 * exception thrown by a window procedure ends up in an error box shown through ShowMessageBox
 * instead of leaving the event loop.
 */
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <map>

#include "platform/ui/CWinApp.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Modal.h"

namespace platform {
namespace {

QMessageBox::Icon IconFor(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        // MB_ICONEXCLAMATION | MB_OK is 0x30; masked with MB_ICONMASK it stays 0x30 and gives
        // Warning.
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

std::map<int, QMessageBox::StandardButton> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
        case MB_YESNO: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
        // Every other type value shows a single OK button.
        default: return {{IDOK, QMessageBox::Ok}};
    }
}

class MessageBoxWindow : public ModalWindow {
public:
    MessageBoxWindow(QMessageBox& box, std::string text, std::string caption, UINT type,
                     const std::map<int, QMessageBox::StandardButton>& buttons)
        : m_box(box), m_text(std::move(text)), m_caption(std::move(caption)), m_type(type), m_buttons(buttons) {}

    ModalKind Kind() const override { return ModalKind::MessageBox; }
    QWidget* Window() const override { return &m_box; }
    std::string Caption() const override { return m_caption; }
    std::string Text() const override { return m_text; }
    UINT Style() const override { return m_type; }
    void Press(int id) override {
        const auto found = m_buttons.find(id);
        if (found != m_buttons.end()) m_box.button(found->second)->click();
    }
    void Close() override { m_box.close(); }
    bool HasEnded() const override { return m_ended; }
    void MarkEnded() { m_ended = true; }

private:
    QMessageBox& m_box;
    std::string m_text;
    std::string m_caption;
    UINT m_type;
    std::map<int, QMessageBox::StandardButton> m_buttons;
    bool m_ended = false;
};

}  // namespace

int ShowMessageBox(QWidget* owner, const char* text, const char* caption, UINT type) {
    if (owner == nullptr) owner = WidgetOf(AfxGetMainWnd());
    const auto buttons = ButtonsFor(type);
    QMessageBox::StandardButtons standard;
    for (const auto& [id, button] : buttons) standard |= button;
    QMessageBox box(IconFor(type), ToQt(caption), ToQt(text), standard, owner != nullptr ? owner->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);

    // A null text or caption becomes an empty string, so the hook can always read both.
    MessageBoxWindow modal(box, text != nullptr ? text : "", caption != nullptr ? caption : "", type, buttons);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, [&] {
        modal.MarkEnded();
        loop.quit();
    });
    box.show();
    NotifyModalStarted(modal);
    // The hook may already have pressed a button, which finishes the box and marks it ended; a
    // loop started after that would have nothing left to quit it.
    if (!modal.HasEnded()) loop.exec(QEventLoop::DialogExec);

    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [id, button] : buttons)
        if (clicked != nullptr && clicked == box.button(button)) return id;
    // No clicked button means the box was closed without one; that counts as IDOK for MB_OK and as
    // IDCANCEL otherwise, even for MB_YESNO.
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

void ReportUnhandledError(QWidget* source, const char* what) {
    std::string text = "処理を続けられませんでした。\n\n";
    text += what != nullptr ? what : "原因の分からないエラーです。";
    ShowMessageBox(source, text.c_str(), "エラー", MB_ICONEXCLAMATION | MB_OK);
}

LRESULT DeliverMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* window = CWnd::FromHandle(hwnd);
    // A handle with no window object yields 0 without any call.
    if (window == nullptr) return 0;
    try {
        return window->WindowProc(message, wParam, lParam);
    } catch (const std::exception& error) {
        ReportUnhandledError(WidgetOf(hwnd), error.what());
    } catch (...) {
        ReportUnhandledError(WidgetOf(hwnd), nullptr);
    }
    return 0;
}

}  // namespace platform

int AfxMessageBox(const char* text, UINT type) {
    // Only OK and OK/Cancel boxes with no icon gain the exclamation icon; Yes/No boxes keep what
    // they were given.
    if ((type & MB_ICONMASK) == 0 && ((type & MB_TYPEMASK) == MB_OK || (type & MB_TYPEMASK) == MB_OKCANCEL))
        type |= MB_ICONEXCLAMATION;
    return platform::ShowMessageBox(platform::WidgetOf(AfxGetMainWnd()), text, AfxGetAppName(), type);
}

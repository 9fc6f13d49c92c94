/*
 * Runs template dialogs as modal windows on top of Qt. CreateFromTemplate reads the template,
 * builds a Window sized in dialog units and creates each control on it; DoModal then sends
 * WM_INITDIALOG while the window is hidden, shows it, announces it to the modal tracker and spins
 * a nested event loop until EndDialog quits it. Window turns Qt's close, resize, state, paint and
 * context-menu events into the platform's messages and disables QDialog's own ending, so Enter and
 * Escape reach HandleDialogKey through PreTranslateMessage. DestroyWindowNow tears down on
 * failure, at the end of a run and in the destructor.
 */
#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>

#include "platform/ui/CWinApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogLayout.h"
#include "platform/ui/Internal.h"
#include "platform/ui/KeyRouting.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Paint.h"

// ---- the dialog's window ---------------------------------------------------------------------------

// The widget behind a dialog. It turns what happens to the window into the platform's messages and
// leaves Enter and Escape to the dialog manager.
class CDialog::Window : public QDialog {
public:
    Window(CDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    CDialog& Owner() const { return m_owner; }
    // Lets closeEvent pass once teardown has begun instead of turning it into SC_CLOSE again.
    void AllowClose() { m_closing = true; }
    // Sends WM_SIZE when the client size differs from the one last reported, as the platform does.
    void ReportSize(UINT type) {
        // Restored sizes are checked against m_reportedSize while maximized ones always report;
        // minimizing clears it, so the first restore afterwards reports even at an unchanged size.
        if (type == SIZE_RESTORED && size() == m_reportedSize) return;
        m_reportedSize = size();
        platform::DeliverMessage(platform::HandleOf(this), WM_SIZE, type,
                                 MAKELPARAM(static_cast<unsigned>(width()), static_cast<unsigned>(height())));
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The close request is refused at Qt level and routed as SC_CLOSE, so the dialog's own
        // handlers decide whether it ends.
        if (m_closing) return;
        event->ignore();
        platform::DeliverMessage(platform::HandleOf(this), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        // A minimized window is reported from changeEvent instead, with a zero size.
        if (!isMinimized()) ReportSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
    }
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange) return;
        if (isMinimized()) {
            platform::DeliverMessage(platform::HandleOf(this), WM_SIZE, SIZE_MINIMIZED, 0);
            m_reportedSize = QSize();
        } else {
            ReportSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
        }
    }
    void paintEvent(QPaintEvent* event) override {
        QDialog::paintEvent(event);
        // WM_PAINT is delivered inside a PaintScope on this widget, after Qt has drawn the
        // dialog's background.
        platform::PaintScope scope(this);
        platform::DeliverMessage(platform::HandleOf(this), WM_PAINT, 0, 0);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        // A right click on the dialog's own background opens its system menu.
        if (childAt(event->pos()) == nullptr || qobject_cast<QGroupBox*>(childAt(event->pos())) != nullptr)
            platform::OpenSystemMenu(this, event->globalPos());
    }
    // QDialog's own answer to Enter and Escape is suppressed; HandleDialogKey answers those keys.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
    // These are no-ops so QDialog can never end itself; only EndDialog ends the run.
    void reject() override {}
    void accept() override {}
    void done(int) override {}

private:
    CDialog& m_owner;
    bool m_closing = false;
    QSize m_reportedSize;
};

namespace platform {

// Gives the dialog owning the widget's top-level window only while its DoModal is running; a null
// widget or one in another window gives null.
CDialog* RunningDialogOf(QWidget* widget) {
    auto* dialogWindow = widget != nullptr ? dynamic_cast<CDialog::Window*>(widget->window()) : nullptr;
    return dialogWindow != nullptr && dialogWindow->Owner().IsRunning() ? &dialogWindow->Owner() : nullptr;
}

}  // namespace platform

// ---- CDialog ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {}

CDialog::~CDialog() { DestroyWindowNow(); }

bool CDialog::CreateFromTemplate() {
    const platform::DialogTemplate* dialog = platform::FindDialogTemplate(m_templateId);
    if (dialog == nullptr) return false;
    platform::InstallKeyRouting();

    // Without a parent the main window owns the dialog, unless the dialog is itself the main
    // window.
    CWnd* ownerWnd = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    QWidget* owner = ownerWnd != this ? platform::WidgetOf(ownerWnd) : nullptr;
    m_window = new Window(*this, owner != nullptr ? owner->window() : nullptr);
    // DestroyWindowNow deletes the window explicitly; Qt must not delete it on close.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setWindowTitle(platform::ToQt(dialog->caption));
    m_window->setFont(platform::DialogFont(*dialog));

    // Only the buttons the template's style asks for are added; without WS_SYSMENU there is no
    // close button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((dialog->style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((dialog->style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
    if ((dialog->style & WS_MAXIMIZEBOX) != 0) flags |= Qt::WindowMaximizeButtonHint;
    m_window->setWindowFlags(flags);
    m_window->setWindowModality(Qt::ApplicationModal);

    // Dialog units depend on the font, so the font is set before the base units are measured.
    const QSize base = platform::DialogBaseUnits(m_window->font());
    const QRect client = platform::DialogUnitsToPixels(dialog->x, dialog->y, dialog->cx, dialog->cy, base);
    m_window->resize(client.size());
    if ((dialog->style & WS_THICKFRAME) == 0) m_window->setFixedSize(client.size());
    m_window->setSizeGripEnabled(false);

    Attach(platform::HandleOf(m_window));
    QWidget* previous = nullptr;
    for (const platform::ControlTemplate& item : dialog->controls) {
        const QRect area = platform::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, base);
        QWidget* control = platform::CreateControl(m_window, item, area);
        if (control == nullptr) return false;  // a control that cannot be made fails the whole dialog
        // Group boxes go to the bottom of the stacking order so controls placed over them stay
        // visible and clickable.
        if (item.kind == platform::ControlKind::GroupBox) control->lower();
        // Tab order follows template order, skipping controls that take no focus.
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
    return true;
}

INT_PTR CDialog::DoModal() {
    // Reset on every run; a run that ends without another result reports IDCANCEL.
    m_ended = false;
    m_result = IDCANCEL;
    if (!CreateFromTemplate()) {
        DestroyWindowNow();
        // -1 reports that the template or one of its controls could not be made.
        return -1;
    }
    m_running = true;
    m_window->ReportSize(SIZE_RESTORED);
    const LRESULT setFocus = platform::DeliverMessage(m_hWnd, WM_INITDIALOG, 0, 0);
    // OnInitDialog may already call EndDialog; then the window is never shown and no loop runs.
    if (!m_ended) {
        m_window->show();
        // A nonzero result from WM_INITDIALOG puts the focus on the first tab stop; zero leaves it
        // where the handler put it.
        if (setFocus != 0) FocusFirstTabStop();
        // Describes the running dialog to the modal tracker; Press clicks a button control when
        // there is one and otherwise sends the command as a click.
        struct DialogModal : platform::ModalWindow {
            explicit DialogModal(CDialog& dialog) : m_dialog(dialog) {}
            platform::ModalKind Kind() const override { return platform::ModalKind::Dialog; }
            QWidget* Window() const override { return platform::WidgetOf(&m_dialog); }
            std::string Caption() const override {
                CString caption;
                m_dialog.GetWindowText(caption);
                return caption.Str();
            }
            CDialog* Dialog() const override { return &m_dialog; }
            void Press(int id) override {
                CWnd* item = m_dialog.GetDlgItem(id);
                if (auto* button = qobject_cast<QAbstractButton*>(platform::WidgetOf(item)))
                    button->click();
                else
                    platform::DeliverMessage(m_dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), 0);
            }
            void Close() override { platform::WidgetOf(&m_dialog)->close(); }
            bool HasEnded() const override { return m_dialog.m_ended; }
            CDialog& m_dialog;
        } modal(*this);
        platform::NotifyModalStarted(modal);
        // Listeners told of the new modal window may end it at once; then no loop is started.
        if (!m_ended) {
            QEventLoop loop;
            // m_loop lets EndDialog quit this loop and is cleared before the loop object goes out
            // of scope.
            m_loop = &loop;
            loop.exec(QEventLoop::DialogExec);
            m_loop = nullptr;
        }
    }
    // Teardown runs before m_running clears, so RunningDialogOf still finds the dialog while
    // WM_DESTROY is handled.
    DestroyWindowNow();
    m_running = false;
    return m_result;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    // Called outside the loop, as from OnInitDialog, it only sets the flags, which DoModal checks
    // before entering its loop.
    if (m_loop != nullptr) m_loop->quit();
}

void CDialog::DestroyWindowNow() {
    // Without a window this does nothing, so the destructor may follow a finished DoModal.
    if (m_window == nullptr) return;
    Window* window = m_window;
    window->AllowClose();
    window->hide();
    // WM_DESTROY goes out while the controls still exist, so handlers can still read them.
    if (m_hWnd != nullptr) platform::DeliverMessage(m_hWnd, WM_DESTROY, 0, 0);
    platform::CloseHostedControls(window);
    // Objects attached to the controls outlive the window; they let go of it here.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (CWnd* attached = CWnd::FromHandle(platform::HandleOf(child)); attached != nullptr && attached->m_hWnd != nullptr)
            attached->Detach();
    }
    Detach();
    m_window = nullptr;
    // The application's main-window pointer is cleared so it no longer refers to a window about to
    // be deleted.
    if (AfxGetMainWnd() == this) AfxGetApp()->m_pMainWnd = nullptr;
    delete window;
}

void CDialog::FocusFirstTabStop() {
    // Walks Qt's focus chain, which follows the tab order set at creation, and stops on coming
    // back to the dialog.
    for (QWidget* next = m_window->nextInFocusChain(); next != nullptr && next != m_window; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() && next->isVisibleTo(m_window)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Returns FALSE when an exchange routine throws DataExchangeFailure; values exchanged before the
// failure stay exchanged.
BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
        return TRUE;
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed validation keeps the dialog open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog();
        // Closing acts like pressing Cancel, so OnCancel decides.
        case WM_CLOSE: return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        case WM_DESTROY:
            // Tearing down the control container closes the hosted controls.
            if (m_window != nullptr) platform::CloseHostedControls(m_window);
            return 0;
        default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* message) { return HandleDialogKey(message) ? TRUE : FALSE; }

bool CDialog::HandleDialogKey(MSG* message) {
    // Only key-downs of Enter and Escape are taken; every other message goes on.
    if (message->message != WM_KEYDOWN) return false;
    if (message->wParam != VK_RETURN && message->wParam != VK_ESCAPE) return false;
    int command = IDCANCEL;
    // Enter picks the focused push button, else the default button (the last one marked, in child
    // order), else IDOK; with focus in an edit and a default button of id 1001, Enter sends 1001.
    if (message->wParam == VK_RETURN) {
        QWidget* focus = platform::WidgetOf(message->hwnd);
        auto* focused = dynamic_cast<platform::PushButtonControl*>(focus);
        if (focused != nullptr) {
            command = focused->ControlId();
        } else {
            command = IDOK;
            for (QObject* child : m_window->children()) {
                auto* button = dynamic_cast<platform::PushButtonControl*>(child);
                if (button != nullptr && button->IsDefaultButton()) command = button->ControlId();
            }
        }
    }
    // A disabled target swallows the key without sending anything.
    if (CWnd* item = GetDlgItem(command); item != nullptr && !item->IsWindowEnabled()) return true;
    platform::DeliverMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(command), BN_CLICKED), 0);
    return true;
}

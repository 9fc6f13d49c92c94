/*
 * Implements message dispatch and window wrappers over Qt widgets. A CWnd reaches its widget
 * through its handle; Attach records a permanent object in a widget property, while FromHandle
 * hands out temporary wrappers owned by a map and erased when the widget is destroyed. SendMessage
 * calls WindowProc, which pushes the message on a per-thread stack for Default(), tries OnWndMsg
 * (message maps, with unhandled commands passed to the application), and otherwise DefWindowProc,
 * where a control gets the message before the generic cases. Icons live in widget properties and
 * timers in a per-window child object.
 */
#include "platform/ui/CWnd.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <vector>

#include "platform/ui/CMenu.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Internal.h"
#include "platform/ui/MessageBox.h"

namespace {

// Widget property names for the attached permanent CWnd and the two icon handles, and the object
// name that finds a window's timers.
constexpr const char* kPermanentProperty = "quadrell_cwnd";
constexpr const char* kBigIconProperty = "quadrell_icon_big";
constexpr const char* kSmallIconProperty = "quadrell_icon_small";
constexpr const char* kTimersName = "quadrell_window_timers";

// The message each WindowProc on the stack is handling, for Default().
thread_local std::vector<MSG> t_currentMessages;

// Pushes on construction and pops on destruction, so nested WindowProc calls keep the stack
// matched even when a handler returns early.
struct CurrentMessage {
    CurrentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        t_currentMessages.push_back({hwnd, message, wParam, lParam});
    }
    ~CurrentMessage() { t_currentMessages.pop_back(); }
};

// Wrappers handed out for windows that no console object is attached to; each lives as long as its
// window.
std::map<QWidget*, std::unique_ptr<CWnd>>& Temporaries() {
    static std::map<QWidget*, std::unique_ptr<CWnd>> temporaries;
    return temporaries;
}

CWnd* PermanentOf(QWidget* widget) {
    // Null when nothing is attached, because an unset property yields a default, null pointer.
    return static_cast<CWnd*>(widget->property(kPermanentProperty).value<void*>());
}

// Window timers of one window. A tick is delivered through the event queue, and at most one tick
// per timer is waiting at any time, so a slow handler lowers the rate instead of building a backlog.
class WindowTimers : public QObject {
public:
    explicit WindowTimers(QWidget* window) : QObject(window), m_window(window) {}

    void Start(UINT_PTR id, UINT elapse) {
        // Starting an id that is already running replaces its timer; the fresh generation number
        // given below makes ticks already queued for the old timer get dropped.
        Stop(id);
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(static_cast<int>(elapse));
        QObject::connect(timer, &QTimer::timeout, this, [this, id] { Tick(id); });
        m_timers[id] = {timer, false, ++m_generation};
        timer->start();
    }
    bool Stop(UINT_PTR id) {
        const auto found = m_timers.find(id);
        if (found == m_timers.end()) return false;
        // Deleting the QTimer stops it; a tick already queued finds no entry in the queued lambda
        // and is dropped.
        delete found->second.timer;
        m_timers.erase(found);
        return true;
    }

private:
    struct Entry {
        QTimer* timer;
        bool pending;
        unsigned generation;  // a tick of a killed timer never reaches a new one of the same id
    };

    void Tick(UINT_PTR id) {
        Entry& entry = m_timers[id];
        // A tick is already queued and not yet delivered, so this timeout is dropped; e.g. a 10 ms
        // timer whose WM_TIMER handler takes 35 ms times out while pending and those ticks vanish,
        // giving about one delivery per handler run.
        if (entry.pending) return;
        entry.pending = true;
        QMetaObject::invokeMethod(
            this,
            [this, id, generation = entry.generation] {
                const auto found = m_timers.find(id);
                // Killed while the tick waited, as the platform drops a killed timer's messages.
                if (found == m_timers.end() || found->second.generation != generation) return;
                // Cleared before delivering, so a timeout after this point may queue the next tick
                // even while the handler runs.
                found->second.pending = false;
                platform::DeliverMessage(platform::HandleOf(m_window), WM_TIMER, id, 0);
            },
            Qt::QueuedConnection);
    }

    QWidget* m_window;
    std::map<UINT_PTR, Entry> m_timers;
    unsigned m_generation = 0;
};

WindowTimers* TimersOf(QWidget* window, bool create) {
    // The layer's helper objects carry no meta-object of their own, so they are found by name.
    auto* timers = dynamic_cast<WindowTimers*>(window->findChild<QObject*>(kTimersName, Qt::FindDirectChildrenOnly));
    if (timers == nullptr && create) {
        timers = new WindowTimers(window);
        timers->setObjectName(kTimersName);
    }
    return timers;
}

}  // namespace

// ---- CCmdTarget ----------------------------------------------------------------------------------

const MessageMap* CCmdTarget::GetThisMessageMap() {
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

bool CCmdTarget::DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Walks from the most derived map to its bases through each map's base accessor; each entry
    // list ends with a null thunk.
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->thunk != nullptr; ++entry) {
            if (entry->message != message) continue;
            // Command entries must match both the id in the low word and the notification code in
            // the high word of wParam; e.g. wParam 0x00010064 matches only id 100 with code 1.
            if (message == WM_COMMAND && (entry->id != LOWORD(wParam) || entry->code != HIWORD(wParam))) continue;
            result = entry->thunk(this, wParam, lParam);
            return true;
        }
    }
    return false;
}

// ---- CWnd: handles ---------------------------------------------------------------------------------

CWnd::CWnd() = default;

// Detaching clears the widget's property, so FromHandle stops returning this object once it is
// gone.
CWnd::~CWnd() { Detach(); }

CWnd* CWnd::FromHandle(HWND hwnd) {
    QWidget* widget = platform::WidgetOf(hwnd);
    if (widget == nullptr) return nullptr;
    if (CWnd* permanent = PermanentOf(widget)) return permanent;
    auto& temporaries = Temporaries();
    auto found = temporaries.find(widget);
    if (found != temporaries.end()) return found->second.get();
    // A temporary is made once per widget and reused on later calls; the destroyed connection
    // erases it together with the widget.
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    CWnd* result = wrapper.get();
    temporaries.emplace(widget, std::move(wrapper));
    QObject::connect(widget, &QObject::destroyed, [widget] { Temporaries().erase(widget); });
    return result;
}

BOOL CWnd::Attach(HWND hwnd) {
    QWidget* widget = platform::WidgetOf(hwnd);
    // Fails when the handle has no widget, this object already wraps a window, or another
    // permanent object is attached.
    if (widget == nullptr || m_hWnd != nullptr || PermanentOf(widget) != nullptr) return FALSE;
    m_hWnd = hwnd;
    widget->setProperty(kPermanentProperty, QVariant::fromValue(static_cast<void*>(this)));
    // A temporary made earlier for this widget is left with no handle; FromHandle checks the
    // permanent object first, so it returns this one from now on.
    if (auto found = Temporaries().find(widget); found != Temporaries().end()) found->second->m_hWnd = nullptr;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = std::exchange(m_hWnd, nullptr);
    if (QWidget* widget = platform::WidgetOf(hwnd); widget != nullptr && PermanentOf(widget) == this)
        widget->setProperty(kPermanentProperty, QVariant());
    return hwnd;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent != nullptr ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    // Finds the item through the parent, then attaches this object as its permanent wrapper; fails
    // when the id is unknown or Attach refuses.
    return item != nullptr && Attach(item->m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const {
    QWidget* window = platform::WidgetOf(this);
    if (window == nullptr) return nullptr;
    // Only direct children are searched, and the first control with the id wins.
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        platform::Control* control = widget != nullptr ? platform::ControlOf(widget) : nullptr;
        if (control != nullptr && control->ControlId() == id) return FromHandle(platform::HandleOf(widget));
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    platform::Control* control = platform::ControlOf(platform::WidgetOf(this));
    return control != nullptr ? control->ControlId() : 0;
}

CWnd* CWnd::GetParent() const {
    QWidget* widget = platform::WidgetOf(this);
    // A top-level window reports no parent, so a dialog's GetParent is null even when its widget
    // has one.
    return widget != nullptr && !widget->isWindow() ? FromHandle(platform::HandleOf(widget->parentWidget())) : nullptr;
}

// ---- CWnd: messages --------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->SendMessage(message, wParam, lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessage current(m_hWnd, message, wParam, lParam);
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Commands go through OnCommand, so a command that no map handles returns false and then
    // reaches DefWindowProc.
    if (message == WM_COMMAND) return OnCommand(wParam, lParam);
    return DispatchToMap(message, wParam, lParam, *result) ? TRUE : FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    if (DispatchToMap(WM_COMMAND, wParam, lParam, ignored)) return TRUE;
    // Commands no window handles go to the application, as the platform routes them.
    CWinApp* app = AfxGetApp();
    // The application's map is tried second, with its result discarded; e.g. an ID_HELP command
    // that the window's maps lack reaches CWinApp's ON_COMMAND entry for OnHelp.
    return app != nullptr && app->DispatchToMap(WM_COMMAND, wParam, lParam, ignored) ? TRUE : FALSE;
}

LRESULT CWnd::Default() {
    // Outside any WindowProc there is no current message, so default processing does nothing and
    // returns 0.
    if (t_currentMessages.empty()) return 0;
    const MSG current = t_currentMessages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) return 0;
    // A control's own handler goes first; only messages it leaves unhandled reach the generic
    // cases below.
    if (platform::Control* control = platform::ControlOf(widget)) {
        bool handled = false;
        const LRESULT result = control->HandleMessage(message, wParam, lParam, handled);
        if (handled) return result;
    }
    switch (message) {
        case WM_SETTEXT:
            SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
            return TRUE;
        case WM_SETICON:
            return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(lParam), wParam == ICON_BIG));
        case WM_SYSCOMMAND:
            // The low four bits of a system command are masked off before matching, so a command
            // with extra bits there is still recognised.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    // Closing goes through WM_CLOSE, so the window's own handler decides whether
                    // it actually closes.
                    SendMessage(WM_CLOSE);
                    break;
                case SC_MINIMIZE:
                    // Acts on the top-level window even when the message was sent to a control.
                    widget->window()->showMinimized();
                    break;
                case SC_MAXIMIZE:
                    widget->window()->showMaximized();
                    break;
                case SC_RESTORE:
                    widget->window()->showNormal();
                    break;
                default:
                    break;
            }
            return 0;
        default:
            return 0;
    }
}

// Each of these hands the message being handled to DefWindowProc through Default(), so they have
// an effect only when called from inside WindowProc.
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// ---- CWnd: window state ----------------------------------------------------------------------------

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) return FALSE;
    // The result is the previous state: TRUE when the window was disabled before this call, not
    // whether the change succeeded.
    const bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable != FALSE);
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    QWidget* widget = platform::WidgetOf(this);
    return widget != nullptr && widget->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* widget = platform::WidgetOf(this);
    return widget != nullptr && widget->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command) {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) return FALSE;
    const bool wasVisible = widget->isVisible();
    switch (command) {
        case SW_HIDE: widget->hide(); break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE: widget->showMinimized(); break;
        case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
        case SW_RESTORE:
        case SW_SHOWNORMAL: widget->showNormal(); break;
        // Any other command shows the widget without changing its minimised or maximised state.
        default: widget->show(); break;
    }
    return wasVisible ? TRUE : FALSE;
}

void CWnd::SetWindowText(LPCTSTR text) {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) return;
    // Controls keep their text themselves; other windows use their title.
    if (platform::Control* control = platform::ControlOf(widget))
        control->SetText(platform::ToQt(text));
    else
        widget->setWindowTitle(platform::ToQt(text));
}

void CWnd::GetWindowText(CString& text) const {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) {
        text.Empty();
        return;
    }
    platform::Control* control = platform::ControlOf(widget);
    text = platform::FromQt(control != nullptr ? control->Text() : widget->windowTitle());
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

void CWnd::GetDlgItemText(int id, CString& text) const {
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    else
        text.Empty();
}

void CWnd::GetWindowRect(RECT* rect) const {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr || rect == nullptr) return;
    // A top-level window includes its frame; a child gives its size at its screen position, with
    // right and bottom exclusive, e.g. a 100x40 child at screen (10,20) gives {10,20,110,60}.
    const QRect area = widget->isWindow() ? widget->frameGeometry()
                                          : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void CWnd::GetClientRect(RECT* rect) const {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr || rect == nullptr) return;
    *rect = {0, 0, widget->width(), widget->height()};
}

void CWnd::ScreenToClient(POINT* point) const {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr || point == nullptr) return;
    const QPoint local = widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = {local.x(), local.y()};
}

void CWnd::ScreenToClient(RECT* rect) const {
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) return;
    // Sizes of zero or less are what a caller may compute; the window then simply has no area.
    widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    if (repaint) widget->update();
}

BOOL CWnd::IsIconic() const {
    QWidget* widget = platform::WidgetOf(this);
    return widget != nullptr && widget->window()->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const {
    QWidget* widget = platform::WidgetOf(this);
    return widget != nullptr && widget->window()->isMaximized() ? TRUE : FALSE;
}

void CWnd::Invalidate(BOOL) {
    if (QWidget* widget = platform::WidgetOf(this)) widget->update();
}

void CWnd::UpdateWindow() {
    if (QWidget* widget = platform::WidgetOf(this)) widget->repaint();
}

CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    // The previous focus holder is read before focusing and may be null when no widget has focus.
    if (QWidget* widget = platform::WidgetOf(this)) widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() {
    // Focus may sit on an inner part of a composite control; the control is the window that has it.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        // A top-level window ends the walk, so focus inside a child that is not a control reports
        // the window.
        if (platform::ControlOf(widget) != nullptr || widget->isWindow())
            return FromHandle(platform::HandleOf(widget));
    }
    return nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) return nullptr;
    const char* property = bigIcon ? kBigIconProperty : kSmallIconProperty;
    // Returns the handle stored before this call, null when none was set.
    auto previous = static_cast<HICON>(widget->property(property).value<void*>());
    widget->setProperty(property, QVariant::fromValue(static_cast<void*>(icon)));
    // The window system picks the image size it needs from one icon holding both.
    QIcon combined = platform::IconOf(GetIcon(TRUE));
    for (const QSize& size : platform::IconOf(GetIcon(FALSE)).availableSizes())
        combined.addPixmap(platform::IconOf(GetIcon(FALSE)).pixmap(size));
    widget->setWindowIcon(combined);
    return previous;
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr) return nullptr;
    return static_cast<HICON>(widget->property(bigIcon ? kBigIconProperty : kSmallIconProperty).value<void*>());
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    QWidget* widget = platform::WidgetOf(this);
    if (widget == nullptr || !widget->isWindow()) return nullptr;
    return CMenu::SystemMenuOf(widget, revert != FALSE);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void (*)(HWND, UINT, UINT_PTR, DWORD)) {
    QWidget* widget = platform::WidgetOf(this);
    // Id 0 is refused and returns 0; the callback is ignored, and ticks arrive as WM_TIMER
    // instead.
    if (widget == nullptr || id == 0) return 0;
    TimersOf(widget, true)->Start(id, elapse);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    QWidget* widget = platform::WidgetOf(this);
    WindowTimers* timers = widget != nullptr ? TimersOf(widget, false) : nullptr;
    // FALSE when the window never made a timers object or has no timer with this id.
    return timers != nullptr && timers->Stop(id) ? TRUE : FALSE;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    // A null caption falls back to the application name.
    return platform::ShowMessageBox(platform::WidgetOf(this), text, caption != nullptr ? caption : AfxGetAppName(), type);
}

IUnknown* CWnd::GetControlUnknown() { return platform::HostedControlUnknown(platform::WidgetOf(this)); }

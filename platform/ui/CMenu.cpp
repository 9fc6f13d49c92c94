/*
 * Keeps menus as plain lists of items and gives each window a system menu built on first use.
 * SystemMenuOf stores that menu in a helper object parented to the window, so it lives and dies
 * with the window; OpenSystemMenu turns the list into a Qt popup and sends the chosen id as
 * WM_SYSCOMMAND.
 */
#include "platform/ui/CMenu.h"

#include <QMenu>
#include <QObject>

#include "platform/ui/Internal.h"

namespace {

// Keeps a window's system menu as long as the window lives.
class SystemMenuHolder : public QObject {
public:
    explicit SystemMenuHolder(QWidget* window) : QObject(window) {}
    CMenu menu;
};

constexpr const char* kSystemMenuName = "quadrell_system_menu";

void AddDefaultEntries(CMenu& menu, QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    // The size entries appear only when the window has a minimize or maximize button; the close
    // entry is always added.
    if (flags & Qt::WindowMinMaxButtonsHint) {
        menu.AppendMenu(MF_STRING, SC_RESTORE, "元のサイズに戻す(&R)");
        menu.AppendMenu(MF_STRING, SC_MINIMIZE, "最小化(&N)");
        menu.AppendMenu(MF_STRING, SC_MAXIMIZE, "最大化(&X)");
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, SC_CLOSE, "閉じる(&C)\tAlt+F4");
}

}  // namespace

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
    // Separators store id 0 whatever id was passed; a null text is stored as empty.
    m_items.push_back({flags, (flags & MF_SEPARATOR) != 0 ? 0u : static_cast<UINT>(id), text != nullptr ? text : ""});
    return TRUE;
}

UINT CMenu::GetMenuItemID(int position) const {
    // A position out of range gives (UINT)-1.
    if (position < 0 || position >= static_cast<int>(m_items.size())) return static_cast<UINT>(-1);
    return m_items[static_cast<std::size_t>(position)].id;
}

int CMenu::GetMenuString(UINT position, CString& text, UINT) const {
    if (position >= m_items.size()) {
        text.Empty();
        return 0;
    }
    text = CString(m_items[position].text);
    return text.GetLength();
}

CMenu* CMenu::SystemMenuOf(QWidget* window, bool revert) {
    // The layer's helper objects carry no meta-object of their own, so they are found by name.
    auto* holder = dynamic_cast<SystemMenuHolder*>(window->findChild<QObject*>(kSystemMenuName, Qt::FindDirectChildrenOnly));
    // revert drops the current menu, including entries callers appended, and builds a fresh
    // default one; the call then returns null.
    if (holder != nullptr && revert) {
        delete holder;
        holder = nullptr;
    }
    if (holder == nullptr) {
        holder = new SystemMenuHolder(window);
        holder->setObjectName(kSystemMenuName);
        AddDefaultEntries(holder->menu, window);
    }
    return revert ? nullptr : &holder->menu;
}

namespace platform {

void OpenSystemMenu(QWidget* window, const QPoint& globalPosition) {
    CMenu* menu = CMenu::SystemMenuOf(window, false);
    QMenu popup(window);
    for (const CMenu::Item& item : menu->Items()) {
        if (item.flags & MF_SEPARATOR) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(ToQt(item.text.c_str()));
        action->setData(item.id);
        // The low four bits of a system command are masked off before comparing, so each entry's
        // enabled state follows the window's current state.
        const UINT command = item.id & 0xFFF0;
        if (command == SC_RESTORE) action->setEnabled(window->isMinimized() || window->isMaximized());
        if (command == SC_MAXIMIZE) action->setEnabled(!window->isMaximized());
        if (command == SC_MINIMIZE) action->setEnabled(!window->isMinimized());
    }
    QAction* chosen = popup.exec(globalPosition);
    // A dismissed popup sends nothing.
    if (chosen != nullptr) DeliverMessage(HandleOf(window), WM_SYSCOMMAND, chosen->data().toUInt(), 0);
}

}  // namespace platform

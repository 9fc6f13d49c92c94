// Menus, as far as the console uses them: the window's system menu, which the layer keeps itself
// (window managers do not let programs add entries to theirs).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/CString.h"
#include "platform/ui/WinTypes.h"

class QWidget;

class CMenu {
public:
    struct Item {
        UINT flags;
        UINT id;
        std::string text;
    };

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    UINT GetMenuItemCount() const { return static_cast<UINT>(m_items.size()); }
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT position, CString& text, UINT flags) const;
    const std::vector<Item>& Items() const { return m_items; }

    // The system menu of a window, made on first use with the entries its frame allows: restore,
    // minimise and maximise for a resizable window with those boxes, and close.
    static CMenu* SystemMenuOf(QWidget* window, bool revert);

private:
    std::vector<Item> m_items;
};

inline constexpr UINT MF_BYPOSITION = 0x0400;

// The window classes of the dialog platform: CCmdTarget (message maps) and CWnd (a window: a dialog
// or one of its controls). A CWnd wraps a widget; messages reach it through WindowProc, which looks
// them up in the message maps and falls back to the window's default processing.
#pragma once

#include <map>
#include <memory>

#include "platform/com/ComBase.h"
#include "platform/ui/CString.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinTypes.h"

class CMenu;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    static const MessageMap* GetThisMessageMap();

protected:
    virtual const MessageMap* GetMessageMap() const;
    // Runs the first matching entry of this object's maps, most derived first.
    bool DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The permanent object attached to a window, or a temporary one that lives as long as the window.
    static CWnd* FromHandle(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL ShowWindow(int command);
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    void SetDlgItemText(int id, LPCTSTR text);
    void GetDlgItemText(int id, CString& text) const;
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ScreenToClient(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    CWnd* SetFocus();
    static CWnd* GetFocus();

    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    CMenu* GetSystemMenu(BOOL revert);

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void (*callback)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR id);

    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // The object of a hosted control (no reference added), as the platform's container gives it.
    IUnknown* GetControlUnknown();

    virtual BOOL PreTranslateMessage(MSG* message);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();

    // The default handlers the console's handlers pass on to.
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    void OnSize(UINT type, int cx, int cy);
};

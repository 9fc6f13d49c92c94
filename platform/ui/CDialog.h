// Dialogs made from templates, run modally: DoModal creates the window and its controls from the
// template, runs OnInitDialog while the window is still hidden, shows it and runs a nested loop until
// EndDialog. The dialog manager answers Enter and Escape; PreTranslateMessage sees keys before it.
#pragma once

#include "platform/ui/CWnd.h"
#include "platform/ui/DataExchange.h"

class QEventLoop;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    BOOL PreTranslateMessage(MSG* message) override;
    virtual BOOL OnInitDialog();

    UINT TemplateId() const { return m_templateId; }
    // True between the start of DoModal and the end of its loop.
    bool IsRunning() const { return m_running; }

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    virtual void OnOK();
    virtual void OnCancel();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

public:
    class Window;  // the widget behind the dialog, known to the layer only

private:

    bool CreateFromTemplate();
    void DestroyWindowNow();
    void FocusFirstTabStop();
    bool HandleDialogKey(MSG* message);

    UINT m_templateId;
    int m_result = 0;
    bool m_ended = false;
    bool m_running = false;
    Window* m_window = nullptr;
    QEventLoop* m_loop = nullptr;
};

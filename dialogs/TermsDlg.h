// The usage terms, shown at every start: the operator agrees ("同意します", IDOK) or the application
// ends. Nothing is stored; the question comes again next time.
#pragma once

#include "platform/ui/Afx.h"
#include "res/resource.h"

class CTermsDlg : public CDialog {
public:
    explicit CTermsDlg(CWnd* parent = nullptr);
    enum { IDD = IDD_TERMS };

    CString m_strText;

    // The notice shown in the dialog.
    static const char* const kNotice;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
};

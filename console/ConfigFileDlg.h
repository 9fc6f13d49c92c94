// The small dialog in which the operator types or browses the board's configuration file.
#pragma once

#include "platform/ui/Afx.h"
#include "res/resource.h"

class CConfigFileDlg : public CDialog {
public:
    explicit CConfigFileDlg(CWnd* parent = nullptr);

    enum { IDD = IDD_CONFIG_FILE };

    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnBrowse();

    DECLARE_MESSAGE_MAP()
};

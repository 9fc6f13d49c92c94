/*
 * Holds the configuration path in m_strPath, which is exchanged with the path field; Browse fills
 * it from a file dialog that opens in the configuration folder.
 */
#include "console/ConfigFileDlg.h"

#include "console/SampleFolder.h"

BEGIN_MESSAGE_MAP(CConfigFileDlg, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CConfigFileDlg::CConfigFileDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CConfigFileDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_CONFIG_PATH, m_strPath);
}

void CConfigFileDlg::OnBrowse() {
    const std::string folder = ConfigurationFolder();
    CFileDialog browse(TRUE, "ini", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "ini file(*.ini)|*.ini||", this);
    // folder lives until the function returns, so this pointer stays valid through DoModal.
    browse.m_ofn.lpstrInitialDir = folder.c_str();
    if (browse.DoModal() == IDOK) m_strPath = browse.GetPathName();
    // Pushes m_strPath back into the field, even when the browse was cancelled.
    UpdateData(FALSE);
}

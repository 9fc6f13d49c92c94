#include "dialogs/TermsDlg.h"

// Full-width throughout, the names included; lines end in CR LF, the last one in nothing.
const char* const CTermsDlg::kNotice =
    "【使用許諾事項】\r\n"
    "本サンプルプログラムのソースは、Ｍｏｒｖｅｘ製品で動作するプログラムを作成していただくための参考例として"
    "提供するものです。お客様の特定の目的に適合することについては、いかなる保証もいたしません。\r\n"
    "\r\n"
    "【責任の限度】\r\n"
    "Ｄｕｎｍｅｒｅは、いかなる場合も、お客様に生じた特別損害、付随的損害または結果的損害（逸失利益を含みます）"
    "について、その損害の発生の可能性を知らされていた場合であっても、またいずれの当事者からいかなる請求が"
    "なされた場合であっても、一切の責任を負いません。";

CTermsDlg::CTermsDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CTermsDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_TERMS_TEXT, m_strText);
}

BOOL CTermsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_strText = kNotice;
    UpdateData(FALSE);
    return TRUE;  // the focus goes to the first tab stop, "同意します"
}

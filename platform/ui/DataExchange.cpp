/*
 * Implements dialog data exchange. Each DDX routine first prepares its control through PrepareCtrl
 * or PrepareEditCtrl, which records the control's id so that a later Fail can return the focus
 * there. It then either reads the control into the member when m_bSaveAndValidate is set, or
 * writes the member into the control otherwise. Integer text goes through ParseDialogInteger. A
 * parse or range failure shows a prompt and calls Fail, which throws DataExchangeFailure. So a
 * DDV_MinMaxInt call must follow the DDX call for the same control, or the focus lands on another
 * control.
 */
#include "platform/ui/DataExchange.h"

#include <QLineEdit>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/ui/CWnd.h"
#include "platform/ui/Internal.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kIntegerPrompt = "整数を入力してください。";
constexpr const char* kRangePrompt = "%1 から %2 までの整数を入力してください。";

// Fills the first %1 with the minimum and the first %2 with the maximum; for example, 1 and 10 put
// "1" and "10" into the prompt.
CString FormatRangePrompt(int minimum, int maximum) {
    std::string text = kRangePrompt;
    const std::string low = std::to_string(minimum);
    const std::string high = std::to_string(maximum);
    text.replace(text.find("%1"), 2, low);
    text.replace(text.find("%2"), 2, high);
    return CString(text);
}

}  // namespace

// Rejects where strtol would accept. For "abc", strtol returns 0 and the first character is not
// '0', so the result is false. For "-0" the first character is '-', so it is rejected too. " 42 "
// gives 42.
bool ParseDialogInteger(const char* text, int& value) {
    while (*text == ' ' || *text == '\t') ++text;
    const char first = *text;
    char* end = nullptr;
    // strtol sets errno only on overflow, so a stale ERANGE left from earlier would otherwise
    // reject good input.
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    // Like the framework: a zero that does not start with the digit 0 was no number at all.
    if (end == text || (parsed == 0 && first != '0')) return false;
    // Where long is wider than int, strtol accepts values like 3000000000 without ERANGE; the
    // bounds check rejects them.
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    value = static_cast<int>(parsed);
    return true;
}

// Records the control for Fail and clears the edit flag; returns a null handle when the dialog has
// no item with this id.
HWND CDataExchange::PrepareCtrl(int id) {
    m_lastControl = id;
    m_lastIsEdit = false;
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    return control != nullptr ? control->m_hWnd : nullptr;
}

// The edit flag is set after PrepareCtrl because PrepareCtrl clears it.
HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND hwnd = PrepareCtrl(id);
    m_lastIsEdit = true;
    return hwnd;
}

// Moves the focus only while reading and after some control was prepared. Text is selected only
// when that control was prepared as an edit and is a line edit. It throws in every case.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_lastControl != 0) {
        if (CWnd* control = m_pDlgWnd->GetDlgItem(m_lastControl)) {
            control->SetFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(platform::WidgetOf(control)); edit != nullptr && m_lastIsEdit)
                edit->selectAll();
        }
    }
    throw DataExchangeFailure{};
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.m_hWnd != nullptr) return;  // attached on the first exchange only
    HWND hwnd = exchange->PrepareCtrl(id);
    if (hwnd != nullptr) control.Attach(hwnd);
}

// The BM_GETCHECK result is stored as returned.
void DDX_Check(CDataExchange* exchange, int id, BOOL& value) {
    CWnd* control = CWnd::FromHandle(exchange->PrepareCtrl(id));
    if (control == nullptr) return;
    if (exchange->m_bSaveAndValidate)
        value = static_cast<BOOL>(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, value != FALSE ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    CWnd* control = CWnd::FromHandle(exchange->PrepareEditCtrl(id));
    if (control == nullptr) return;
    if (exchange->m_bSaveAndValidate) {
        CString text;
        control->GetWindowText(text);
        // On failure the member keeps its old value, since ParseDialogInteger writes only on
        // success.
        if (!ParseDialogInteger(text, value)) {
            AfxMessageBox(kIntegerPrompt);
            exchange->Fail();
        }
    } else {
        CString text;
        text.Format("%d", value);
        control->SetWindowText(text);
    }
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    CWnd* control = CWnd::FromHandle(exchange->PrepareEditCtrl(id));
    if (control == nullptr) return;
    if (exchange->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

// The CB_GETCURSEL result is stored as returned, with no check.
void DDX_CBIndex(CDataExchange* exchange, int id, int& index) {
    CWnd* control = CWnd::FromHandle(exchange->PrepareCtrl(id));
    if (control == nullptr) return;
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(control->SendMessage(CB_GETCURSEL));
    else
        control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

// Does nothing when writing to the controls. When reading, value 0 with range 1 to 10 shows the
// range prompt and fails.
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum) {
    if (!exchange->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    AfxMessageBox(FormatRangePrompt(minimum, maximum));
    exchange->Fail();
}

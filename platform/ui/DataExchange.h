// Dialog data exchange: moving values between controls and members, with validation. Reading
// (m_bSaveAndValidate) stores each value before its check; a failed check shows the framework's
// prompt, puts the focus on the failing control and stops the exchange.
#pragma once

#include "platform/ui/CString.h"
#include "platform/ui/WinTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange: the focus goes to the last prepared control.
    [[noreturn]] void Fail();

private:
    int m_lastControl = 0;
    bool m_lastIsEdit = false;
};

// Thrown by Fail and caught by UpdateData, which then returns false.
struct DataExchangeFailure {};

void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
void DDX_Check(CDataExchange* exchange, int id, BOOL& value);
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);

// Reads a decimal integer as the framework does: blanks around it are allowed, nothing else.
bool ParseDialogInteger(const char* text, int& value);

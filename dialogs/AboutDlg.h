// The About box: the application's name and version.
#pragma once

#include "platform/ui/Afx.h"
#include "res/resource.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    enum { IDD = IDD_ABOUTBOX };
};

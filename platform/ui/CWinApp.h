// The application object and the framework's entry: one global CWinApp-derived object; AfxWinMain
// prepares the user interface and calls its InitInstance, then its ExitInstance.
#pragma once

#include <string>

#include "platform/ui/CWnd.h"

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HICON LoadIcon(UINT id) const;
    // The standard Help command: opens the help file named after the executable with ".HLP".
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    // The application name: the one given, else the executable's file name without its extension.
    std::string m_appName;
    std::string m_helpFilePath;

    friend class CWnd;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
void AfxEnableControlContainer();
BOOL Enable3dControlsStatic();

// The framework's entry: call from main().
int AfxWinMain(int argc, char** argv);
// Sets up the names and paths that come from the executable; AfxWinMain does this, and tests that
// make their own QApplication call it.
void AfxInitialiseApplication();

// The common file dialogs (open and save), drawn by Qt's own dialog so that they work under any
// display. Filter, default extension, initial folder and the file-must-exist option of open dialogs
// are honoured; a save dialog can always name a new file.
#pragma once

#include <string>

#include "platform/ui/CString.h"
#include "platform/ui/WinTypes.h"

class CWnd;

struct OPENFILENAME {
    DWORD Flags = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
};

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr, CWnd* parent = nullptr);

    INT_PTR DoModal();
    CString GetPathName() const { return m_path; }

    OPENFILENAME m_ofn;

    // What the dialog was asked for, for tests and tools that answer it.
    bool IsOpenDialog() const { return m_open; }
    const std::string& DefaultExtension() const { return m_defaultExtension; }
    const std::string& Filter() const { return m_filter; }

private:
    bool m_open;
    std::string m_defaultExtension;
    std::string m_fileName;
    std::string m_filter;
    CWnd* m_parent;
    CString m_path;
};

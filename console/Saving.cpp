// Saving the four pages, each to a bitmap file the operator names in a save dialog of its own.
#include <string>

#include "console/QuadrellDlg.h"

namespace {

constexpr int kPages = 4;

// The folder part of a path, as the save dialogs start in the executable's folder.
std::string FolderOf(const char* path) {
    const std::string text = path;
    const std::size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

}  // namespace

void CQuadrellDlg::OnSaveImage() {
    char executable[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA(nullptr), executable, MAX_PATH);
    const std::string folder = FolderOf(executable);

    for (int page = 0; page < kPages; ++page) {
        CFileDialog saveDialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "bitmap file(*.bmp)|*.bmp||",
                               this);
        saveDialog.m_ofn.lpstrInitialDir = folder.c_str();
        if (saveDialog.DoModal() != IDOK) continue;
        // Selected only now: a free-run tick while the dialog was open left page 0 current.
        m_buffer.SelectPage(page);
        m_writer.SetFileName(ComponentString(saveDialog.GetPathName()));
        try {
            m_writer.Save(m_buffer);
        } catch (const ComError&) {
            int error = 0;
            error = m_writer.GetErrorCode();
            CString text;
            text.Format("保存に失敗しました。err_no = %d", error);
            ShowError(text);
            return;
        }
    }
    m_buffer.SelectPage(0);
}

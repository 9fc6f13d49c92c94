#include "platform/ui/CFileDialog.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "platform/ui/CWinApp.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Modal.h"

namespace {

// "ini file(*.ini)|*.ini||" becomes Qt's "ini file(*.ini) (*.ini)": shown name, then patterns.
QStringList NameFilters(const std::string& filter) {
    QStringList parts = platform::ToQt(filter.c_str()).split(QChar('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        const QString patterns = QString(parts[i + 1]).replace(QChar(';'), QChar(' '));
        // A shown name that already ends with its patterns in brackets is what Qt reads them from.
        const bool named = parts[i].endsWith(QChar('(') + patterns + QChar(')'));
        filters << (named ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QChar(')'));
    }
    return filters;
}

class FileDialogModal : public platform::ModalWindow {
public:
    explicit FileDialogModal(QFileDialog& dialog) : m_dialog(dialog) {}
    platform::ModalKind Kind() const override { return platform::ModalKind::FileDialog; }
    QWidget* Window() const override { return &m_dialog; }
    std::string Caption() const override { return m_dialog.windowTitle().toStdString(); }
    void Press(int id) override {
        if (id == IDCANCEL) m_dialog.reject();
    }
    void Close() override { m_dialog.reject(); }
    bool ChooseFile(const std::string& path) override {
        const QString name = platform::ToQt(path.c_str());
        if (m_dialog.fileMode() == QFileDialog::ExistingFile && !QFileInfo(name).isFile()) return false;
        // As if typed into the name field: the dialog adds its default extension and resolves the
        // name against the folder it shows.
        m_dialog.selectFile(name);
        // selectFile leaves the name field alone while it has the focus, as it does once the dialog
        // has been active; the name goes there all the same, relative to the folder now shown.
        if (auto* field = m_dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            field->setText(QDir::isRelativePath(name) ? name : QFileInfo(name).fileName());
        QMetaObject::invokeMethod(&m_dialog, "accept", Qt::DirectConnection);
        return !m_dialog.isVisible();  // a folder is opened, not chosen
    }
    bool HasEnded() const override { return !m_dialog.isVisible(); }

private:
    QFileDialog& m_dialog;
};

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_open(openFileDialog != FALSE),
      m_defaultExtension(defaultExtension != nullptr ? defaultExtension : ""),
      m_fileName(fileName != nullptr ? fileName : ""),
      m_filter(filter != nullptr ? filter : ""),
      m_parent(parent) {
    m_ofn.Flags = flags;
}

INT_PTR CFileDialog::DoModal() {
    QWidget* owner = platform::WidgetOf(m_parent != nullptr ? m_parent : AfxGetMainWnd());
    QFileDialog dialog(owner != nullptr ? owner->window() : nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    const bool mustExist = m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0;
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The platform asks before overwriting only when told to.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0);
    if (!m_defaultExtension.empty()) dialog.setDefaultSuffix(platform::ToQt(m_defaultExtension.c_str()));
    if (const QStringList filters = NameFilters(m_filter); !filters.isEmpty()) dialog.setNameFilters(filters);
    if (m_ofn.lpstrInitialDir != nullptr) dialog.setDirectory(platform::ToQt(m_ofn.lpstrInitialDir));
    if (m_ofn.lpstrTitle != nullptr) dialog.setWindowTitle(platform::ToQt(m_ofn.lpstrTitle));
    if (!m_fileName.empty()) dialog.selectFile(platform::ToQt(m_fileName.c_str()));

    FileDialogModal modal(dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QFileDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    platform::NotifyModalStarted(modal);
    if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);

    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
    m_path = platform::FromQt(dialog.selectedFiles().first());
    return IDOK;
}

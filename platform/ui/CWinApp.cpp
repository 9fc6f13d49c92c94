/*
 * Keeps the one application object in a file-level pointer that the Afx accessors read, and runs
 * the framework's entry. AfxWinMain creates the Qt application, installs Japanese translations,
 * fills in the name and help path, then calls InitInstance, runs the event loop only when it
 * returns true, and returns ExitInstance's result.
 */
#include "platform/ui/CWinApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/HelpWindow.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Module.h"

namespace {

// Set by the most recently constructed CWinApp; while it is null every accessor here returns null
// or a fallback.
CWinApp* g_app = nullptr;

std::string ExecutableBaseName() {
    return QFileInfo(QString::fromUtf8(ExecutablePath().c_str())).completeBaseName().toStdString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName) {
    if (appName != nullptr) m_appName = appName;
    g_app = this;
}

CWinApp::~CWinApp() {
    // Clears the pointer only if it still names this object, so destroying an older application
    // leaves a newer one registered.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

HICON CWinApp::LoadIcon(UINT id) const { return platform::LoadIconResource(id); }

void CWinApp::OnHelp() {
    platform::ShowHelpFile(m_helpFilePath, m_pMainWnd);
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() {
    if (g_app != nullptr && !g_app->m_appName.empty()) return g_app->m_appName.c_str();
    // Computed once on the first call; the static keeps the returned pointer valid for the
    // program's life.
    static const std::string name = ExecutableBaseName();
    return name.c_str();
}

void AfxEnableControlContainer() {
    // Every dialog here can host controls made by components; nothing needs switching on.
}

BOOL Enable3dControlsStatic() { return TRUE; }

void AfxInitialiseApplication() {
    if (g_app == nullptr) return;
    if (g_app->m_appName.empty()) g_app->m_appName = ExecutableBaseName();
    if (g_app->m_helpFilePath.empty()) g_app->m_helpFilePath = platform::DefaultHelpFilePath(g_app->m_appName);
}

namespace {

// The platform's own windows (file dialogs, message box buttons) speak the console's language.
void LoadJapaneseTranslations(QApplication& application) {
    // Static so the translator outlives this call, since the application holds only a pointer to
    // it; nothing is installed when loading fails.
    static QTranslator translator;
    if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
    QApplication application(argc, argv);
    LoadJapaneseTranslations(application);
    AfxInitialiseApplication();
    if (g_app == nullptr) return 1;
    if (g_app->InitInstance() != FALSE) {
        // A dialog application returns false and never gets here; others would run their loop.
        QApplication::exec();
    }
    return g_app->ExitInstance();
}

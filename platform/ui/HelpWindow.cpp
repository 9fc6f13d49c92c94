/*
 * Locates and shows the application's HTML help file. DefaultHelpFilePath prefers a copy in the
 * data folder and falls back to the executable's folder. ShowHelpFile reads the file and shows an
 * error box when it cannot be opened. Otherwise it loads the file into one shared window, built on
 * first use.
 */
#include "platform/ui/HelpWindow.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QPointer>
#include <QUrl>

#include "platform/ui/Internal.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Module.h"

namespace platform {

std::string DefaultHelpFilePath(const std::string& appName) {
    const QString folder = QString::fromUtf8(ExecutableFolder().c_str());
    const QString file = QString::fromUtf8(appName.c_str()) + QStringLiteral(".HLP");
    const QString data = folder + QStringLiteral("/../share/") + QString::fromUtf8(appName.c_str()).toLower() +
                         QChar('/') + file;
    // The canonical path resolves the "..". The fallback is returned even when no file exists
    // there, so ShowHelpFile reports it. For example, app "Foo" in /opt/foo/bin is looked for at
    // /opt/foo/share/foo/Foo.HLP.
    if (QFileInfo::exists(data)) return QFileInfo(data).canonicalFilePath().toStdString();
    return (folder + QChar('/') + file).toStdString();
}

void ShowHelpFile(const std::string& path, CWnd* owner) {
    QFile file(QString::fromUtf8(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        const std::string text = "ヘルプファイルを開けません。\n" + path;
        ShowMessageBox(WidgetOf(owner), text.c_str(), "ヘルプ", MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    // One help window for the whole run; F1 again brings it back to the front.
    static QPointer<QDialog> window;
    if (window == nullptr) {
        QWidget* parent = WidgetOf(owner);
        window = new QDialog(parent != nullptr ? parent->window() : nullptr, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("quadrell_help_window"));
        window->resize(720, 640);
        auto* layout = new QVBoxLayout(window);
        auto* browser = new QTextBrowser(window);
        browser->setOpenExternalLinks(false);
        layout->addWidget(browser);
    }
    auto* browser = window->findChild<QTextBrowser*>();
    // The search path lets relative links and images in the HTML resolve against the help file's
    // own folder.
    browser->setSearchPaths({QFileInfo(file).absolutePath()});
    browser->setHtml(QString::fromUtf8(file.readAll()));
    window->setWindowTitle(browser->documentTitle().isEmpty() ? QStringLiteral("ヘルプ") : browser->documentTitle());
    window->show();
    window->raise();
}

}  // namespace platform

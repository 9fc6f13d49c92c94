// Soak: the console with the real components free-running with no frame wait for a long time,
// sampling the process's resident memory every 10 s. After the warm-up (the first minute, or the
// first 10 s of a run shorter than two minutes) the resident memory may grow by less than 2 MB.
//
//   quadrell_soak [seconds]        (660 by default: one minute of warm-up, then ten)
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/QuadrellApp.h"
#include "console/QuadrellDlg.h"
#include "imaging/Registration.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Modal.h"

CQuadrellApp theApp;

namespace {

constexpr int kSampleSeconds = 10;
constexpr double kAllowedGrowthKiB = 2048;

long ResidentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The default board with no frame wait, so that every tick captures at once.
std::string WriteNoWaitConfig(const QTemporaryDir& folder) {
    QFile sample(QStringLiteral(QUADRELL_SAMPLES_DIR "/default.ini"));
    if (!sample.open(QIODevice::ReadOnly)) return {};
    QByteArray text = sample.readAll();
    const qsizetype at = text.indexOf("frame_rate");
    if (at >= 0) text.replace(at, text.indexOf('\n', at) - at, "frame_rate = 0");
    const QString path = folder.filePath(QStringLiteral("no-wait.ini"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size()) return {};
    return path.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int seconds = argc > 1 ? std::max(2 * kSampleSeconds, std::atoi(argv[1])) : 660;
    const int warmUp = seconds >= 120 ? 60 : kSampleSeconds;
    QApplication application(argc, argv);
    AfxInitialiseApplication();
    RegisterImagingComponents();
    QTemporaryDir folder;
    const std::string config = WriteNoWaitConfig(folder);
    if (config.empty()) {
        std::fprintf(stderr, "cannot prepare the board configuration\n");
        return 2;
    }

    std::vector<long> samples;  // resident KiB at 0, 10, 20, ... s
    bool ran = false;
    platform::SetModalHook([&](platform::ModalWindow& window) {
        if (window.Kind() == platform::ModalKind::MessageBox) {
            std::fprintf(stderr, "message box: %s\n", window.Text().c_str());
            window.Press(IDOK);
            return;
        }
        auto* dialog = dynamic_cast<CQuadrellDlg*>(window.Dialog());
        if (dialog == nullptr) {  // the usage terms are agreed; the configuration gets our file
            if (auto* edit = window.Window()->findChild<QLineEdit*>()) edit->setText(QString::fromStdString(config));
            window.Press(IDOK);
            return;
        }
        auto* freerun = qobject_cast<QAbstractButton*>(platform::WidgetOf(dialog->GetDlgItem(IDC_FREERUN)));
        if (freerun == nullptr || !freerun->isEnabled()) {
            window.Close();
            return;
        }
        freerun->click();
        for (int elapsed = 0; elapsed <= seconds; elapsed += kSampleSeconds) {
            samples.push_back(ResidentKiB());
            std::printf("%5d s  resident %ld KiB\n", elapsed, samples.back());
            std::fflush(stdout);
            if (elapsed < seconds) RunFor(kSampleSeconds * 1000);
        }
        ran = freerun->text() == QStringLiteral("Stop");  // still free-running: no capture failed
        freerun->click();
        window.Close();
    });
    {
        CQuadrellDlg dialog;
        theApp.m_pMainWnd = &dialog;
        dialog.DoModal();
        theApp.m_pMainWnd = nullptr;
    }
    if (!ran || samples.size() < 2) {
        std::fprintf(stderr, "free-run did not keep going for the whole soak\n");
        return 1;
    }
    const long base = samples[static_cast<std::size_t>(warmUp / kSampleSeconds)];
    const long growth = samples.back() - base;
    std::printf("growth after %d s of warm-up over %d s: %ld KiB (allowed under %.0f KiB)\n", warmUp,
                seconds - warmUp, growth, kAllowedGrowthKiB);
    return static_cast<double>(growth) < kAllowedGrowthKiB ? 0 : 1;
}

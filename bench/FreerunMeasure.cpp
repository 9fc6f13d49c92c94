// Free-run as the operator sees it: the console with the real imaging components, on whatever Qt
// platform is chosen (offscreen unless told otherwise), free-running for a while with each sample
// board. Prints the sets captured and shown per second and the process's CPU time as a share of one
// core, against the goals for each size.
//
//   quadrell_freerun_measure [seconds [size]]     (10 s by default; both sizes, or 640x480 or 1920x1080)
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/QuadrellApp.h"
#include "components/ClassIds.h"
#include "console/QuadrellDlg.h"
#include "imaging/Registration.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComObject.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Modal.h"

CQuadrellApp theApp;

namespace {

// Every set the console gets through reads the stopwatch once, right after its capture.
struct SetCounter {
    long sets = 0;
    double captureMs = 0;
};
SetCounter g_counter;

class CountingStopwatch final : public ComObject<IStopwatch> {
public:
    explicit CountingStopwatch(IStopwatch* inner) : m_inner(inner) {}
    HRESULT Start() override { return m_inner->Start(); }
    HRESULT GetElapsed(double* milliseconds) override {
        const HRESULT hr = m_inner->GetElapsed(milliseconds);
        if (SUCCEEDED(hr)) ++g_counter.sets, g_counter.captureMs += *milliseconds;
        return hr;
    }

private:
    ~CountingStopwatch() override { m_inner->Release(); }
    IStopwatch* m_inner;
};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Lets the console's own event loop run for a while, without polling.
void RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Result {
    double setsPerSecond = 0;
    double cpuShare = 0;
    double meanCaptureMs = 0;
    bool ran = false;
};

Result Measure(const std::string& config, int seconds) {
    Result result;
    platform::ModalHook previous = platform::SetModalHook([&](platform::ModalWindow& window) {
        if (window.Kind() == platform::ModalKind::MessageBox) {
            std::fprintf(stderr, "message box: %s\n", window.Text().c_str());
            window.Press(IDOK);
            return;
        }
        auto* dialog = dynamic_cast<CQuadrellDlg*>(window.Dialog());
        if (dialog == nullptr) {
            // The usage terms are agreed; the configuration dialog gets the sample's path.
            if (auto* edit = window.Window()->findChild<QLineEdit*>())
                edit->setText(QString::fromStdString(config));
            window.Press(IDOK);
            return;
        }
        auto* freerun = qobject_cast<QAbstractButton*>(platform::WidgetOf(dialog->GetDlgItem(IDC_FREERUN)));
        if (freerun == nullptr || !freerun->isEnabled()) {
            std::fprintf(stderr, "the device did not open with %s\n", config.c_str());
            window.Close();
            return;
        }
        freerun->click();
        RunFor(1000);  // settle: first frames, first paints
        const long setsBefore = g_counter.sets;
        const double captureBefore = g_counter.captureMs;
        const double cpuBefore = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        RunFor(seconds * 1000);
        const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        const double cpu = CpuSeconds() - cpuBefore;
        const long sets = g_counter.sets - setsBefore;
        freerun->click();
        result.setsPerSecond = static_cast<double>(sets) / elapsed;
        result.cpuShare = cpu / elapsed;
        result.meanCaptureMs =
            sets > 0 ? (g_counter.captureMs - captureBefore) / static_cast<double>(sets) : 0;
        result.ran = true;
        window.Close();
    });
    CQuadrellDlg dialog;
    theApp.m_pMainWnd = &dialog;
    dialog.DoModal();
    theApp.m_pMainWnd = nullptr;
    platform::SetModalHook(std::move(previous));
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QApplication application(argc, argv);
    AfxInitialiseApplication();
    RegisterImagingComponents();
    // The real stopwatch, counted.
    const ClassFactory stopwatch = CoRegisterClass(CLSID_Stopwatch, nullptr);
    CoRegisterClass(CLSID_Stopwatch, [stopwatch](REFIID iid, void** object) -> HRESULT {
        IStopwatch* inner = nullptr;
        if (const HRESULT hr = stopwatch(IidOf<IStopwatch>(), reinterpret_cast<void**>(&inner)); FAILED(hr))
            return hr;
        auto* counting = new CountingStopwatch(inner);
        const HRESULT hr = counting->QueryInterface(iid, object);
        counting->Release();
        return hr;
    });

    struct Case {
        const char* label;
        const char* file;
        double minSets;
        double maxCpu;
    };
    const Case cases[] = {{"640x480", "default.ini", 19.5, 0.20}, {"1920x1080", "fullhd.ini", 19.0, 0.50}};
    bool allMet = true;
    std::printf("free-run for %d s on the %s platform\n", seconds, qgetenv("QT_QPA_PLATFORM").constData());
    const std::string only = argc > 2 ? argv[2] : "";
    for (const Case& c : cases) {
        if (!only.empty() && only != c.label) continue;
        const Result r = Measure(std::string(QUADRELL_SAMPLES_DIR) + "/" + c.file, seconds);
        if (!r.ran) {
            std::printf("%-10s did not run\n", c.label);
            allMet = false;
            continue;
        }
        const bool met = r.setsPerSecond >= c.minSets && r.cpuShare <= c.maxCpu;
        allMet = allMet && met;
        std::printf(
            "%-10s %6.2f sets/s (goal >= %.1f)   CPU %5.1f %% of a core (goal <= %.0f %%)   capture %.2f ms  "
            " %s\n",
            c.label, r.setsPerSecond, c.minSets, r.cpuShare * 100.0, c.maxCpu * 100.0, r.meanCaptureMs,
            met ? "met" : "MISSED");
    }
    return allMet ? 0 : 1;
}

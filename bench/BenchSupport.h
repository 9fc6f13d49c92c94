// Shared by the benchmarks: components made through the registry, a scratch board configuration,
// and the ratio of a measurement to its baseline printed after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "components/ClassIds.h"
#include "components/Interfaces.h"
#include "imaging/Frame.h"
#include "imaging/Registration.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComString.h"

namespace bench {

// Creates the component through the registry and returns the reference CoCreateInstance hands
// over, which the caller must Release; any failing result aborts, so a benchmark never times a
// null object.
template <class Interface>
Interface* Make(REFCLSID clsid) {
    Interface* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IidOf<Interface>(), reinterpret_cast<void**>(&object))))
        std::abort();
    return object;
}

// Prints the step's name and the result code as eight hex digits to stderr, then aborts; it is
// used in setup and inside timed loops alike, so one failure ends the whole run.
inline void Check(HRESULT hr, const char* what) {
    if (FAILED(hr)) {
        std::fprintf(stderr, "%s failed: 0x%08x\n", what, static_cast<unsigned>(hr));
        std::abort();
    }
}

// An open board of the given size with no frame wait, four images a capture, and its buffer.
struct Board {
    // Folder for board.ini; save_bench also writes its output files here, and QTemporaryDir
    // removes them all when the Board goes.
    QTemporaryDir dir;
    ICaptureDevice* device = nullptr;
    IImageBuffer* buffer = nullptr;

    // Board(640, 480) writes width = 640 and height = 480, opens the device on that file, then
    // prepares and fills the buffer once, so CurrentFrame has a frame before any timing starts.
    Board(int width, int height) {
        RegisterImagingComponents();
        const QString path = dir.filePath("board.ini");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(QStringLiteral("[board]\nwidth = %1\nheight = %2\ninputs = 8\nframe_rate = 0\n")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        file.close();
        device = Make<ICaptureDevice>(CLSID_CaptureDevice);
        buffer = Make<IImageBuffer>(CLSID_ImageBuffer);
        Check(buffer->SetPageCount(4), "SetPageCount");
        const std::wstring wide = path.toStdWString();
        BSTR name = SysAllocStringLen(wide.data(), static_cast<unsigned>(wide.size()));
        Check(device->SetConfigFile(name), "SetConfigFile");
        SysFreeString(name);
        Check(device->Open(), "Open");
        Check(device->SetSimultaneousCount(4), "SetSimultaneousCount");
        Check(device->PrepareBuffer(buffer), "PrepareBuffer");
        Check(device->Capture(buffer), "Capture");
    }
    // Releases the two references taken in the constructor; the folder is removed afterwards, with
    // the members.
    ~Board() {
        buffer->Release();
        device->Release();
    }
};

// Reaches the frame through the buffer's IFramePages interface and releases that interface before
// returning, leaving the caller only the FramePtr.
inline imaging::FramePtr CurrentFrame(IImageBuffer* buffer) {
    imaging::IFramePages* pages = nullptr;
    Check(buffer->QueryInterface(IidOf<imaging::IFramePages>(), reinterpret_cast<void**>(&pages)), "pages");
    imaging::FramePtr frame = pages->CurrentFrame();
    pages->Release();
    return frame;
}

// Collects mean real times per benchmark name, then prints measurement / baseline ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Iteration runs overwrite the entry, so a lone run stands for its name; a median aggregate
    // replaces it and records the name, after which no iteration run of that name overwrites it.
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; otherwise its one run does.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
                m_median.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !m_median.contains(name)) {
                m_times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Only real time is checked against the goal; a missing name prints nothing and a goal of 0
    // prints no goal. Example: 330 over 100 gives 3.30, flagged above a goal of 3.0.
    void Ratio(const std::string& measured, const std::string& baseline, double goal) const {
        const auto m = m_times.find(measured), b = m_times.find(baseline);
        if (m == m_times.end() || b == m_times.end()) return;
        const double ratio = m->second.first / b->second.first;
        const double cpuRatio = m->second.second / b->second.second;
        std::printf("ratio %-24s / %-24s = %6.2f real, %6.2f cpu", measured.c_str(), baseline.c_str(), ratio,
                    cpuRatio);
        if (goal > 0) std::printf("  (goal <= %.2f%s)", goal, ratio > goal ? ", ABOVE GOAL" : "");
        std::printf("\n");
    }

private:
    // Keyed by run names such as BM_Capture/640/480, the form the mains pass to Ratio.
    std::map<std::string, std::pair<double, double>> m_times;  // real, cpu
    std::set<std::string> m_median;
};

}  // namespace bench

// ShowImage plus painting one display of a 1920 x 1080 page on the offscreen platform, at zoom 0.5,
// 1 and 3, against a baseline of one plain copy of the page's bytes. Each iteration shows a new
// frame (the two captures alternate), so the per-frame preparation is in the figure.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstring>

#include "BenchSupport.h"
#include "platform/com/HostedControl.h"

namespace {

void BM_ShowAndPaint(benchmark::State& state) {
    const double zoom = static_cast<double>(state.range(0)) / 10.0;
    static bench::Board first(1920, 1080);
    static bench::Board second(1920, 1080);
    IImageDisplay* display = bench::Make<IImageDisplay>(CLSID_ImageDisplay);
    IHostedControl* hosted = nullptr;
    bench::Check(display->QueryInterface(IidOf<IHostedControl>(), reinterpret_cast<void**>(&hosted)), "hosted");
    QWidget* window = nullptr;
    bench::Check(hosted->CreateControlWindow(nullptr, 1023, &window), "CreateControlWindow");
    window->resize(960, 540);  // a display a quarter of a full-HD screen
    window->show();
    bench::Check(display->InitView(1, 0), "InitView");
    bench::Check(display->SetZoom(zoom), "SetZoom");
    QWidget* viewport = static_cast<QAbstractScrollArea*>(window)->viewport();
    QImage target(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        bench::Check(display->ShowImage((flip ? first : second).buffer), "ShowImage");
        viewport->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    hosted->Release();
    display->Release();
}

void BM_CopyPage(benchmark::State& state) {
    const std::size_t bytes = 1920u * 1080u;
    std::vector<std::uint8_t> source(bytes, 7), target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ShowAndPaint)->Arg(5)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterImagingComponents();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* zoom : {"5", "10", "30"})
        reporter.Ratio(std::string("BM_ShowAndPaint/") + zoom, "BM_CopyPage", 0);
    benchmark::Shutdown();
}

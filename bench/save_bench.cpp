// Saving one 1920 x 1080 8-bit page as a bitmap, against writing the same bytes raw (goal: at most
// 1.3 times) and against Qt's own BMP writer (goal: not slower). The save goes through a temporary
// file that is synced and renamed over the target; the "Safely" baselines do the same, so that the
// cost of the safe replace can be told apart from the cost of encoding. Run with repetitions
// (--benchmark_repetitions=5): disk timings vary, and the medians are compared.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include "BenchSupport.h"
#include "imaging/BmpEncoder.h"

namespace {

bench::Board& FullHd() {
    static bench::Board board(1920, 1080);
    return board;
}

QString Target(const char* name) { return FullHd().dir.filePath(name); }

void BM_SavePage(benchmark::State& state) {
    IImageFileWriter* writer = bench::Make<IImageFileWriter>(CLSID_ImageFileWriter);
    const std::wstring wide = Target("page.bmp").toStdWString();
    BSTR name = SysAllocStringLen(wide.data(), static_cast<unsigned>(wide.size()));
    bench::Check(writer->SetFileName(name), "SetFileName");
    SysFreeString(name);
    for (auto _ : state) bench::Check(writer->Save(FullHd().buffer), "Save");
    writer->Release();
}

// The same number of bytes, written in one go to a plain file.
void BM_WriteRawBytes(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    imaging::EncodeBmp(*bench::CurrentFrame(FullHd().buffer), bytes);
    for (auto _ : state) {
        QFile file(Target("raw.bin"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
    }
}

// The same bytes through the same temporary-file-and-rename, to show what the safe replace costs.
void BM_WriteRawBytesSafely(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    imaging::EncodeBmp(*bench::CurrentFrame(FullHd().buffer), bytes);
    for (auto _ : state) {
        QSaveFile file(Target("raw-safe.bin"));
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        if (!file.commit()) std::abort();
    }
}

// Qt's BMP writer on the same page (an 8-bit indexed image with a grey palette).
void BM_QtBmpWriter(benchmark::State& state) {
    const imaging::FramePtr frame = bench::CurrentFrame(FullHd().buffer);
    QImage image(frame->bits.data(), frame->width, frame->height, static_cast<qsizetype>(frame->stride),
                 QImage::Format_Indexed8);
    QList<QRgb> grey(256);
    for (int i = 0; i < 256; ++i) grey[i] = qRgb(i, i, i);
    image.setColorTable(grey);
    for (auto _ : state)
        if (!image.save(Target("qt.bmp"), "BMP")) std::abort();
}

// Qt's BMP writer through the same temporary-file-and-rename as our save.
void BM_QtBmpWriterSafely(benchmark::State& state) {
    const imaging::FramePtr frame = bench::CurrentFrame(FullHd().buffer);
    QImage image(frame->bits.data(), frame->width, frame->height, static_cast<qsizetype>(frame->stride),
                 QImage::Format_Indexed8);
    QList<QRgb> grey(256);
    for (int i = 0; i < 256; ++i) grey[i] = qRgb(i, i, i);
    image.setColorTable(grey);
    for (auto _ : state) {
        QSaveFile file(Target("qt-safe.bmp"));
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit()) std::abort();
    }
}

BENCHMARK(BM_SavePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRawBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRawBytesSafely)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtBmpWriter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtBmpWriterSafely)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    RegisterImagingComponents();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratio("BM_SavePage", "BM_WriteRawBytes", 1.3);
    reporter.Ratio("BM_SavePage", "BM_WriteRawBytesSafely", 0);
    reporter.Ratio("BM_SavePage", "BM_QtBmpWriter", 1.0);
    reporter.Ratio("BM_SavePage", "BM_QtBmpWriterSafely", 1.0);
    benchmark::Shutdown();
}

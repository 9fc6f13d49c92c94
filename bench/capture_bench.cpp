// One capture of four pages against copying the same bytes. Goal: at most 3 times the copy.
#include <QCoreApplication>
#include <cstring>
#include <vector>

#include "BenchSupport.h"

namespace {

void BM_Capture(benchmark::State& state) {
    bench::Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        bench::Check(board.device->Capture(board.buffer), "Capture");
        benchmark::ClobberMemory();
    }
}

// The baseline: four pages' bytes copied from one place to another, each into its own frame.
void BM_CopyFourPages(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1));
    std::vector<std::vector<std::uint8_t>> sources(4, std::vector<std::uint8_t>(bytes, 7));
    std::vector<std::vector<std::uint8_t>> targets(4, std::vector<std::uint8_t>(bytes));
    for (auto _ : state) {
        for (int page = 0; page < 4; ++page) std::memcpy(targets[page].data(), sources[page].data(), bytes);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Capture)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyFourPages)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    RegisterImagingComponents();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"640/480", "1920/1080"})
        reporter.Ratio(std::string("BM_Capture/") + size, std::string("BM_CopyFourPages/") + size, 3.0);
    benchmark::Shutdown();
}

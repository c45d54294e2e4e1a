// The benchmarks' main(): Google Benchmark's own, then the game that the drawing benchmarks
// started is closed while the engine's statics are still there.
#include <benchmark/benchmark.h>

void CloseDrawBenchGame();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    CloseDrawBenchGame();
    benchmark::Shutdown();
    return 0;
}

// The benchmark program: the Google Benchmark functions of bench/*.cpp, then
// the whole-program runs, then the one table of figures against their floors.
//
// Everything runs on one core (CPU 0, or the one TESSERA_BENCH_CPU names, so
// two developers benchmarking at once do not share a core), as the
// phone-class targets assume; the child processes inherit that. `tessera_bench --table-only` skips the Google
// Benchmark functions; their own flags (--benchmark_filter ...) pass through.
// The exit code is 0 whatever the table says: missed targets are reported.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/GalleryProgramBench.h"
#include "bench/LevelProgramBench.h"
#include "bench/ProcessBench.h"
#include "bench/RecordParseBench.h"

namespace {

// The core to run on: TESSERA_BENCH_CPU when it names one, else CPU 0.
int chosenCpu() {
    const char* text = std::getenv("TESSERA_BENCH_CPU");
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const long cpu = std::strtol(text, &end, 10);
    if (*end != '\0' || cpu < 0 || cpu >= CPU_SETSIZE) {
        std::fprintf(stderr, "tessera_bench: TESSERA_BENCH_CPU=%s is not a CPU number; using CPU 0\n", text);
        return 0;
    }
    return static_cast<int>(cpu);
}

void pinToOneCore() {
    const int cpu = chosenCpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::fprintf(stderr, "tessera_bench: cannot pin to CPU %d\n", cpu);
}

}  // namespace

int main(int argc, char** argv) {
    if (const int child = bench::ProcessBench::runChild(argc, argv); child >= 0) return child;
    pinToOneCore();
    bool tableOnly = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table-only") == 0) tableOnly = true;
        else args.push_back(argv[i]);
    }
    if (!tableOnly) {
        int n = static_cast<int>(args.size());
        benchmark::Initialize(&n, args.data());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    bench::BenchTable table;
    bench::LevelProgramBench::run(table);
    bench::RecordParseBench::run(table);
    bench::GalleryProgramBench::run(table);
    bench::ProcessBench::run(table);
    const int missed = table.print();
    std::printf("\n%d target(s) missed\n", missed);
    return 0;
}

// Wall-clock times of frames or calls, and the two figures the table takes
// from them: the median (a typical frame) and the maximum (the worst frame).
// For a worst frame over several runs of the same sequence, the figure of each
// frame is the lowest of its runs, so a frame that another process delayed in
// one run does not count as the game's own.
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class FrameTimes {
public:
    // Milliseconds taken by fn().
    template <class Fn>
    static double time(Fn&& fn) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    static double max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    // Per index, the lowest figure over the runs (runs may differ in length; the shortest counts).
    static std::vector<double> lowestPerFrame(const std::vector<std::vector<double>>& runs) {
        if (runs.empty()) return {};
        std::size_t n = runs[0].size();
        for (const auto& r : runs) n = std::min(n, r.size());
        std::vector<double> out(n);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = runs[0][i];
            for (const auto& r : runs) out[i] = std::min(out[i], r[i]);
        }
        return out;
    }
};

}  // namespace bench

/*
 * Judges each line against its target and prints it in two rows, figures first and the floor's
 * description below. The verdict and the returned count both come from met(), so they agree.
 */
#include "bench/BenchTable.h"

#include <cstdio>

namespace bench {
namespace {

bool met(const BenchLine& l) {
    if (!l.measured) return false;
    // With limit 1.3 and floor 10, up to 13 passes; a ratio to a zero floor cannot pass.
    return l.ratioTarget ? l.floor > 0 && l.ours <= l.limit * l.floor : l.ours <= l.limit;
}

std::string number(double v) {
    char text[32];
    // Fewer decimals as values grow: 1.234, 12.3, 123.
    std::snprintf(text, sizeof text, v >= 100 ? "%.0f" : (v >= 10 ? "%.1f" : "%.3f"), v);
    return text;
}

}  // namespace

int BenchTable::print() const {
    int missed = 0;
    std::printf("\n%-58s %12s %12s %7s  %-16s %s\n", "measure", "ours", "floor", "ratio", "target", "result");
    std::printf("%s\n", std::string(120, '-').c_str());
    for (const BenchLine& l : lines_) {
        const std::string ours = l.measured ? number(l.ours) + " " + l.unit : "-";
        const std::string floor = l.measured ? number(l.floor) + " " + l.unit : "-";
        const std::string ratio = l.measured && l.floor > 0 ? number(l.ours / l.floor) + "x" : "-";
        const std::string target = l.ratioTarget ? "<= " + number(l.limit) + "x floor" : "<= " + number(l.limit) + " " + l.unit;
        const char* result = !l.measured ? "ERROR" : (met(l) ? "PASS" : "MISS");
        // Lines shown as ERROR count as missed too.
        if (!met(l)) ++missed;
        std::printf("%-58s %12s %12s %7s  %-16s %s\n", l.what.c_str(), ours.c_str(), floor.c_str(), ratio.c_str(),
                    target.c_str(), result);
        std::printf("    floor: %s\n", l.floorWhat.c_str());
    }
    return missed;
}

}  // namespace bench

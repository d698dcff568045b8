// The one table `make bench` prints: each line sets our figure beside a floor
// measured in the same run, with the target and whether it is met.
//
// A target is either a ratio to the floor (the floor is what the same work
// costs done the plainest way, so the ratio holds on a busy machine) or an
// absolute bound; the floor is then shown for scale. Lines are printed in the
// order they were added.
#pragma once
#include <string>
#include <vector>

namespace bench {

struct BenchLine {
    std::string what;
    double ours = 0;
    double floor = 0;
    std::string unit;         // "ms", "B/block" ...
    std::string floorWhat;    // what the floor is
    double limit = 0;         // the target: a ratio to the floor, or a bound in `unit`
    bool ratioTarget = false;
    bool measured = true;     // false: the measurement could not run (shown as ERROR)
};

class BenchTable {
public:
    void add(BenchLine line) { lines_.push_back(std::move(line)); }
    // Prints the table to stdout; returns the number of lines that missed their target.
    int print() const;

private:
    std::vector<BenchLine> lines_;
};

}  // namespace bench

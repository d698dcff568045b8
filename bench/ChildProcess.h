// Runs this benchmark program again as a child process in one of its child
// modes and reads what the child prints: the time until its first line (the
// start-up figure), its whole output and its peak resident size.
#pragma once
#include <string>
#include <vector>

namespace bench {

struct ChildResult {
    bool ok = false;               // started, printed a line and exited with 0
    double firstLineMs = 0;        // from the spawn to the first line the child printed
    std::string output;            // everything it printed
    long peakResidentKb = 0;       // wait4's figure: includes this process's peak (kept across exec)
};

class ChildProcess {
public:
    // Runs /proc/self/exe with `args` and waits for it.
    static ChildResult run(const std::vector<std::string>& args);
};

}  // namespace bench

/*
 * Spawns this same executable with its stdout on a pipe, reads until the pipe closes, then reaps
 * the child for its exit status and peak memory. Each early return leaves ok false.
 */
#include "bench/ChildProcess.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace bench {

ChildResult ChildProcess::run(const std::vector<std::string>& args) {
    ChildResult result;
    int out[2];
    if (pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all{"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of all, which must stay unchanged until the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read would never report end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }
    char buffer[4096];
    bool sawLine = false;
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
        if (!sawLine && result.output.find('\n') != std::string::npos) {
            sawLine = true;
            result.firstLineMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // Waiting comes after draining: a child blocked on a full pipe would never exit.
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.peakResidentKb = usage.ru_maxrss;
    result.ok = sawLine && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace bench

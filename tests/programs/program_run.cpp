/*
 * Starts programs with posix_spawn, collects their ends with waitpid and polls for conditions up
 * to a time limit. The tool functions block until their program has ended and hand back its exit
 * code. A GameProcess lives beside the test instead: Running reaps it without blocking and stores
 * the wait status, and the waits, Signal and the destructor go through Running. ExitCode and
 * Ending only read what is stored, so they know of an end only after one of those calls has seen
 * it.
 */
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// The pointers borrow the strings' own buffers, so `strings` must stay alive and unchanged until
// the spawn call has returned. The closing null ends the array, as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> TestEnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> environment = TestEnvironmentWithout({});
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

// The "VmHWM" line of the process's status: the most memory it has had resident since it
// started, in kilobytes; 0 when there is none (the process has ended).
long ReadPeakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string mark = "VmHWM:";
    // atol skips the blanks after the mark and stops at the unit: "VmHWM:     5120 kB" gives 5120.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(mark)) return std::atol(line.c_str() + mark.size());
    return 0;
}

// A signal that interrupts the wait only makes it start again. A program killed by a signal has no
// exit code and gives -1, as does a failed wait.
int WaitForEnd(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// The condition is asked before the clock is read, so it is tried at least once even with
// `seconds` at 0. The call can overrun the limit by about one pause plus the time `done` itself
// takes.
bool WaitUntil(const std::function<bool()>& done, double seconds, int pollMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

std::vector<std::string> TestEnvironmentWithout(const std::vector<std::string>& names) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // "HOME=/root" gives "HOME". An entry without "=" is taken whole, as find returns npos.
        // Names are compared in full, so leaving out HOME keeps HOMEPAGE.
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(names.begin(), names.end(), name) == names.end())
            environment.push_back(entry);
    }
    return environment;
}

std::string LeakSuppressionsFile() {
    return HEARTS_LSAN_SUPPRESSIONS;
}

std::string LeakCheckOptions(const std::string& suppressions) {
    return "LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0";
}

// UndefinedBehaviorSanitizer doesn't put its name in the message; its reports are known by
// "runtime error:".
bool SanitizerReported(const std::string& output) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (output.find(mark) != std::string::npos) return true;
    return false;
}

int RunTool(const std::vector<std::string>& argv,
            const std::vector<std::string>& extraEnvironment) {
    // Copies, because the spawn call takes pointers to writable characters and `argv` is const.
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = TestEnvironmentWith(extraEnvironment);
    std::vector<char*> a = Pointers(args);
    std::vector<char*> e = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp looks a[0] up in PATH and returns an error number. When that is not 0 there is
    // no child to wait for.
    const int failed = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed != 0 ? -1 : WaitForEnd(pid);
}

int RunToolCapturing(const std::vector<std::string>& argv, std::string& output) {
    output.clear();
    int pipeEnds[2];
    // O_CLOEXEC keeps the two original pipe ends out of the started program; the copies that dup2
    // makes as 1 and 2 don't carry the flag and stay open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> args = argv;
    std::vector<char*> a = Pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The test's own write end has to go before the reading starts: while it is open, read would
    // never report the end of the output.
    close(pipeEnds[1]);
    if (failed == 0) {
        std::array<char, 4096> buffer;
        ssize_t n = 0;
        // Reads to the end of the pipe before waiting for the program. The other way round, a
        // program that fills the pipe would block on its write while the test waits for it to end.
        while ((n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0 ||
               (n < 0 && errno == EINTR))
            if (n > 0) output.append(buffer.data(), static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    return failed != 0 ? -1 : WaitForEnd(pid);
}

GameProcess::GameProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, const std::string& logFile)
    : logFile_(logFile) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment;
    std::vector<char*> a = Pointers(args);
    std::vector<char*> e = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Error output shares the open file of standard output, and with it the write position; opened
    // a second time, the two would write over each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own pid the id of its new group, which is what lets the destructor
    // address the group as -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);
    // No search in PATH here, so argv[0] has to be a path. On failure pid_ is -1, which makes
    // Started and Running false.
    if (posix_spawn(&pid_, a[0], &actions, &attributes, a.data(), e.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (Running()) {
        // The negative pid sends the signal to the whole group; the wait after it reaps the
        // program so that no zombie stays behind.
        kill(-pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

// Asks without blocking and reaps the program when it has ended. From then on ended_ answers at
// once, as the pid may by then belong to another process. The peak only grows, so a reading of 0
// from a program that has just ended doesn't wipe out an earlier one.
bool GameProcess::Running() {
    if (pid_ <= 0 || ended_) return false;
    // Read first: once the program has ended its memory is gone from /proc.
    peakResidentKb_ = std::max(peakResidentKb_, ReadPeakResidentKb(pid_));
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    status_ = status;
    return false;
}

bool GameProcess::WaitForExit(double seconds) {
    return WaitUntil([&] { return !Running(); }, seconds, 5);
}

int GameProcess::ExitCode() const {
    return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string GameProcess::Ending() const {
    if (!ended_) return "still running";
    if (WIFSIGNALED(status_)) return "killed by signal " + std::to_string(WTERMSIG(status_));
    return "exit code " + std::to_string(WEXITSTATUS(status_));
}

void GameProcess::Signal(int signal) {
    // Goes to the program alone, not to its group. Asking Running first keeps the signal from a
    // pid that has already been reaped.
    if (Running()) kill(pid_, signal);
}

std::string GameProcess::Output() const {
    std::ifstream in(logFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameProcess::WaitForOutput(const std::string& text, double seconds) {
    bool seen = false;
    WaitUntil(
        [&] {
            // Once the program has ended nothing more will come.
            const bool running = Running();
            // Read after Running was asked: text written just before the end is then still found.
            // The other order could miss what came between the two looks. The log is read from its
            // start each time, so text that arrived in pieces is found too.
            seen = Output().find(text) != std::string::npos;
            return seen || !running;
        },
        seconds, 5);
    return seen;
}

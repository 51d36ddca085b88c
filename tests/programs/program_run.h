#pragma once
// Programs a test starts the way a person's desktop starts them: no shell, an environment of
// the test's choosing, the output kept, the end awaited with a time limit.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Asks `done` every `pollMs` milliseconds until it answers true (true) or `seconds` have passed.
bool WaitUntil(const std::function<bool()>& done, double seconds, int pollMs = 50);

// Runs a tool to its end with the test's environment plus `extraEnvironment` (NAME=value), its
// chatter (xdotool's complaints about windows without a manager) kept out of the test's output.
// Its exit code; -1 when it could not run or did not end normally.
int RunTool(const std::vector<std::string>& argv,
            const std::vector<std::string>& extraEnvironment = {});
// The same with what it wrote to standard output and error in `output`.
int RunToolCapturing(const std::vector<std::string>& argv, std::string& output);

// The test's own environment without the variables in `names` (given as NAME).
std::vector<std::string> TestEnvironmentWithout(const std::vector<std::string>& names);

// The list of blocks the desktop's libraries keep until the process ends, which are no leaks.
std::string LeakSuppressionsFile();
// The environment entry that has a sanitizer build of the game look for leaks at its end, past
// the blocks listed in `suppressions` (a program run as another user needs a copy it can read).
std::string LeakCheckOptions(const std::string& suppressions = LeakSuppressionsFile());
// Whether a program's output holds a report of AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer.
bool SanitizerReported(const std::string& output);

class GameProcess {
  public:
    // Starts `argv` with exactly `environment`, standard input from /dev/null, standard output
    // and error both into the file `logFile`. In a process group of its own, so that ending it
    // also ends the helper SDL forks for a message box.
    GameProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                const std::string& logFile);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // True until the program has ended (and was waited for).
    bool Running();
    // Waits for the end; false when the program still runs after `seconds`.
    bool WaitForExit(double seconds);
    // The wait status once ended.
    int Status() const { return status_; }
    // The exit code once ended normally; -1 for a signal or while running.
    int ExitCode() const;
    // "exit code N" or "killed by signal N", for messages.
    std::string Ending() const;
    // The most memory the program has had resident at one time, in kilobytes: its high-water
    // mark as last read while it ran (every call of Running reads it, and so every wait). The
    // kernel keeps that mark for the program's own memory from its start; the usage wait4 hands
    // over at the end would not do, as it counts from the memory of the test itself, which the
    // program shared until it started.
    long PeakResidentKb() const { return peakResidentKb_; }
    void Signal(int signal);
    // What the program wrote so far.
    std::string Output() const;
    // Waits until the output holds `text`, or the program ended, or `seconds` passed.
    bool WaitForOutput(const std::string& text, double seconds);

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    long peakResidentKb_ = 0;
    std::string logFile_;
};

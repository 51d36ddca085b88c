#pragma once
// Programs the test starts: the game with an environment of the test's choosing, and the
// desktop tools (xdotool, import) run to their end.

#include <sys/types.h>

#include <string>
#include <vector>

// Runs a tool with its arguments (no shell) and answers its exit code, -1 if it did not run.
int RunTool(const std::vector<std::string>& argv);

class GameProcess {
  public:
    // Starts `program` with `environment` (NAME=value entries), its output into `logPrefix`
    // + ".out" and ".err".
    GameProcess(const std::string& program, const std::vector<std::string>& environment,
                const std::string& logPrefix);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Waits up to `seconds` for the program to end; true when it ended.
    bool WaitForExit(double seconds);
    bool Running();
    // The exit code once ended normally; -1 for a signal or while running.
    int ExitCode() const { return exitCode_; }
    std::string ErrorOutput() const;

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    std::string logPrefix_;
};

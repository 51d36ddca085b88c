#pragma once
// Programs started the way a person's desktop starts them: our own arguments and environment,
// the output caught, the end awaited with a time limit.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Polls `done` every few milliseconds until it answers true (true) or `seconds` have passed.
bool WaitUntil(double seconds, const std::function<bool()>& done);

// Runs `argv` (no shell) with the current environment plus `extraEnvironment` (NAME=value) to
// its end; its exit code, or -1 when it could not run or did not end normally.
int RunToEnd(const std::vector<std::string>& argv,
             const std::vector<std::string>& extraEnvironment = {});

class GameProcess {
  public:
    // Starts `argv` with exactly `environment`; standard output and error go to one pipe.
    GameProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // True until the program has ended (and was waited for).
    bool Running();
    // What the program wrote so far.
    const std::string& Output();
    bool WaitForOutput(const std::string& text, double seconds);
    // Waits for the end; false when the program still runs after `seconds`.
    bool WaitForExit(double seconds);
    // The wait status once ended.
    int Status() const { return status_; }
    // "exit code N" or "killed by signal N", for messages.
    std::string Ending() const;
    void Signal(int signal);

  private:
    void ReadPipe();

    pid_t pid_ = -1;
    int pipe_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string output_;
};

/*
 * Starts child programs with posix_spawn and collects their exit codes with waitpid. One path
 * blocks until a tool ends. The other keeps a child in an object that polls it through Running,
 * which alone records the end and the exit code; the waiting and the destructor rely on that
 * record. Both build the null-terminated pointer arrays that spawning needs over local copies of
 * the strings.
 */
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// The pointers aim into the strings' own buffers, so the strings must stay alive and unchanged
// until the spawn call returns. The closing null marks the end: two strings give three pointers.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

int RunTool(const std::vector<std::string>& argv) {
    std::vector<std::string> args = argv;
    std::vector<char*> pointers = Pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tools' chatter (xdotool's complaints about windows without a manager) stays out of
    // the test's output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The error number comes back as the result, and anything but 0 means there is no child to
    // wait for.
    const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& environment,
                         const std::string& logPrefix)
    : logPrefix_(logPrefix) {
    std::vector<std::string> args{program};
    std::vector<std::string> env = environment;
    std::vector<char*> argPointers = Pointers(args);
    std::vector<char*> envPointers = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (logPrefix + ".out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (logPrefix + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A group of its own, so that ending it also ends the helper SDL forks for a message box.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own pid its group id, which the destructor's kill(-pid_) depends
    // on.
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argPointers.data(),
                    envPointers.data()) != 0)
        pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    // Once waitpid has collected the child, the system may give its pid to another process, so an
    // ended program must not be signalled.
    if (pid_ > 0 && !ended_) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::Running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs. An ended child can be collected
    // only once, so the result is stored.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

bool GameProcess::WaitForExit(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Running is also false for a program that never started; ended_ keeps that case from counting
    // as an exit.
    return ended_;
}

std::string GameProcess::ErrorOutput() const {
    std::ifstream in(logPrefix_ + ".err");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

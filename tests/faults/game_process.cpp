/*
 * Starts child programs with posix_spawn and follows them by polling, without threads or signal
 * handlers. RunToEnd simply blocks until its child is done, while a GameProcess keeps the child's
 * pid and the read end of a pipe. Running() is where a GameProcess collects the wait status, and
 * waiting, signalling and destruction all go through it. Status() and Ending() therefore know of
 * an end only after Running() or one of the waits has seen it.
 */
#include "game_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers lead into the given strings, so that vector must stay alive and unchanged until the
// spawn call returns. The closing null is how the spawn functions find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool WaitUntil(double seconds, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Asked before the clock is read, so the condition is tried at least once even with zero
        // seconds, and once more after the last sleep.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int RunToEnd(const std::vector<std::string>& argv,
             const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        environment.emplace_back(*e);
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<std::string> args = argv;
    std::vector<char*> a = Pointers(args);
    std::vector<char*> env = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is discarded; standard error still goes where the caller's goes.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would stay uncollected and
    // status would still be 0, read as success.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

GameProcess::GameProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child, except for the copies that dup2 makes
    // as 1 and 2, which do not inherit the flag. On failure pid_ stays -1 and Started() is false.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment;
    std::vector<char*> a = Pointers(args);
    std::vector<char*> e = Pointers(env);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go, or the pipe would never report end of file.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    pipe_ = fds[0];
    // Without O_NONBLOCK, ReadPipe() would hang on a program that is running but silent.
    fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);
}

GameProcess::~GameProcess() {
    if (Running()) {
        kill(pid_, SIGKILL);
        // Waiting after the kill collects the child, so no zombie is left behind.
        WaitForExit(10);
    }
    if (pipe_ >= 0) close(pipe_);
}

void GameProcess::ReadPipe() {
    if (pipe_ < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipe_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Reached at end of file and when the pipe is empty for now (EAGAIN); a later call picks
        // up whatever has come since.
        break;
    }
}

bool GameProcess::Running() {
    // Once collected, the pid may be given to another process, so it must not be waited for or
    // signalled again.
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        ended_ = true;
        status_ = status;
        ReadPipe();
    }
    return !ended_;
}

const std::string& GameProcess::Output() {
    ReadPipe();
    return output_;
}

bool GameProcess::WaitForOutput(const std::string& text, double seconds) {
    bool seen = false;
    WaitUntil(seconds, [&] {
        // Once the program has ended nothing more will come.
        const bool running = Running();
        // Read after Running(): the other way round, a program that wrote the text and ended
        // between the two calls would be reported as never having written it.
        seen = Output().find(text) != std::string::npos;
        return seen || !running;
    });
    return seen;
}

bool GameProcess::WaitForExit(double seconds) {
    return WaitUntil(seconds, [&] { return !Running(); });
}

std::string GameProcess::Ending() const {
    if (!ended_) return "still running";
    if (WIFSIGNALED(status_)) return "killed by signal " + std::to_string(WTERMSIG(status_));
    return "exit code " + std::to_string(WEXITSTATUS(status_));
}

void GameProcess::Signal(int signal) {
    if (Running()) kill(pid_, signal);
}

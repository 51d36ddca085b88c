/*
 * Runs a test body in a forked child that first enters a mount namespace of its own, and brings
 * the answer back through a pipe. The first byte says whether the namespace could be had, the rest
 * is the body's text. The parent reads to the end, reaps the child and turns a crash into a
 * failure text.
 */
#include "support/own_mounts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A partial write counts as failure, since the kernel wants an id map in a single write.
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return written;
}

// The calling process in a mount namespace of its own whose mounts do not spread back.
bool EnterOwnMountNamespace() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return false;
    } else {
        // The ids are read before unshare; in a new user namespace without a map they would show
        // as the overflow id.
        const std::string uid = std::to_string(geteuid());
        const std::string gid = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // Without privileges the kernel accepts gid_map only after setgroups has been denied.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
            !WriteProcFile("/proc/self/gid_map", gid + " " + gid + " 1"))
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Marks what the child sends first: whether it could mount at all.
constexpr char NoNamespace = 'n';
constexpr char Ran = 'r';

} // namespace

std::optional<std::string> RunWithOwnMounts(const std::function<std::string()>& body) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe: " + std::string(std::strerror(errno));
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const bool entered = EnterOwnMountNamespace();
        std::string message(1, entered ? Ran : NoNamespace);
        if (entered) message += body();
        (void)!write(ends[1], message.data(), message.size());
        // _exit does not flush stdio, and it skips the exit handlers and static destructors
        // inherited from the parent.
        std::fflush(nullptr);
        _exit(0);
    }
    // While the parent held this end open, read would never report the end.
    close(ends[1]);
    std::string message;
    char piece[512];
    for (ssize_t got; (got = read(ends[0], piece, sizeof piece)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        message.append(piece, std::size_t(got));
    }
    close(ends[0]);
    int status = 0;
    // Reaping comes after reading, so a message larger than the pipe's buffer cannot leave both
    // sides waiting.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.empty())
        return "the child with its own mounts died (status " + std::to_string(status) + ")";
    if (message[0] == NoNamespace) return std::nullopt;
    return message.substr(1);
}

std::string MountTmpfs(const std::string& at, int64_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0) return "";
    return "cannot mount a tmpfs at " + at + ": " + std::strerror(errno);
}

std::string BindMount(const std::string& from, const std::string& at) {
    if (mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0) return "";
    return "cannot bind " + from + " at " + at + ": " + std::strerror(errno);
}

#include "resources/tree_cleanup.h"

#include "resources/stale_trees.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <memory>
#include <pthread.h>
#include <stdexcept>
#include <unistd.h>

namespace {

struct ListedPath {
    std::string Path;
    bool Folder = false;
};

constexpr std::array<int, 4> CleanupSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

struct CleanupList {
    std::unique_ptr<ListedPath[]> Storage;
    std::size_t Capacity = 0;
    // What the handler reads: a path is counted only once it is fully written.
    std::atomic<ListedPath*> Paths{nullptr};
    std::atomic<std::size_t> Count{0};
    // The guarded file outside the tree, read by the handler once Guarded is set.
    std::string GuardedPath;
    std::atomic<bool> Guarded{false};
    // The list and the guarded file each hold the handlers while they are there.
    int HandlerUsers = 0;
    pthread_t Owner{};
    // Which signals have our handler; the others were ignored when the list began and stay so.
    std::array<bool, CleanupSignals.size()> Installed{};
    std::array<struct sigaction, CleanupSignals.size()> Previous{};
};

CleanupList List;

// Async-signal-safe: only atomic loads, unlink and rmdir.
void RemoveListedPaths() {
    if (List.Guarded.load(std::memory_order_acquire)) unlink(List.GuardedPath.c_str());
    ListedPath* paths = List.Paths.load(std::memory_order_acquire);
    if (paths == nullptr) return;
    for (std::size_t i = List.Count.load(std::memory_order_acquire); i-- > 0;) {
        const char* path = paths[i].Path.c_str();
        if (paths[i].Folder)
            rmdir(path);
        else
            unlink(path);
    }
}

extern "C" void RemoveTreeOnSignal(int signal) {
    // On any other thread the removal would run beside the thread still making paths, which
    // could make one after its folder was removed, or between mkdtemp and the listing.
    if (!pthread_equal(pthread_self(), List.Owner)) {
        const int saved = errno;
        pthread_kill(List.Owner, signal);
        errno = saved;
        return;
    }
    RemoveListedPaths();
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    // Held until this handler returns, then it ends the program with the default action.
    raise(signal);
}

sigset_t CleanupSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : CleanupSignals)
        sigaddset(&set, signal);
    return set;
}

void InstallHandlers() {
    if (List.HandlerUsers++ > 0) return;
    List.Owner = pthread_self();
    struct sigaction action = {};
    action.sa_handler = RemoveTreeOnSignal;
    action.sa_mask = CleanupSignalSet();
    for (std::size_t i = 0; i < CleanupSignals.size(); ++i) {
        // A signal the parent set to be ignored (nohup, a background job) is not ours to take.
        sigaction(CleanupSignals[i], nullptr, &List.Previous[i]);
        if (List.Previous[i].sa_handler == SIG_IGN) continue;
        sigaction(CleanupSignals[i], &action, nullptr);
        List.Installed[i] = true;
    }
}

void RestoreHandlers() {
    if (List.HandlerUsers == 0 || --List.HandlerUsers > 0) return;
    for (std::size_t i = 0; i < CleanupSignals.size(); ++i) {
        if (!List.Installed[i]) continue;
        sigaction(CleanupSignals[i], &List.Previous[i], nullptr);
        List.Installed[i] = false;
    }
}

} // namespace

void BeginTreeCleanup(std::size_t capacity) {
    EndTreeCleanup();
    List.Storage = std::make_unique<ListedPath[]>(capacity);
    List.Capacity = capacity;
    List.Count.store(0, std::memory_order_release);
    List.Paths.store(List.Storage.get(), std::memory_order_release);
    InstallHandlers();
}

std::string MakeListedTempFolder(const std::string& parent) {
    if (List.Count.load(std::memory_order_relaxed) >= List.Capacity)
        throw std::length_error("resource tree list is full");
    std::string path = parent + "/hearts-" + OwnerMark() + "-XXXXXX";
    const CleanupSignalsHeld held;
    const bool made = mkdtemp(path.data()) != nullptr;
    if (made) ListTreePath(path, true);
    return made ? path : std::string();
}

void ListTreePath(const std::string& path, bool folder) {
    const std::size_t count = List.Count.load(std::memory_order_relaxed);
    if (count >= List.Capacity) throw std::length_error("resource tree list is full");
    List.Storage[count].Path = path;
    List.Storage[count].Folder = folder;
    List.Count.store(count + 1, std::memory_order_release);
}

void EndTreeCleanup() {
    if (List.Storage == nullptr) return;
    List.Paths.store(nullptr, std::memory_order_release);
    List.Count.store(0, std::memory_order_release);
    List.Storage.reset();
    List.Capacity = 0;
    RestoreHandlers();
}

CleanupSignalsHeld::CleanupSignalsHeld() {
    const sigset_t held = CleanupSignalSet();
    pthread_sigmask(SIG_BLOCK, &held, &before_);
}

CleanupSignalsHeld::~CleanupSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void GuardFileOnSignal(const std::string& path) {
    if (List.Guarded.load(std::memory_order_relaxed))
        throw std::logic_error("a file is guarded already");
    List.GuardedPath = path;
    List.Guarded.store(true, std::memory_order_release);
    InstallHandlers();
}

void ReleaseGuardedFile() {
    if (!List.Guarded.load(std::memory_order_relaxed)) return;
    List.Guarded.store(false, std::memory_order_release);
    RestoreHandlers();
}

#pragma once
// Mounts for a test, made in a child process with a mount namespace of its own: whatever the
// test mounts vanishes with the child, even when it crashes, and the machine's mounts are never
// touched. Root gets the namespace directly; anyone else through a user namespace where that is
// allowed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Runs `body` in such a child. nullopt when no mount namespace can be had here (the test is
// then to be skipped); otherwise what `body` returned: "" when all was well, else what failed.
std::optional<std::string> RunWithOwnMounts(const std::function<std::string()>& body);

// For `body`: a tmpfs of `bytes` at the folder `at`, or `from` bound at the folder `at`.
// "" when mounted, else why not.
std::string MountTmpfs(const std::string& at, int64_t bytes);
std::string BindMount(const std::string& from, const std::string& at);

#pragma once
// A start that was killed (SIGKILL, a crash, a power cut of the X session) cannot remove its
// resource tree, so the next start does. Each tree's name says who owns it: the process id, its
// start time since boot, and its pid namespace, so that a recycled process id or a process of
// another container sharing the folder is never taken for the owner, nor its tree for a stale one.

#include <string>
#include <string_view>

// This process's mark, as it goes into its tree's name: "<pid>.<start time>.<pid namespace>".
std::string OwnerMark();

// The mark in a tree's folder name "hearts-<mark>-XXXXXX", or "" when the name is no such tree's.
std::string_view OwnerMarkOfTree(std::string_view folderName);

// Whether the owner named by `mark` is gone: no process of that id with that start time runs in
// this pid namespace. A mark from another namespace, or one that cannot be read, is never gone.
bool OwnerIsGone(std::string_view mark);

// Removes every folder directly in `parent` that is a tree of this user (checked with lstat, so
// never through a link) whose owner is gone. Anything else there is left alone, and so is
// anything on another mount than `parent` (another file system, or a bind mount of the same
// one): a mount inside a tree is neither entered nor removed.
void RemoveStaleTrees(const std::string& parent);

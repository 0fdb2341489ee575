#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

// The exit code of RunOnSmallFileSystem's child when it could not mount the file system: the
// tests run without the right to mount (not as root, or in a container that forbids it).
inline constexpr int kCannotMountSmallFileSystem = 251;

// Runs work in a forked child that sees a file system of its own, bytes large and empty, at
// folder (an existing folder): a memory file system mounted in a mount namespace of the child's,
// so that no other process sees it and it goes with the child. Writing more than it holds fails
// as a full disk does (ENOSPC). Answers the child's exit code, work's answer (0 to 250); -1 when
// the child did not exit normally.
int RunOnSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes, const std::function<int()>& work);

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// Names of the temporary files that saving makes beside a target, and their clean-up. A save
// that cannot write its new file unnamed (or that is killed between naming it and renaming it
// over the target) leaves a file named ".<target name>.tvelquin-<process id>.tmp"; the process
// id tells whether the process that made it still runs.

// ".<leaf>.tvelquin-<pid>.tmp".
std::string TemporaryNameFor(std::string_view leaf, pid_t pid);

// The process id in entry when entry is exactly a temporary name for leaf (decimal digits
// without a leading zero, a positive pid_t); nothing otherwise.
std::optional<pid_t> TemporaryOwner(std::string_view entry, std::string_view leaf);

// Removes from folder the temporary files for leaf whose processes no longer run (kill(pid, 0)
// answers ESRCH), and those of this process: the caller holds the process's save lock, so no
// save of this process is under way and such a file was left by an earlier process with the
// same id. Files of running processes, and every other file, stay. Errors are ignored: this
// is tidying, not a part of the save. Cost: one pass over the folder's entries.
void RemoveLeftovers(const std::string& folder, std::string_view leaf);

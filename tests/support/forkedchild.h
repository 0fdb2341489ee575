#pragma once

#include <functional>

// Runs work in a forked child and answers the child's exit code, work's answer (0 to 255); -1
// when the child could not be made or did not exit normally. What work changes in its process
// (user, limits, mounts) ends with the child.
int RunForked(const std::function<int()>& work);

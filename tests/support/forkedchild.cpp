/*
 * Forks, runs the work in the child and turns the child's exit status into the result.
 */
#include "tests/support/forkedchild.h"

#include <sys/wait.h>
#include <unistd.h>

int RunForked(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    // _exit skips exit handlers and stdio flushing, so the child neither runs the parent's cleanup
    // nor writes its buffered output twice.
    if (child == 0) {
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    // Only the low 8 bits survive: an answer of 256 would read as 0.
    return WEXITSTATUS(status);
}

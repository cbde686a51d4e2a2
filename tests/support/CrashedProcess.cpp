/*
 * Runs work only in a forked child that ends by _exit, then waits for it; if the fork fails,
 * nothing runs.
 */
#include "tests/support/CrashedProcess.h"

#include <sys/wait.h>
#include <unistd.h>

void InCrashedProcess(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    if (child > 0)
        waitpid(child, nullptr, 0);
}

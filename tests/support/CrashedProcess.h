#pragma once

#include <functional>

// Runs work in a child process that then ends at once, as a crash or a kill would end it: no
// destructor runs, so whatever it locked stays locked by a process that no longer exists.
void InCrashedProcess(const std::function<void()>& work);

#pragma once

#include <chrono>
#include <set>
#include <string>
#include <sys/types.h>

namespace velkor::test
{

// How often the process's threads have been switched out so far (voluntarily, to sleep or wait, or
// not), all of them together: each time one woke and went to sleep again counts.
long contextSwitches (pid_t pid);

// How often they were switched out while this thread slept for the given time.
long contextSwitchesDuring (pid_t pid, std::chrono::milliseconds period);

// The same of its main thread alone, the one that runs the message loop.
long mainThreadContextSwitchesDuring (pid_t pid, std::chrono::milliseconds period);

// The most a program at rest is switched out in the given time: twice a second, all threads
// together, as its event loop wakes to look round. A program that paints or handles input wakes far
// more; one whose framework repaints on a free-running timer, some 500 times a second.
long mostContextSwitchesAtRest (std::chrono::milliseconds period);

// The names of the process's threads now, one for each.
std::multiset<std::string> threadNames (pid_t pid);

// Whether the program stayed at rest while this thread slept for the given time.
bool atRestDuring (pid_t pid, std::chrono::milliseconds period);

} // namespace velkor::test

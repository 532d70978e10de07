#pragma once

// The bound on a close request made by a signal (SIGTERM, SIGHUP, SIGINT), and on the start's wait
// for the display. A close request is taken on the message thread; anything stuck there (the start
// waiting on a server that never answers, a paint or a window's destruction waiting on a frozen X
// server) would leave `kill`, Ctrl+C or a session manager waiting for SIGKILL. So, from the first
// such signal, whether the shutdown has begun or not:
// - 2 s later the process is gone, its shutdown line written (it needs no X), with the status the
//   shutdown was ending with (0 before it began);
// - another one, a second or more after the first, ends it so at once. Signals closer together are
//   one request: the kernel merges a signal sent while the same one is still pending, so two sent
//   at once arrive as one or as two, and must mean the same;
// - should even that not end it (the log's disk hung), 3 s after the first the signal's default
//   action does (a shell sees status 128 + the signal).
//
// A thread of its own ("end in time") waits for the signals' word (a semaphore, which a handler
// may post) or the next bound, and ends the process; it sleeps until then, and takes no signal. The
// last resort is alarm()'s: a handler may set it, the kernel keeps it, and SIGALRM is this file's
// alone (nothing else in Velkor or the framework sets an alarm). POSIX only: elsewhere no signal
// asks Velkor to close.

// Installs the alarm's handler and starts the thread, which writes the shutdown line with the
// function given when the shutdown has not. Once, before any close signal's handler can run.
void installCloseSignalDeadline (void (*writeShutdownLine)());

// Called by a close signal's handler; async-signal-safe.
void closeSignalArrived (int signalNumber) noexcept;

// True for the first caller only: the one who writes the shutdown line, the shutdown or the thread.
bool takeTheShutdownLine() noexcept;

// The shutdown has begun, to end with this status: the bound ends the process with it.
void closeSignalDeadlineShutdownBegins (int status) noexcept;

// A bound on the start (the display's connection, DisplayConnectionWatch): if it is still set the
// given time from now, the thread calls whenPassed, and unless that returns a negative number, ends
// the process with its shutdown line and that status. Cleared, nothing happens.
void closeSignalDeadlineBoundsTheStart (unsigned seconds, int (*whenPassed)()) noexcept;
void closeSignalDeadlineNoLongerBoundsTheStart() noexcept;

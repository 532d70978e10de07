#pragma once

// The bound on a close request made by a signal (SIGTERM, SIGHUP, SIGINT). The request is taken on
// the message thread; anything stuck there (a window's destruction waiting on a frozen X server)
// would leave `kill`, Ctrl+C or a session manager waiting for SIGKILL. So, from the first such
// signal, whether the shutdown has begun or not:
// - 2 s later the process is gone: once the shutdown line is written, with the status the shutdown
//   was ending with; before that, as the signal's default action ends it (a shell sees status
//   128 + the signal);
// - another one, a second or more after the first, ends it so at once. Signals closer together are
//   one request: the kernel merges a signal sent while the same one is still pending, so two sent
//   at once arrive as one or as two, and must mean the same.
// While the start waits on the display (DisplayConnectionWatch), a close signal ends that wait at
// once, and the alarm is the watch's clock until one comes.
//
// The deadline is alarm()'s: a signal handler may set it, the kernel keeps it (no thread waits for
// it), and SIGALRM is this file's alone (nothing else in Velkor or the framework sets an alarm).
// POSIX only: elsewhere no signal asks Velkor to close.

// Installs the handler that ends the process at the deadline. Once, before any close signal's
// handler can run.
void installCloseSignalDeadline();

// Called by a close signal's handler; async-signal-safe. Sets the deadline on the first signal, and
// ends the process on a later one.
void closeSignalArrived (int signalNumber) noexcept;

// Whether a close signal has come; async-signal-safe.
bool closeSignalCame() noexcept;

// The shutdown line is written, and the run is ending with this status: from now on the deadline
// ends the process with it.
void closeSignalDeadlineShutdownLogged (int status) noexcept;

// The display connection's watch takes the alarm for its bound, until a close signal needs it, and
// gives it back (a close signal's deadline set meanwhile stays set).
void closeSignalDeadlineWatchesTheStart (unsigned boundInSeconds) noexcept;
void closeSignalDeadlineNoLongerWatchesTheStart() noexcept;

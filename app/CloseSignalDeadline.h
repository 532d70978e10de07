#pragma once

// The bound on a close request made by a signal (SIGTERM, SIGHUP, SIGINT). The request is taken on
// the message thread; a start that waits on an X server that never answers, or anything else stuck
// there, would leave `kill`, Ctrl+C or a session manager waiting for SIGKILL. So:
// - if the shutdown has not begun 3 s after the first such signal, the process ends as that
//   signal's default action ends it (a shell sees status 128 + the signal);
// - another one, a second or more after the first, ends it so at once. Signals closer together are
//   one request: the kernel merges a signal sent while the same one is still pending, so two sent
//   at once arrive as one or as two, and must mean the same;
// - once the shutdown has begun, neither happens: its line and its status are on their way.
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

// The shutdown has begun: from now on no signal ends the process before it ends itself.
void closeSignalDeadlineNoLongerNeeded() noexcept;

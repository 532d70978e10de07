#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace velkor::test
{

// How a program was traced for readOrderOfWrites: strace's arguments before the program's command
// line. Each system call carries its time to the microsecond, each descriptor what it names (a file's
// path), and every byte written is kept, so that X requests can be read back from it.
std::vector<std::string> straceCommandLine (const std::filesystem::path& traceFile,
                                            const std::vector<std::string>& program);

// What a traced run did that a user can tell apart, in the order it did it:
//   "startup.log", "stability.log", "shutdown.log"  one write to that log file (in a folder Velkor)
//   "map"                                          the first request to map the window
//   "gone"                                         the window's first unmap or destroy request after
//                                                  that, or else the end of the connection that made it
// The X requests are read from the bytes sent on each connection to an X server's socket.
std::vector<std::string> readOrderOfWrites (const std::filesystem::path& traceFile, ::Window window);

// The windows a traced run asked X servers to make that can be shown (all but InputOnly ones), in
// the order it asked: read from the same trace as readOrderOfWrites.
std::vector<::Window> readWindowsMadeForShowing (const std::filesystem::path& traceFile);

// strace's arguments before the program's command line for readOpenedFiles: every file opened.
std::vector<std::string> straceOpensCommandLine (const std::filesystem::path& traceFile,
                                                 const std::vector<std::string>& program);

// Which threads' opens readOpenedFiles reads: all of them, or only those of the program's first
// thread (the one that started it: the framework's message thread).
enum class OpenedBy
{
    anyThread,
    firstThread
};

// The files a traced run opened (open or openat that succeeded), each once, in the order first opened.
std::vector<std::filesystem::path> readOpenedFiles (const std::filesystem::path& traceFile,
                                                    OpenedBy openedBy = OpenedBy::anyThread);

// strace's arguments before the program's command line for readStartedPrograms and readOpenedFiles:
// every program started and every file opened. Every traced process's exit (the program's and those
// of the processes it starts) is held back for holdEachExit, as a busy machine can hold a short-lived
// child, so that whatever the child's other threads still do before it ends gets done.
std::vector<std::string> straceStartsCommandLine (const std::filesystem::path& traceFile,
                                                  const std::vector<std::string>& program,
                                                  std::chrono::milliseconds holdEachExit);

// The programs a traced run started (execve that succeeded), in order, the program itself first.
std::vector<std::string> readStartedPrograms (const std::filesystem::path& traceFile);

// The threads the trace names that have not ended (of the program, or of processes it started).
std::vector<int> threadsStillRunning (const std::filesystem::path& traceFile);

// True once every thread the trace names has ended, those of processes the program started too (a
// server that outlives it, say), so that nothing traced still runs.
bool traceHasEnded (const std::filesystem::path& traceFile);

} // namespace velkor::test

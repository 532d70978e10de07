/*
 * Builds the strace command lines for the end-to-end tests and reads the traces back as answers:
 * which log writes and window events came in which order, which windows, files and programs there
 * were, and which threads still run. For the X questions, readCalls joins and sorts the calls that
 * parseCall reads from the lines, and followXTraffic replays them, cutting the bytes of each X
 * connection into requests for its caller's handlers. The readers of opens and starts go through
 * the lines themselves, in file order. A reader finds only what its trace was told to record, so
 * it needs the command line made for it.
 */
#include "SystemCallTrace.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace velkor::test
{

// The readers rest on these options: -ttt gives the time parseCall expects after the thread, -yy
// the log paths that logFileWritten matches, and -s a limit of 4 MiB a string. With strace's short
// default limit a long write would be cut, and every later X request on that connection would be
// read from the wrong place.
std::vector<std::string> straceCommandLine (const std::filesystem::path& traceFile,
                                            const std::vector<std::string>& program)
{
    // -D keeps the program the test's own child (its process id is the one its window names).
    std::vector<std::string> all { "/usr/bin/strace",
                                   "-D",
                                   "-f",
                                   "--seccomp-bpf",
                                   "-ttt",
                                   "-yy",
                                   "-x",
                                   "-s",
                                   "4194304",
                                   "-e",
                                   "trace=connect,write,writev,pwrite64,sendmsg,close",
                                   "-o",
                                   traceFile.string(),
                                   "--" };
    all.insert (all.end(), program.begin(), program.end());
    return all;
}

std::vector<std::string> straceOpensCommandLine (const std::filesystem::path& traceFile,
                                                 const std::vector<std::string>& program)
{
    // No -yy or -s here: readOpenedFiles needs only the path and the result, and strace prints
    // paths in full whatever the string limit.
    std::vector<std::string> all {
        "/usr/bin/strace",  "-D", "-f", "--seccomp-bpf", "-ttt", "-e", "trace=open,openat", "-o",
        traceFile.string(), "--"
    };
    all.insert (all.end(), program.begin(), program.end());
    return all;
}

std::vector<std::string> straceStartsCommandLine (const std::filesystem::path& traceFile,
                                                  const std::vector<std::string>& program,
                                                  std::chrono::milliseconds holdEachExit)
{
    // The injected delay is counted in microseconds, so 250 ms becomes 250000. A hold of zero or
    // less is raised to 1 below, which keeps the delay positive.
    const auto hold = std::chrono::duration_cast<std::chrono::microseconds> (holdEachExit).count();
    std::vector<std::string> all { "/usr/bin/strace",
                                   "-D",
                                   "-f",
                                   "-ttt",
                                   "-e",
                                   "trace=execve,open,openat,exit_group",
                                   "-e",
                                   "inject=exit_group:delay_enter=" + std::to_string (std::max<long long> (hold, 1)),
                                   "-o",
                                   traceFile.string(),
                                   "--" };
    all.insert (all.end(), program.begin(), program.end());
    return all;
}

namespace
{
    // One line of strace's output, as far as the order of writes needs it.
    struct Call
    {
        int thread = 0;
        double time = 0;
        std::string name; // the call, or for "<... name resumed>" its name
        bool resumed = false, unfinished = false;
        // Stays -1 when the first argument is not a number (a path, AT_FDCWD) and on a resumed
        // line, which does not repeat the arguments.
        int descriptor = -1;
        std::string names; // what the descriptor names (-yy)
        // Several strings are joined without a gap: a writev of "ab" and "cd" gives "abcd", the
        // order in which the bytes went out.
        std::string bytes; // the strings among the arguments (data, a socket's path), unescaped
        // Empty when the line has no number after " = ": an unfinished call, or one whose result
        // strace prints as "?".
        std::optional<long> result;
    };

    // Reads a C-escaped string starting after its opening quote; returns the position after its end.
    size_t readQuoted (const std::string& line, size_t at, std::string& out)
    {
        // Only an unescaped quote ends the string, since the escape branches below step over the
        // character after a backslash.
        for (; at < line.size() && line[at] != '"'; ++at)
        {
            if (line[at] != '\\' || at + 1 >= line.size())
            {
                out.push_back (line[at]);
                continue;
            }

            const auto escaped = line[++at];

            if (escaped == 'x' && at + 2 < line.size())
            {
                // Moves on to the second hex digit only; the loop's own increment then leaves it.
                // The octal branch does the same with its last digit.
                out.push_back (static_cast<char> (std::stoi (line.substr (at + 1, 2), nullptr, 16)));
                at += 2;
            }
            else if (escaped >= '0' && escaped <= '7')
            {
                // An octal escape has one to three digits: for \101 this counts 3, adds 'A' and
                // moves on by 2, while \0 before a letter takes one digit.
                auto digits = 1;
                while (digits < 3 && at + digits < line.size() && line[at + digits] >= '0' && line[at + digits] <= '7')
                    ++digits;
                out.push_back (
                    static_cast<char> (std::stoi (line.substr (at, static_cast<size_t> (digits)), nullptr, 8)));
                at += static_cast<size_t> (digits - 1);
            }
            else
            {
                static const std::map<char, char> simple { { 'n', '\n' }, { 't', '\t' }, { 'r', '\r' }, { 'v', '\v' },
                                                           { 'f', '\f' }, { '"', '"' },  { '\\', '\\' } };
                const auto found = simple.find (escaped);
                // A character that is not in the table stands for itself.
                out.push_back (found != simple.end() ? found->second : escaped);
            }
        }

        // If the line ends before a closing quote, this is one past the line's size, so callers
        // must compare it with the size before they index.
        return at + 1;
    }

    std::optional<Call> parseCall (const std::string& line)
    {
        // Takes a line such as: 1234 1700000000.123456 write(5</tmp/a>, "hi", 2) = 2. Gives
        // nothing for a line that does not start with a thread and a time, or that holds no call,
        // such as "+++ exited with 0 +++".
        Call call;
        size_t at = 0;
        const auto readNumber = [&] (auto& value)
        {
            // When there is no number, from_chars returns its start, so the position and the value
            // both stay as they were. The descriptor below relies on that.
            const auto [end, error] = std::from_chars (line.data() + at, line.data() + line.size(), value);
            at = static_cast<size_t> (end - line.data());
            return error == std::errc();
        };

        if (! readNumber (call.thread))
            return {};

        // strace can pad the thread number with several spaces, and from_chars does not skip them.
        while (at < line.size() && line[at] == ' ')
            ++at;

        if (! readNumber (call.time))
            return {};

        ++at;

        if (line.compare (at, 5, "<... ") == 0)
        {
            // A resumed line gives only the name and the result; the descriptor and what it names
            // were on the line that was cut off, which readCalls keeps.
            call.resumed = true;
            at += 5;
            const auto end = line.find (' ', at);
            call.name = line.substr (at, end - at);
            at = end;
        }
        else
        {
            const auto open = line.find ('(', at);

            if (open == std::string::npos)
                return {};

            call.name = line.substr (at, open - at);
            at = open + 1;
            // The outcome is ignored on purpose: a call whose first argument is no number keeps
            // descriptor -1 and is still a call.
            readNumber (call.descriptor);

            // "<path>" or "<UNIX-STREAM:[1->2]>": a '>' inside brackets does not end it.
            if (at < line.size() && line[at] == '<')
            {
                auto depth = 0;

                for (++at; at < line.size() && (line[at] != '>' || depth > 0); ++at)
                {
                    // In <UNIX-STREAM:[1->2]> the '>' of the arrow comes at depth 1 and is kept;
                    // the one after ']' comes at depth 0 and ends the name.
                    depth += line[at] == '[' ? 1 : line[at] == ']' ? -1 : 0;
                    call.names.push_back (line[at]);
                }
            }
        }

        // The strings among the arguments, and the result after the last " = " outside them.
        std::optional<size_t> equals;

        for (; at < line.size(); ++at)
        {
            // Strings are stepped over whole, so a " = " in written data is not taken for the
            // result. The -1 puts the position on the closing quote, which the loop's increment
            // then passes.
            if (line[at] == '"')
                at = readQuoted (line, at + 1, call.bytes) - 1;
            else if (line.compare (at, 3, " = ") == 0)
                equals = at + 3;
        }

        call.unfinished = line.find ("<unfinished ...>") != std::string::npos;

        if (equals)
        {
            long result = 0;
            at = *equals;

            // Reads the leading number only: "-1 ENOENT (No such file or directory)" gives -1.
            if (readNumber (result))
                call.result = result;
        }

        return call;
    }

    // Request codes of the core X protocol, found in a request's first byte.
    constexpr unsigned createWindow = 1, destroyWindow = 4, mapWindow = 8, unmapWindow = 10;
    constexpr unsigned inputOnly = 2; // a CreateWindow's class

    // The requests on one connection to an X server, read from the bytes the program sent on it.
    class XRequestStream
    {
    public:
        struct Request
        {
            // The window is whatever stands in bytes 4 to 7, which is a window only for some
            // opcodes, so a handler must check the opcode as well.
            unsigned opcode;
            ::Window window;
            unsigned windowClass = 0; // of a CreateWindow: 2 for InputOnly
        };

        std::vector<Request> add (const std::string& sent)
        {
            // Writes need not end where requests do, so an incomplete rest waits here for the next
            // call: an 8-byte request sent as 5 and then 3 bytes is returned by the second add.
            pending += sent;
            std::vector<Request> requests;

            for (;;)
            {
                if (! setupSent)
                {
                    // Byte order, pad, version (4 bytes), the lengths of the authorisation's name and data.
                    if (pending.size() < 12)
                        break;

                    // A name of 18 bytes and data of 16 make 12 + 20 + 16 = 48 bytes. Were this
                    // message not removed whole, the first request would be read from the middle
                    // of it.
                    const auto length = 12 + padded (read16 (6)) + padded (read16 (8));

                    if (pending.size() < length)
                        break;

                    pending.erase (0, length);
                    setupSent = true;
                    continue;
                }

                // Eight bytes cover the header and the 32-bit field after it, which is read below
                // for every request.
                if (pending.size() < 8)
                    break;

                // The length in 4-byte units; 0 for a big request, whose length follows.
                auto length = size_t { read16 (2) } * 4;

                if (length == 0)
                    length = size_t { read32 (4) } * 4;

                // A length of 0 in both places must stop the loop: erasing nothing would repeat it
                // for ever.
                if (length < 4 || pending.size() < length)
                    break;

                const auto opcode = unsigned { static_cast<unsigned char> (pending[0]) };
                // The class is at bytes 22 and 23 of a CreateWindow, hence the check for 24 bytes;
                // other requests get 0.
                requests.push_back ({ opcode, read32 (4), opcode == createWindow && length >= 24 ? read16 (22) : 0u });
                pending.erase (0, length);
            }

            return requests;
        }

    private:
        // Velkor's X clients talk in the machine's byte order, little-endian on every target here.
        unsigned read16 (size_t at) const { return byte (at) | byte (at + 1) << 8; }
        unsigned read32 (size_t at) const { return read16 (at) | read16 (at + 2) << 16; }
        // Through unsigned char, as a plain char from 0x80 up can be negative and would spoil the
        // bits that read16 joins.
        unsigned byte (size_t at) const { return static_cast<unsigned char> (pending[at]); }
        // Rounds up to a multiple of 4: 18 becomes 20, 16 stays 16.
        static size_t padded (size_t length) { return (length + 3) / 4 * 4; }

        std::string pending;
        bool setupSent = false;
    };

    std::string logFileWritten (const std::string& path)
    {
        // Matches the end of the path, so the home folder may be anywhere; the slash before Velkor
        // keeps out folders whose names merely end that way.
        for (const auto* name : { "startup.log", "stability.log", "shutdown.log" })
            if (path.ends_with (std::string ("/Velkor/") + name))
                return name;

        return {};
    }

    // The traced calls that ended, each with its result, in the order they were made.
    std::vector<Call> readCalls (const std::filesystem::path& traceFile)
    {
        std::vector<Call> calls;
        // One entry a thread is enough, because a thread is in one system call at a time.
        std::map<int, Call> unfinished; // by thread
        std::ifstream in (traceFile);

        for (std::string line; std::getline (in, line);)
        {
            auto call = parseCall (line);

            if (! call)
                continue;

            if (call->unfinished)
            {
                unfinished[call->thread] = *call;
            }
            else if (call->resumed)
            {
                if (auto found = unfinished.find (call->thread); found != unfinished.end())
                {
                    // The first half has the arguments and the starting time, so only the result
                    // is taken from the second. A call that never resumes is left out.
                    found->second.result = call->result;
                    calls.push_back (found->second);
                    unfinished.erase (found);
                }
            }
            else
            {
                calls.push_back (*call);
            }
        }

        // An interrupted call was added when it ended. If it began at 10.0 and another thread's
        // call ran whole at 10.1, the list has them the wrong way round until this sort; equal
        // times keep the trace's order.
        std::stable_sort (calls.begin(), calls.end(), [] (const Call& a, const Call& b) { return a.time < b.time; });
        return calls;
    }
} // namespace

namespace
{
    // A connection is known by the thread that made it and its descriptor: the X clients here talk
    // to the server from the thread that connected (the framework's message thread, or each of
    // Wine's threads with a connection of its own), and a child process that closes its copy of
    // the descriptor before it runs another program does not end it.
    using Connection = std::pair<int, int>;

    struct XTrafficHandlers
    {
        std::function<void (const Connection&)> closed = [] (const Connection&) {};
        std::function<void (const Call&)> wrote = [] (const Call&) {};
        // Has no default, unlike the other two: every caller must set it, as calling an empty
        // std::function throws.
        std::function<void (const Connection&, const XRequestStream::Request&)> sent;
    };

    // Follows the calls in order: each X connection's end, each write that sent something (on a
    // connection or not), and each request sent on an X connection.
    void followXTraffic (const std::vector<Call>& calls, const XTrafficHandlers& on)
    {
        std::map<Connection, XRequestStream> xConnections;

        for (const auto& call : calls)
        {
            const Connection connection { call.thread, call.descriptor };

            // The socket's path is among the call's strings. A connect that failed starts no
            // stream.
            if (call.name == "connect" && call.result == 0 && call.bytes.find ("/.X11-unix/X") != std::string::npos)
            {
                // A fresh stream, because a descriptor number can be used again and the new
                // connection begins with its own setup message.
                xConnections[connection] = {};
            }
            else if (call.name == "close" && xConnections.erase (connection) > 0)
            {
                on.closed (connection);
            }
            else if (call.result.value_or (0) > 0 && call.name != "connect" && call.name != "close")
            {
                // Reported before the requests the same call carried, and for log files too, which
                // are not X connections.
                on.wrote (call);

                // Only as many bytes as the result says were sent. If 100 of 300 went out, the
                // program sends the other 200 in a later call, and adding all 300 now would count
                // them twice.
                if (auto stream = xConnections.find (connection); stream != xConnections.end())
                    for (const auto& request :
                         stream->second.add (call.bytes.substr (0, static_cast<size_t> (*call.result))))
                        on.sent (connection, request);
            }
        }
    }
} // namespace

std::vector<std::string> readOrderOfWrites (const std::filesystem::path& traceFile, ::Window window)
{
    std::optional<Connection> windowConnection; // the connection that mapped the window, once it has
    auto gone = false;
    std::vector<std::string> order;

    followXTraffic (readCalls (traceFile),
                    { .closed =
                          [&] (const Connection& connection)
                      {
                          // While no connection has mapped the window the optional is empty and
                          // equals no connection, so earlier closes add nothing.
                          if (connection == windowConnection && ! gone)
                          {
                              order.push_back ("gone");
                              gone = true;
                          }
                      },
                      .wrote =
                          [&] (const Call& call)
                      {
                          // One entry for each write, also after the window has gone: two writes
                          // to one log appear twice.
                          if (const auto log = logFileWritten (call.names); ! log.empty())
                              order.push_back (log);
                      },
                      .sent =
                          [&] (const Connection& connection, const XRequestStream::Request& request)
                      {
                          if (request.window != window || gone)
                              return;

                          // Only the first map counts. An unmap or destroy before it matches
                          // neither branch, and neither does a second map.
                          if (request.opcode == mapWindow && ! windowConnection)
                          {
                              order.push_back ("map");
                              windowConnection = connection;
                          }
                          else if ((request.opcode == unmapWindow || request.opcode == destroyWindow)
                                   && windowConnection)
                          {
                              order.push_back ("gone");
                              gone = true;
                          }
                      } });

    return order;
}

std::vector<::Window> readWindowsMadeForShowing (const std::filesystem::path& traceFile)
{
    std::vector<::Window> made;

    followXTraffic (readCalls (traceFile), { .sent = [&] (const Connection&, const XRequestStream::Request& request)
                                             {
                                                 // Class 0 copies the parent's class and counts as
                                                 // showable; only an explicit InputOnly is left out.
                                                 if (request.opcode == createWindow && request.windowClass != inputOnly)
                                                     made.push_back (request.window);
                                             } });

    return made;
}

std::vector<std::filesystem::path> readOpenedFiles (const std::filesystem::path& traceFile, OpenedBy openedBy)
{
    std::ifstream in (traceFile);
    std::map<int, std::string> unfinished; // by thread: the path of an open that another thread's call interrupted
    std::vector<std::filesystem::path> opened;
    // Tells which paths were already listed, while the vector keeps their order.
    std::set<std::string> seen;
    std::optional<int> firstThread; // the thread of the trace's first line, the program's own

    for (std::string line; std::getline (in, line);)
    {
        const auto call = parseCall (line);

        if (call && ! firstThread)
            firstThread = call->thread;

        // The first thread is set by the time it is compared, as a missing call ends the condition
        // earlier.
        if (! call || (call->name != "open" && call->name != "openat")
            || (openedBy == OpenedBy::firstThread && call->thread != *firstThread))
            continue;

        if (call->unfinished)
        {
            unfinished[call->thread] = call->bytes;
            continue;
        }

        // A resumed line does not repeat the path, so it comes from the same thread's interrupted
        // line.
        const auto path = call->resumed ? unfinished[call->thread] : call->bytes;

        // A failed open does not mark the path as seen, so a file that is opened on a later try is
        // listed at that place.
        if (call->result && *call->result >= 0 && seen.insert (path).second)
            opened.emplace_back (path);
    }

    return opened;
}

std::vector<std::string> readStartedPrograms (const std::filesystem::path& traceFile)
{
    std::ifstream in (traceFile);
    std::map<int, std::string> unfinished; // by thread: the program of an execve that another thread's call interrupted
    std::vector<std::string> started;

    for (std::string line; std::getline (in, line);)
    {
        const auto call = parseCall (line);

        if (! call || call->name != "execve")
            continue;

        std::string program;

        // The call's joined strings will not do here: execve("/bin/ls", ["ls", "-l"]) would give
        // "/bin/lsls-l". The program is read again from the line, 8 being the length of execve("
        // with its quote.
        if (call->resumed)
            program = unfinished[call->thread];
        else if (const auto quote = line.find ("execve(\""); quote != std::string::npos)
            readQuoted (line, quote + 8, program);

        if (call->unfinished)
            unfinished[call->thread] = program;
        else if (call->result == 0)
            started.push_back (program);
    }

    return started;
}

std::vector<int> threadsStillRunning (const std::filesystem::path& traceFile)
{
    std::ifstream in (traceFile);
    std::set<int> running;

    for (std::string line; std::getline (in, line);)
    {
        // Gives 0 for a line that does not start with a number, which the last branch ignores.
        const auto thread = std::atoi (line.c_str());

        // The lines are taken in order, so a thread number that appears again after its end counts
        // as running again.
        if (line.find (" +++ exited with ") != std::string::npos || line.find (" +++ killed by ") != std::string::npos)
            running.erase (thread);
        else if (thread > 0)
            running.insert (thread);
    }

    return { running.begin(), running.end() };
}

bool traceHasEnded (const std::filesystem::path& traceFile)
{
    std::error_code missing;
    const auto size = std::filesystem::file_size (traceFile, missing);
    // An empty file names no thread and would pass for a finished run, though strace may just not
    // have written yet. A file that is not there gives false through the error code instead of an
    // exception.
    return ! missing && size > 0 && threadsStillRunning (traceFile).empty();
}

} // namespace velkor::test

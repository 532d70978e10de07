/*
 * Starts a private session bus from a shell script and runs a Python client against it, exchanging
 * everything through files in one folder. The constructor waits for the script to print the bus
 * address; that address then goes into the environment of each client started here. Some clients
 * run to their end and hand back their output, others stay alive behind a Watch, whose output file
 * is read again at each poll. Failures are not thrown: they leave a message in the shared problem
 * string and an empty result.
 */
#include "AccessibilityDesktop.h"

#include "WaitUntil.h"

#include "support/LogFiles.h"

#include <csignal>
#include <unistd.h>
#include <sstream>

#if ! defined(VELKOR_ATSPI_CLIENT) || ! defined(VELKOR_ACCESSIBILITY_DESKTOP)
# error \
     "VELKOR_ATSPI_CLIENT and VELKOR_ACCESSIBILITY_DESKTOP must name the screen reader's client and the desktop's setup"
#endif

namespace velkor::test
{

namespace
{
    using namespace std::chrono_literals;

    std::vector<std::string> linesOf (const std::filesystem::path& file)
    {
        return splitOn (readBytes (file), '\n');
    }

    // Debian's Python, with the accessibility bindings; not whichever python3 PATH finds first.
    const std::string python = "/usr/bin/python3";
} // namespace

// Follows std::getline: an empty text gives no parts, and a separator at the very end adds no
// empty part, while one in the middle does. With tabs, "a\t\tb" gives "a", "" and "b", but "a\t"
// gives just "a".
std::vector<std::string> splitOn (const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream (text);

    for (std::string part; std::getline (stream, part, separator);)
        parts.push_back (part);

    return parts;
}

AccessibilityDesktop::AccessibilityDesktop (const std::filesystem::path& folderToUse, const XvfbSession& session,
                                            const std::filesystem::path& home)
    : folder (folderToUse),
      runtime (folderToUse / "runtime")
{
    // The desktop's own setup, which the start-up benchmark uses too; it makes the runtime folder,
    // where the launcher keeps its socket. The home folder is the test's.
    desktop = minimalEnvironment();
    desktop["HOME"] = home.string();
    desktop["DISPLAY"] = session.displayName();
    desktop["XDG_RUNTIME_DIR"] = runtime.string();

    // The folder must exist before the script starts, as both its output and its errors are
    // written there.
    std::filesystem::create_directories (folder);
    const auto addressFile = folder / "session-bus-address";
    bus = std::make_unique<ChildProcess> (
        std::vector<std::string> { "/bin/bash", VELKOR_ACCESSIBILITY_DESKTOP, folder.string() }, desktop,
        (folder / "session-bus-errors").string(), addressFile.string());

    // The wait also ends when the script exits early, so the address has to be looked for once
    // more: only a line in the file means success. Otherwise busAddress stays empty, which is what
    // isReady() tests.
    if (! waitUntil ([&] { return ! linesOf (addressFile).empty() || ! bus->isRunning(); }, 10s)
        || linesOf (addressFile).empty())
        problem = "the session bus did not start: " + readBytes (folder / "session-bus-errors");
    else
        busAddress = linesOf (addressFile).front();
}

// The negative number signals the whole process group. The check for a pid above zero matters,
// since kill with 0 would signal the test's own group.
AccessibilityDesktop::~AccessibilityDesktop()
{
    // The bus's own process group holds the launcher, the accessibility bus and the registry.
    if (bus != nullptr && bus->pid() > 0)
        ::kill (-bus->pid(), SIGTERM);
}

Environment AccessibilityDesktop::programEnvironment() const
{
    return { { "DBUS_SESSION_BUS_ADDRESS", busAddress }, { "XDG_RUNTIME_DIR", runtime.string() } };
}

// Works on a copy of the variables the bus was started with, because the address is known only
// after that start.
Environment AccessibilityDesktop::clientEnvironment() const
{
    auto environment = desktop;
    environment["DBUS_SESSION_BUS_ADDRESS"] = busAddress;
    return environment;
}

std::optional<std::vector<std::string>> AccessibilityDesktop::run (const std::vector<std::string>& command)
{
    // The counter is shared with startClient, so no two clients of this desktop write to the same
    // files.
    const auto name = "client-" + std::to_string (runs++);
    const auto output = folder / (name + ".out"), errors = folder / (name + ".err");
    std::vector<std::string> arguments { python, VELKOR_ATSPI_CLIENT };
    arguments.insert (arguments.end(), command.begin(), command.end());

    ChildProcess client (arguments, clientEnvironment(), errors.string(), output.string());
    const auto status = client.waitForExit (30s);

    // The status is empty when the client outlived its 30 seconds, and an empty optional also
    // differs from 0. So a timeout and a non-zero exit both come here, and the message tells them
    // apart: an exit code of 1 says "failed", no code says "did not end".
    if (status != 0)
    {
        problem = "the client's " + command.front() + (status ? " failed" : " did not end") + ":\n" + readBytes (output)
                  + readBytes (errors);
        return std::nullopt;
    }

    return linesOf (output);
}

// Runs a whole new client at each try. A try that fails counts as not found yet, and leaves its
// reason in failure().
bool AccessibilityDesktop::readerFindsVelkor (std::chrono::seconds timeout)
{
    return waitUntil (
        [&]
        {
            const auto tree = run ({ "tree" });
            return tree && ! tree->empty();
        },
        timeout);
}

AccessibilityDesktop::Watch::Watch (std::unique_ptr<ChildProcess> clientToKeep, std::filesystem::path outputFile)
    : client (std::move (clientToKeep)),
      output (std::move (outputFile))
{
}

std::vector<std::string> AccessibilityDesktop::Watch::lines() const
{
    return linesOf (output);
}

std::optional<std::string>
AccessibilityDesktop::Watch::waitForLine (size_t after, const std::function<bool (const std::string&)>& matches) const
{
    std::optional<std::string> found;
    waitUntil (
        [&]
        {
            // Reads the whole file afresh, as the client may have written more since the last
            // poll. A start beyond the end is cut back to the end: with `after` 5 and 3 lines,
            // nothing is compared yet. The loop does not stop at a match, so the latest matching
            // line wins.
            const auto all = lines();

            for (auto line = all.begin() + static_cast<std::ptrdiff_t> (std::min (after, all.size()));
                 line != all.end(); ++line)
                if (matches (*line))
                    found = *line;

            return found.has_value();
        },
        10s);
    return found;
}

std::unique_ptr<AccessibilityDesktop::Watch> AccessibilityDesktop::watch()
{
    return startClient ({ "watch" });
}

// The command must not be empty, as its first word names the files. The Watch owns the client from
// here on, so returning nullptr gives up the client along with it.
std::unique_ptr<AccessibilityDesktop::Watch> AccessibilityDesktop::startClient (const std::vector<std::string>& command)
{
    const auto name = command.front() + "-" + std::to_string (runs++);
    const auto output = folder / (name + ".out"), errors = folder / (name + ".err");
    std::vector<std::string> arguments { python, VELKOR_ATSPI_CLIENT };
    arguments.insert (arguments.end(), command.begin(), command.end());
    auto client = std::make_unique<ChildProcess> (arguments, clientEnvironment(), errors.string(), output.string());
    auto started = std::make_unique<Watch> (std::move (client), output);

    if (! started->waitForLine (0, [] (const std::string& line) { return line == "ready"; }))
    {
        problem = "the client's " + command.front() + " did not start:\n" + readBytes (output) + readBytes (errors);
        return nullptr;
    }

    return started;
}

std::optional<int> AccessibilityDesktop::processOfTheDesktop (const std::string& commandLinePart) const
{
    if (bus == nullptr)
        return std::nullopt;

    // Of the processes of the desktop's group (zombies have no command line).
    for (const auto& entry : std::filesystem::directory_iterator ("/proc"))
    {
        const auto name = entry.path().filename().string();

        // Entries of /proc whose names are all digits are processes; the rest, such as "meminfo",
        // would make stoi throw.
        if (name.find_first_not_of ("0123456789") != std::string::npos)
            continue;

        const auto pid = std::stoi (name);

        // The group is compared first, which keeps out processes of the same name from another
        // desktop. Arguments in cmdline are separated by zero bytes, so the text has to lie within
        // one argument.
        if (::getpgid (pid) == bus->pid()
            && readBytes (entry.path() / "cmdline").find (commandLinePart) != std::string::npos)
            return pid;
    }

    return std::nullopt;
}

} // namespace velkor::test

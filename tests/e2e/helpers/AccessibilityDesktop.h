#pragma once

#include "XvfbSession.h"

#include "support/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velkor::test
{

// What a desktop session gives a screen reader, for one test: a private session bus, on which the
// first request for the accessibility bus starts at-spi2-core's bus launcher and registry, and a
// screen reader's client (atspi-client.py, through libatspi) on that bus. Everything it started ends
// with it.
class AccessibilityDesktop final
{
public:
    AccessibilityDesktop (const std::filesystem::path& folder, const XvfbSession& session,
                          const std::filesystem::path& home);
    ~AccessibilityDesktop();

    // False when the session bus did not start; why is in failure().
    bool isReady() const { return ! busAddress.empty(); }
    const std::string& failure() const { return problem; }

    // What the program needs to find the session bus, as a desktop session's programs have it.
    Environment programEnvironment() const;

    // Runs the client with one command to its end: its output's lines, or nothing (with the
    // reason in failure()) if it failed or outlived the timeout.
    std::optional<std::vector<std::string>> run (const std::vector<std::string>& command);

    // Waits until a reader finds Velkor's frame on the desktop: Velkor has registered.
    bool readerFindsVelkor (std::chrono::seconds timeout);

    // The client's "watch", which prints the events it receives until it is ended with the object.
    class Watch
    {
    public:
        Watch (std::unique_ptr<ChildProcess> client, std::filesystem::path output);

        std::vector<std::string> lines() const;

        // Waits up to ten seconds for a line after the first `after` lines to match.
        std::optional<std::string> waitForLine (size_t after,
                                                const std::function<bool (const std::string&)>& matches) const;

    private:
        std::unique_ptr<ChildProcess> client;
        std::filesystem::path output;
    };

    // Started once the client has subscribed ("ready"); nothing if it did not.
    std::unique_ptr<Watch> watch();

    // The client with a command that runs until it is ended with the object (flood, walks), once it
    // has said "ready"; nothing if it did not.
    std::unique_ptr<Watch> startClient (const std::vector<std::string>& command);

    // A process the desktop started whose command line holds this text: the accessibility bus's
    // daemon ("at-spi2/accessibility.conf") or the registry ("at-spi2-registryd"), which start on
    // the first request for the bus; nothing before that.
    std::optional<int> processOfTheDesktop (const std::string& commandLinePart) const;

private:
    Environment clientEnvironment() const;

    std::filesystem::path folder, runtime;
    Environment desktop;
    std::unique_ptr<ChildProcess> bus;
    std::string busAddress, problem;
    int runs = 0;
};

// The parts of a text between the separators: a file's lines, a line's tab-separated fields.
std::vector<std::string> splitOn (const std::string& text, char separator);
inline std::vector<std::string> fieldsOf (const std::string& line)
{
    return splitOn (line, '\t');
}

} // namespace velkor::test

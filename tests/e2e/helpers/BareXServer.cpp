#include "BareXServer.h"

#include "WaitUntil.h"

#include "support/LogFiles.h"

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace velkor::test
{

BareXServer::BareXServer (const std::vector<std::string>& options)
{
    // A number of its own on every transport: a server chosen by -displayfd on TCP alone could take
    // the number of another's Unix socket, which a name without a host (":N") reaches first. Xvfb
    // claims the number with its lock file, and writes it out once it is ready.
    const auto numberFile = folder.path() / "display-number";
    auto environment = minimalEnvironment();
    environment["HOME"] = folder.path().string();

    for (int number = firstNumber; number <= lastNumber && displayNumber.empty(); ++number)
    {
        const auto name = std::to_string (number);
        const auto taken = [] (const std::string& path)
        { return std::filesystem::exists (std::filesystem::symlink_status (path)); };

        // Built by appending: GCC 12 warns wrongly of overlapping copies in a chain of + here.
        if (taken (std::string ("/tmp/.X11-unix/X").append (name))
            || taken (std::string ("/tmp/.X").append (name).append ("-lock")))
            continue;

        std::vector<std::string> arguments { "/usr/bin/Xvfb", std::string (":").append (name) };
        arguments.insert (arguments.end(), { "-displayfd", "1", "-audit", "4" });
        arguments.insert (arguments.end(), options.begin(), options.end());
        server = std::make_unique<ChildProcess> (arguments, environment, (folder.path() / "audit").string(),
                                                 numberFile.string());

        if (waitUntil ([&] { return readBytes (numberFile).find ('\n') != std::string::npos || ! server->isRunning(); },
                       std::chrono::seconds (20))
            && server->isRunning())
            displayNumber = name;
    }

    if (displayNumber.empty())
        throw std::runtime_error ("Xvfb did not start");
}

BareXServer::~BareXServer()
{
    thaw(); // a stopped server would not end on SIGTERM until it runs again
}

int BareXServer::connections() const
{
    return static_cast<int> (occurrences (readBytes (folder.path() / "audit"), " connected from "));
}

int BareXServer::disconnections() const
{
    return static_cast<int> (occurrences (readBytes (folder.path() / "audit"), " disconnected"));
}

bool BareXServer::isRunning()
{
    return server->isRunning();
}

void BareXServer::freeze()
{
    server->kill (SIGSTOP);
    frozen = true;
}

void BareXServer::thaw()
{
    if (std::exchange (frozen, false))
        server->kill (SIGCONT);
}

} // namespace velkor::test

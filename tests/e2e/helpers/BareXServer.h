#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace velkor::test
{

// An X server (Xvfb) with the options a test gives and no client of the test's own, so that the
// program under test can be its only client: a kiosk's server that ends with its last client
// (-terminate), one that resets when its last client leaves (no -noreset), one on TCP only. Its
// audit trail tells each connection and disconnection; it can be stopped as a hung server is.
class BareXServer final
{
public:
    explicit BareXServer (const std::vector<std::string>& options);
    ~BareXServer();

    BareXServer (const BareXServer&) = delete;
    BareXServer& operator= (const BareXServer&) = delete;

    // Its number, as in ":N".
    const std::string& number() const noexcept { return displayNumber; }

    // Clients that have connected so far, and that have gone.
    int connections() const;
    int disconnections() const;

    bool isRunning();

    // Stops the server (SIGSTOP): connections are still taken, by the kernel, and nothing answers.
    void freeze();
    void thaw();

private:
    // Numbers no other test's server takes, and whose TCP ports (6000 + N) exist.
    static constexpr int firstNumber = 59100, lastNumber = 59499;

    TempFolder folder;
    std::string displayNumber;
    std::unique_ptr<ChildProcess> server;
    bool frozen = false;
};

} // namespace velkor::test

#pragma once

#include "VelkorOnDisplay.h"

#include <memory>
#include <string>
#include <vector>

// Under the tests' own window manager (tests/drivers/LatePlacingWindowManager.cpp), which frames a
// new window at 0,0 and places it only after the delay given, with the options given (how it tells a
// window its place, in which order it restores one: see its opening comment).
class UnderTestWindowManager : public VelkorOnDisplay
{
protected:
    UnderTestWindowManager (int placingDelayMs, const std::vector<std::string>& options)
        : VelkorOnDisplay (velkor::test::XvfbSession::WindowManager::none)
    {
        const auto managerOutput = scratch.path() / "window-manager-output";
        auto environment = velkor::test::minimalEnvironment();
        environment["DISPLAY"] = session.displayName();
        std::vector<std::string> command { VELKOR_LATE_PLACING_WINDOW_MANAGER, std::to_string (placingDelayMs) };
        command.insert (command.end(), options.begin(), options.end());
        manager =
            std::make_unique<velkor::test::ChildProcess> (command, environment, "/dev/null", managerOutput.string());
        managing = velkor::test::waitUntil (
            [&] { return velkor::test::readBytes (managerOutput).find ("managing") != std::string::npos; },
            std::chrono::seconds (10));
    }

    static velkor::test::ScreenRect centred()
    {
        using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
        return { (velkor::test::XvfbSession::screenWidth - windowWidth) / 2,
                 (velkor::test::XvfbSession::screenHeight - windowHeight) / 2, windowWidth, windowHeight };
    }

    std::unique_ptr<velkor::test::ChildProcess> manager;
    bool managing = false;
};

#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace velkor::test
{

// Polls a condition until it holds or the time is up. A stalled program can be nudged: onStall
// runs whenever half a second has passed without success.
inline bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                       const std::function<void()>& onStall = {})
{
    const auto start = std::chrono::steady_clock::now();
    auto lastNudge = start;

    for (;;)
    {
        if (condition())
            return true;

        const auto now = std::chrono::steady_clock::now();

        if (now - start >= timeout)
            return false;

        if (onStall && now - lastNudge >= std::chrono::milliseconds (500))
        {
            onStall();
            lastNudge = now;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}

} // namespace velkor::test

#pragma once

namespace velkor::test
{

// A display name that no X server answers. The framework connects to ":0.0" when DISPLAY is unset,
// which may be a test's own server (the servers choose their numbers, from 0 up): a process that
// must reach no X server sets DISPLAY to this instead.
inline constexpr const char* displayWithoutServer = ":64999";

} // namespace velkor::test

#pragma once

namespace velkor::test
{

// Runs the tests that InitGoogleTest selected. A run that executes no test fails, saying so: a
// filter that matches nothing (a suite renamed, a list gone stale) must not pass as green.
int runSelectedTests();

} // namespace velkor::test

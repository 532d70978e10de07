#pragma once

namespace velkor::test
{

// Drops from this process's environment what would lead to the session of whoever runs the tests:
// their display, their session and accessibility buses, their runtime folder. Every test program
// does so first, so that it and the framework in it reach only what the tests start (the programs
// they start get environments of their own making).
void forgetTheCallersSession();

} // namespace velkor::test

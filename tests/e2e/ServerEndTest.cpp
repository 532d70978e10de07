// The helpers' own promise to the tests that end an X server under the program (SessionEnd.*):
// a probe used after that says so instead of reading the connection that the ending closed.
#include <gtest/gtest.h> // before any X header, whose macros clash with its names

#include "XProbe.h"
#include "XvfbSession.h"

#include <stdexcept>

TEST (ServerEnd, ProbesOfTheEndedServerFailSayingSo)
{
    velkor::test::XvfbSession session (velkor::test::XvfbSession::WindowManager::none);
    const velkor::test::XProbe probe { session.connection() };
    EXPECT_EQ (probe.rootWindowText ("WM_NAME"), "");

    session.endServer();

    EXPECT_THROW (probe.rootWindowText ("WM_NAME"), std::logic_error);
    EXPECT_THROW (probe.nudgeWindowManager(), std::logic_error);
    EXPECT_THROW (probe.atomExists ("WM_NAME"), std::logic_error);
}

// Component tests run with the framework initialised and no window, display or message loop.
#include "support/CallersSession.h"
#include "support/Displays.h"
#include "support/RunTests.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

int main (int argc, char* argv[])
{
    velkor::test::forgetTheCallersSession();

    // Nothing here may reach an X server, whatever the caller's environment has.
    ::setenv ("DISPLAY", velkor::test::displayWithoutServer, 1);

    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
    return velkor::test::runSelectedTests();
}

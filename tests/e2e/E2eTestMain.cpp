// The end-to-end tests measure the program's layout with the framework in this process (no window),
// and reach the X servers they start through connections of their own.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

int main (int argc, char* argv[])
{
    // The framework in this process must never open a window on a test's server.
    ::unsetenv ("DISPLAY");

    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}

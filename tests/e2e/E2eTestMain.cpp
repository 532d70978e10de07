// The end-to-end tests measure the program's layout with the framework in this process (no window),
// and reach the X servers they start through connections of their own.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <clocale>
#include <cstdlib>

int main (int argc, char* argv[])
{
    // The framework in this process must never open a window on a test's server.
    ::unsetenv ("DISPLAY");

    // Window titles are read back as UTF-8, whatever encoding a window set them in.
    std::setlocale (LC_CTYPE, "C.UTF-8");

    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}

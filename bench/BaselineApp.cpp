// The smallest program of the same kind as Velkor, for start-up comparisons: a single-instance
// framework application showing one empty DocumentWindow of the same size and settings, built
// from the same framework library. It logs nothing, scans nothing and has no pages.
#include "ProductInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <clocale>

namespace
{
    class BaselineWindow final : public juce::DocumentWindow
    {
    public:
        BaselineWindow()
            : DocumentWindow (juce::String::fromUTF8 (product::windowTitleUtf8),
                              juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                              juce::DocumentWindow::allButtons,
                              true)
        {
            setResizable (true, true);
            centreWithSize (960, 640);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    class BaselineApp final : public juce::JUCEApplication
    {
    public:
        BaselineApp() { std::setlocale (LC_CTYPE, "C.UTF-8"); }

        const juce::String getApplicationName() override    { return "VelkorBaseline"; }
        const juce::String getApplicationVersion() override { return "1"; }
        bool moreThanOneInstanceAllowed() override          { return false; }

        void initialise (const juce::String&) override
        {
            window = std::make_unique<BaselineWindow>();
            window->setVisible (true);
        }

        void shutdown() override { window = nullptr; }

    private:
        std::unique_ptr<BaselineWindow> window;
    };
}

START_JUCE_APPLICATION (BaselineApp)

// The smallest program of the same kind as Velkor, for start-up comparisons: a single-instance
// framework application showing one empty DocumentWindow of the same size and settings, built
// from the same framework library. It logs nothing, scans nothing and has no pages.
// Built with VELKOR_BASELINE_PAGES=1, the window holds Velkor's pages, installed in the same order
// as Velkor installs them, and the framework reads the fonts when the pages first need them: what
// showing the pages costs without anything else Velkor does at start.
#include "ProductInfo.h"

#ifndef VELKOR_BASELINE_PAGES
 #define VELKOR_BASELINE_PAGES 0
#endif

#if VELKOR_BASELINE_PAGES
 #include "MainComponent.h"
#endif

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
           #if VELKOR_BASELINE_PAGES
            setContentOwned (new MainComponent(), true);
           #endif
            setResizable (true, true);
            centreWithSize (960, 640);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    class BaselineApp final : public juce::JUCEApplication
    {
    public:
        BaselineApp() { std::setlocale (LC_CTYPE, "C.UTF-8"); }

        const juce::String getApplicationName() override    { return VELKOR_BASELINE_PAGES ? "VelkorPagesBaseline" : "VelkorBaseline"; }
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

// A window made as most framework programs make theirs: a document window added to the desktop as
// it is constructed (still hidden), then given its content, made resizable, centred at 960 by 640 and
// shown. Nothing of Velkor's own: where it ends up on screen is the framework's doing alone.
//
// Each time the framework moves or resizes it, it prints where the framework takes it to be on
// standard error: "bounds X Y WIDTH HEIGHT", in screen coordinates.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
class UsualWindow final : public juce::DocumentWindow
{
public:
    UsualWindow()
        : DocumentWindow ("Usual pattern", juce::Colours::darkgrey, juce::DocumentWindow::allButtons, true)
    {
        auto content = std::make_unique<juce::Component>();
        content->setSize (400, 300);
        setContentOwned (content.release(), true);
        setResizable (true, true);
        centreWithSize (960, 640);
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }

    void moved() override
    {
        DocumentWindow::moved();
        printBounds();
    }

    void resized() override
    {
        DocumentWindow::resized();
        printBounds();
    }

private:
    void printBounds() const
    {
        const auto bounds = getScreenBounds();
        std::fprintf (stderr, "bounds %d %d %d %d\n", bounds.getX(), bounds.getY(), bounds.getWidth(),
                      bounds.getHeight());
    }
};

class UsualPatternApp final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "VelkorUsualPatternWindow"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<UsualWindow>();
        window->setVisible (true);
    }

    void shutdown() override { window = nullptr; }

private:
    std::unique_ptr<UsualWindow> window;
};
} // namespace

START_JUCE_APPLICATION (UsualPatternApp)

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A top-level component on the desktop with no native window behind it: the framework gives
// accessibility handlers only to components in a window with a handle, and this one's peer has a
// handle that nothing draws, so handlers can be asked with no display. It is where it says it is,
// and keeps nothing else.
namespace velkor::test
{

class PeerWithoutDisplay final : public juce::ComponentPeer
{
public:
    using ComponentPeer::ComponentPeer;

    void* getNativeHandle() const override { return const_cast<PeerWithoutDisplay*> (this); }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {}; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
};

class WindowWithoutDisplay final : public juce::Component
{
public:
    ~WindowWithoutDisplay() override { removeFromDesktop(); }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override
    {
        return new PeerWithoutDisplay (*this, styleFlags);
    }
};

} // namespace velkor::test

#pragma once

#include <windows.h>

// The providers' interfaces and the property and pattern ids; not uiautomation.h, whose part
// uiautomationcoreapi.h names a parameter "new" and is no C++.
#include <uiautomationclient.h>

// What UI Automation defines and this toolchain's headers lack: the control patterns the test uses
// (their methods in their interfaces' order, and their interface ids), the control types it reads,
// and the object id that asks a window for its root element.
namespace velkor::test::uia
{

inline constexpr long rootObjectId = -25;

// {54fcb24b-e18e-47a2-b4d3-eccbe77599a2}
inline constexpr IID invokeProviderId {
    0x54fcb24b, 0xe18e, 0x47a2, { 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2 }
};

struct InvokeProvider : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

// {2acad808-b2d4-452d-a407-91ff1ad167b2}
inline constexpr IID selectionItemProviderId {
    0x2acad808, 0xb2d4, 0x452d, { 0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2 }
};

struct SelectionItemProvider : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected (BOOL* selected) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer (IRawElementProviderSimple** container) = 0;
};

inline constexpr long buttonControlType = 50000;
inline constexpr long tabControlType = 50018;
inline constexpr long tabItemControlType = 50019;
inline constexpr long textControlType = 50020;
inline constexpr long groupControlType = 50026;
inline constexpr long windowControlType = 50032;

} // namespace velkor::test::uia

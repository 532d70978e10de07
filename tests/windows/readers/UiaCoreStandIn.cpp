// UIAutomationCore.dll for the screen-reader test program, found beside it before the system's: it
// stands where UI Automation's core stands between a window's providers and a screen reader, and
// hands the provider a window returns for WM_GETOBJECT (the root object's id) straight back to
// whoever sent the message, so that the test reads the providers themselves, in its own process.
// The framework loads these seven functions by name; their signatures are UI Automation's.
#include <windows.h>

#include <unknwn.h>

#define VELKOR_UIA_EXPORT extern "C" __declspec(dllexport)

// The reply to WM_GETOBJECT is the provider itself, with a reference the sender releases.
VELKOR_UIA_EXPORT LRESULT WINAPI UiaReturnRawElementProvider (HWND, WPARAM, LPARAM, IUnknown* provider)
{
    if (provider == nullptr)
        return 0;

    provider->AddRef();
    return reinterpret_cast<LRESULT> (provider);
}

// No window's own provider (its frame, as the system sees it) lies beneath the framework's.
VELKOR_UIA_EXPORT HRESULT WINAPI UiaHostProviderFromHwnd (HWND, IUnknown** provider)
{
    if (provider == nullptr)
        return E_INVALIDARG;

    *provider = nullptr;
    return S_OK;
}

// A reader is listening, as one is when a screen reader runs, so the framework raises its events.
VELKOR_UIA_EXPORT BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

VELKOR_UIA_EXPORT HRESULT WINAPI UiaRaiseAutomationEvent (IUnknown*, int)
{
    return S_OK;
}

VELKOR_UIA_EXPORT HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent (IUnknown*, int, VARIANT, VARIANT)
{
    return S_OK;
}

VELKOR_UIA_EXPORT HRESULT WINAPI UiaDisconnectProvider (IUnknown*)
{
    return S_OK;
}

VELKOR_UIA_EXPORT HRESULT WINAPI UiaDisconnectAllProviders()
{
    return S_OK;
}

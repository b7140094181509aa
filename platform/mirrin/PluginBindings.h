/*
 * Wraps the plug-in's lifecycle, settings, device text and diagnostics in typed static calls.
 * Ordinary calls give KestroEntryPoints::Invoke their slot, the class label and an operation name,
 * while the capture lines, markers and traces use InvokeQuiet, which gets no names. SetCallbacks
 * turns receivers into handles and registers them in one call. MirrinPlugin makes the product
 * settings and registers the callbacks before OnStart.
 */
#pragma once
// Lifecycle, diagnostics and device-text entry points of the plug-in (Kestro boundary). Stateless; each operation
// converts its arguments, calls the slot, checks the result and converts outputs (failures keep 0 or "").

#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/LogApi.h"

#include <string>
#include <string_view>

namespace Corvane::Platform::Mirrin
{

class PluginBindings
{
public:
    using Table = Native::KestroNativeBindings;
    static constexpr const char* kLabel = "PluginBindings";

    static void AddHalvoLog(std::string_view tag, std::string_view group, LogLevelInternal level,
                            std::string_view message)
    {
        // A string_view need not end in a null character and the slot is given C strings, so the
        // views are copied; the copies live until the call returns.
        const std::string tagText(tag), groupText(group), messageText(message);
        // LogApi::Log comes here for lines up to Info, so logging from this function through Log
        // at those levels would lead straight back in.
        KestroEntryPoints::InvokeQuiet(&Table::KestroPluginAddHalvoLog, tagText.c_str(), groupText.c_str(),
                                       static_cast<std::int32_t>(level), messageText.c_str());
    }
    static void AddHalvoMarker(std::string_view message)
    {
        const std::string text(message);
        KestroEntryPoints::InvokeQuiet(&Table::KestroPluginAddHalvoMarker, text.c_str());
    }
    static void BeginTrace(std::string_view label)
    {
        const std::string text(label);
        KestroEntryPoints::InvokeQuiet(&Table::KestroPluginBeginTrace, text.c_str());
    }
    static void EndTrace() { KestroEntryPoints::InvokeQuiet(&Table::KestroPluginEndTrace); }

    static void ClearCache() { KestroEntryPoints::Invoke(&Table::KestroMapClearCache, kLabel, "ClearCache"); }
    [[nodiscard]] static std::int32_t GetState()
    {
        // Stays 0 when the plug-in writes nothing, and MirrinPlugin casts that 0 to a PluginState
        // like any other value.
        std::int32_t state = 0;
        KestroEntryPoints::Invoke(&Table::KestroPluginGetState, kLabel, "GetState", &state);
        return state;
    }
    static void SetBackgroundMode(bool on)
    {
        // The flag crosses as a 32-bit 1 or 0, so the call does not depend on how either side
        // stores a bool.
        KestroEntryPoints::Invoke(&Table::KestroPluginSetBackgroundMode, kLabel, "SetBackgroundMode",
                                  std::int32_t{on ? 1 : 0});
    }
    static void DeferLocationPermissionRequest(bool on)
    {
        KestroEntryPoints::Invoke(&Table::KestroPluginDeferLocationPermissionRequest, kLabel,
                                  "DeferLocationPermissionRequest", std::int32_t{on ? 1 : 0});
    }
    static void SetProduct(const std::string& name, const std::string& version)
    {
        KestroEntryPoints::Invoke(&Table::KestroPluginSetProduct, kLabel, "SetProduct", name.c_str(), version.c_str());
    }
    static void SetUserAgent(const std::string& agent)
    {
        KestroEntryPoints::Invoke(&Table::KestroPluginSetUserAgent, kLabel, "SetUserAgent", agent.c_str());
    }
    static void StartHalvo(std::uint16_t port)
    {
        KestroEntryPoints::Invoke(&Table::KestroPluginStartHalvo, kLabel, "StartHalvo", port);
    }
    static void StopHalvo() { KestroEntryPoints::Invoke(&Table::KestroPluginStopHalvo, kLabel, "StopHalvo"); }
    static void Sync() { KestroEntryPoints::Invoke(&Table::KestroPluginSync, kLabel, "Sync"); }
    [[nodiscard]] static std::string GetDeviceCountryCode()
    {
        return Text(&Table::KestroPluginGetDeviceCountryCode, "GetDeviceCountryCode");
    }
    [[nodiscard]] static std::string GetDeviceLanguageCode()
    {
        return Text(&Table::KestroPluginGetDeviceLanguageCode, "GetDeviceLanguageCode");
    }
    [[nodiscard]] static std::string GetDeviceTimezone()
    {
        return Text(&Table::KestroPluginGetDeviceTimezone, "GetDeviceTimezone");
    }
    static void OnPause() { KestroEntryPoints::Invoke(&Table::KestroPluginOnPause, kLabel, "OnPause"); }
    static void OnResume() { KestroEntryPoints::Invoke(&Table::KestroPluginOnResume, kLabel, "OnResume"); }
    static void OnStart() { KestroEntryPoints::Invoke(&Table::KestroPluginOnStart, kLabel, "OnStart"); }
    static void OnStop() { KestroEntryPoints::Invoke(&Table::KestroPluginOnStop, kLabel, "OnStop"); }
    static void OnUpdate() { KestroEntryPoints::Invoke(&Table::KestroPluginOnUpdate, kLabel, "OnUpdate"); }

    // One handle per receiver, in this order; the handles live for the rest of the run.
    static void SetCallbacks(ProcessResponseDelegate onChannelAuth, ProcessResponseDelegate onLocationUpdate,
                             ProcessResponseDelegate onDownstreamAction, ProcessResponseDelegate onSyncRequested,
                             ProcessResponseDelegate onClientSettingsUpdated)
    {
        // All five receivers have the same type, so the compiler does not notice two that are
        // swapped. The order must agree in the caller, the parameters and the call below, where
        // auth comes first after the two functions and settings last.
        const auto auth = KestroEntryPoints::MakeEventHandle(std::move(onChannelAuth));
        const auto location = KestroEntryPoints::MakeEventHandle(std::move(onLocationUpdate));
        const auto downstream = KestroEntryPoints::MakeEventHandle(std::move(onDownstreamAction));
        const auto sync = KestroEntryPoints::MakeEventHandle(std::move(onSyncRequested));
        const auto settings = KestroEntryPoints::MakeEventHandle(std::move(onClientSettingsUpdated));
        // One pair of functions serves all five handles, so the handle is what tells the receivers
        // apart.
        KestroEntryPoints::Invoke(&Table::KestroPluginSetCallbacks, kLabel, "SetCallbacks",
                                  &KestroEntryPoints::CallCallbackImpl, &KestroEntryPoints::DeleteCallbackImpl, auth,
                                  location, downstream, sync, settings);
    }

private:
    // Serves slots that hand back text by setting a pointer, not by filling a buffer, so no length
    // has to be agreed.
    template <typename Fn> static std::string Text(Fn Table::*slot, std::string_view operation)
    {
        const char* text = nullptr;
        KestroEntryPoints::Invoke(slot, kLabel, operation, &text);
        // Building a std::string from a null pointer is not allowed, so a pointer left null, as
        // after a failed call, becomes an empty string.
        return text != nullptr ? std::string(text) : std::string(); // copied; the plug-in keeps its text
    }
};

} // namespace Corvane::Platform::Mirrin

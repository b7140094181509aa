#pragma once
// The whole boundary to the native plug-in library: opens "libCorvaneLabsPlugin.so" with dlopen, resolves its one
// export GetKestroApi, keeps the 40-slot table for the process, checks every entry point's result, and owns the two
// callback thunks through which the plug-in calls back (from any thread) with an opaque handle and a buffer.
// The binding classes are its only callers.

#include "core/Result.h"
#include "platform/mirrin/KestroNative.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Mirrin
{

// A receiver of the system: gets the plug-in's buffer, valid only during the call.
using ProcessResponseDelegate = std::function<void(const std::uint8_t* buffer)>;

class KestroEntryPoints
{
public:
    enum class ApiError : std::int32_t
    {
        Success = 0,
        PluginNotReady = 1,
        NotSupported = 2,
        NotImplementedYet = 3,
        InternalError = 4,
        InvalidParameters = 5,
    };

    static constexpr const char* kLibraryFile = "libCorvaneLabsPlugin.so";

    // Opens the library in the folder (the executable's folder when empty, then the folder the build put it in)
    // and fills the table. Once per process: later calls naming the same folder return the first outcome; a call
    // naming another folder fails, since that library cannot be opened beside the first.
    static Ruvadi::Core::Result<void> LoadApiBindings(const std::string& folder = {});
    [[nodiscard]] static bool IsLoaded();
    // The dlopen handle of the loaded library (tests resolve the fake's control export through it); null before.
    [[nodiscard]] static void* LibraryHandle();
    [[nodiscard]] static std::string ExecutableFolder();

    // Logs "Plugin API {0}.{1} failed with {2}" for anything but Success and returns the value.
    static ApiError CheckResult(std::string_view binding, std::string_view operation, std::int32_t result);

    // Calls one slot and checks its result. A table that is not loaded, or a slot the library left empty, is
    // treated as PluginNotReady: never a call through a null pointer.
    template <typename Fn, typename... Args>
    static ApiError Invoke(Fn Native::KestroNativeBindings::*slot, std::string_view binding, std::string_view operation,
                           Args... args)
    {
        return InvokeOn(Table(), slot, binding, operation, args...);
    }
    template <typename Fn, typename... Args>
    static ApiError InvokeOn(const Native::KestroNativeBindings* table, Fn Native::KestroNativeBindings::*slot,
                             std::string_view binding, std::string_view operation, Args... args)
    {
        const auto fn = table != nullptr ? table->*slot : nullptr;
        const std::int32_t result = fn != nullptr ? fn(args...) : static_cast<std::int32_t>(ApiError::PluginNotReady);
        return CheckResult(binding, operation, result);
    }

    // Diagnostics slots: silently skipped while the table is not loaded or the slot is empty (LogApi may log
    // before loading, and a failure line from here would loop back into the log).
    template <typename Fn, typename... Args>
    static void InvokeQuiet(Fn Native::KestroNativeBindings::*slot, Args... args)
    {
        const auto* table = Table();
        if (table != nullptr && table->*slot != nullptr)
            (table->*slot)(args...);
    }

    // A handle for a receiver; released through DeleteCallbackImpl by the plug-in after delivery, or by the RPC
    // manager at stop. Releasing twice, or calling a released handle, does nothing.
    [[nodiscard]] static std::uintptr_t MakeHandle(ProcessResponseDelegate receiver);
    // A handle the plug-in keeps for the rest of the run (the five event receivers); owned here, never released.
    [[nodiscard]] static std::uintptr_t MakeEventHandle(ProcessResponseDelegate receiver);
    static void CallCallbackImpl(std::uintptr_t handle, const std::uint8_t* buffer) noexcept;
    static void DeleteCallbackImpl(std::uintptr_t handle) noexcept;
    // Handles made and not yet released (tests check that every RPC handle goes back).
    [[nodiscard]] static std::int64_t LiveHandleCount();

    [[nodiscard]] static const char* ToString(ApiError error);

private:
    [[nodiscard]] static const Native::KestroNativeBindings* Table();
};

} // namespace Corvane::Platform::Mirrin

// The exported entry points of the stand-in, by the names the tracker bridge resolves, and the control export.
// Every entry point is noexcept and catches everything: no C++ exception crosses the boundary (an ApiError result
// becomes InternalError, other results their "nothing" value).

#include "plugin/stridelink/StrideLinkFake.h"

#include <string>

namespace
{

using namespace Corvane::Platform::StrideLink::Native;
using Corvane::Platform::StrideLink::Fake::Tracker;

// Runs a call and returns its result, or the given failed value if anything is thrown. The catch
// has to sit here because the exported functions are noexcept: an exception that got past it would
// end the process through std::terminate instead of reaching the caller as a value.
template <typename Result, typename Call> Result Guarded(Result failed, Call&& call) noexcept
{
    try
    {
        return call();
    }
    catch (...)
    {
        return failed;
    }
}

// For entry points that return an ApiError code. If BGConfigure runs out of memory while it builds
// its log line, for example, the caller receives kApiInternalError.
template <typename Call> std::int32_t ApiCall(Call&& call) noexcept
{
    return Guarded<std::int32_t>(kApiInternalError, std::forward<Call>(call));
}

// For entry points that return a plain number or a bit mask. There is no room for an error code in
// such a result, so a failure reads as 0, for example as no services or no permissions.
template <typename Call> std::uint64_t ValueCall(Call&& call) noexcept
{
    return Guarded<std::uint64_t>(0, std::forward<Call>(call));
}

// A null pointer becomes an empty string, since constructing a std::string from null is undefined
// behaviour.
std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// The debug facility's texts: the stand-in records nothing, so a buffer is given the empty text.
std::uint64_t EmptyText(char* buffer, std::uint64_t length) noexcept
{
    // The terminator needs one byte, so nothing is written for a length of 0. The returned 0
    // matches what the Length functions below report.
    if (buffer != nullptr && length > 0)
        buffer[0] = '\0';
    return 0;
}

} // namespace

// C linkage keeps the plain function name in the symbol table, without which a lookup by name
// would miss it. The visibility attribute keeps the symbol exported even when the library is built
// with hidden visibility as its default.
#define STRIDELINK_EXPORT extern "C" __attribute__((visibility("default")))

STRIDELINK_EXPORT std::int32_t BGCoreConfigure(CoreConfiguration configuration) noexcept
{
    return ApiCall([&] { return Tracker::Instance().CoreConfigure(configuration); });
}

STRIDELINK_EXPORT std::int32_t BGConfigure(std::uint64_t services) noexcept
{
    // The whole mask replaces the earlier one; it is not merged with it. With a data folder set,
    // the new mask counts only after it has been written to the file.
    return ApiCall([&] { return Tracker::Instance().Configure(services); });
}

STRIDELINK_EXPORT std::uint64_t BGConfiguredServices() noexcept
{
    return ValueCall([] { return Tracker::Instance().ConfiguredServices(); });
}

STRIDELINK_EXPORT std::int32_t BGServicesAvailable() noexcept
{
    // The result is a number of its own and not an ApiError, so ApiCall would be wrong here: its
    // error code would be read as a set of services. The failed value is 0 instead.
    return Guarded<std::int32_t>(0, [] { return Tracker::Instance().ServicesAvailable(); });
}

STRIDELINK_EXPORT std::uint64_t BGPermissionsRequired(std::uint64_t services) noexcept
{
    return ValueCall([&] { return Tracker::Instance().PermissionsRequired(services); });
}

STRIDELINK_EXPORT std::uint64_t BGPermissionStatus(std::uint64_t permission) noexcept
{
    return ValueCall([&] { return Tracker::Instance().PermissionStatus(permission); });
}

// A return of kApiSuccess means only that the request was accepted; the status arrives through the
// callback. With inline delivery the callback runs on this thread before the function returns, so
// callers must not rely on the return coming first.
STRIDELINK_EXPORT std::int32_t BGRequestPermission(std::uint64_t permission,
                                                   NativePermissionsDelegateType callback) noexcept
{
    return ApiCall([&] { return Tracker::Instance().RequestPermission(permission, callback); });
}

STRIDELINK_EXPORT std::int32_t BGIsLocationDataAvailableInBackground() noexcept
{
    return Guarded<std::int32_t>(0, [] { return Tracker::Instance().LocationDataAvailableInBackground(); });
}

STRIDELINK_EXPORT std::int32_t BGHasPreciseLocationAccess() noexcept
{
    return Guarded<std::int32_t>(0, [] { return Tracker::Instance().PreciseLocationAccess(); });
}

// The context text is copied into the tracker during the call, so the caller may free it
// afterwards. Creating a session does not start it; BGEnableBreadcrumbSession does.
STRIDELINK_EXPORT std::int32_t BGCreateBreadcrumbSession(BreadcrumbSessionInfoInternal info) noexcept
{
    return ApiCall([&] { return Tracker::Instance().CreateBreadcrumbSession(info); });
}

STRIDELINK_EXPORT std::int32_t BGEnableBreadcrumbSession(const char* sessionId, std::int32_t enabled,
                                                         NativeSessionDelegateType callback) noexcept
{
    return ApiCall([&] { return Tracker::Instance().EnableBreadcrumbSession(sessionId, enabled, callback); });
}

STRIDELINK_EXPORT std::int32_t BGQueryBreadcrumbSession(const char* sessionId, BreadcrumbSessionState* state) noexcept
{
    return ApiCall([&] { return Tracker::Instance().QueryBreadcrumbSession(sessionId, state); });
}

STRIDELINK_EXPORT std::uint64_t BGLastFitnessDataReceivedTime() noexcept
{
    return ValueCall([] { return Tracker::Instance().LastFitnessDataReceivedTime(); });
}

// The bytes are read only during the call, and just their length and digest are kept, so the
// caller's buffer need not outlive it.
STRIDELINK_EXPORT std::int32_t BGUpdateBackgroundToken(const std::uint8_t* token, std::int32_t length) noexcept
{
    return ApiCall([&] { return Tracker::Instance().UpdateBackgroundToken(token, length); });
}

// Counted and logged like the other plain calls, and nothing more: configured services, sessions
// and answers still waiting stay as they are. Clearing those takes the control's Reset.
STRIDELINK_EXPORT std::int32_t BackgroundShutdownClient() noexcept
{
    return ApiCall([] { return Tracker::Instance().ShutdownClient(); });
}

STRIDELINK_EXPORT std::int32_t BackgroundInitClient() noexcept
{
    // The literal is the key for the control's CallCount and ForceResult, so it has to stay equal
    // to the exported name.
    return ApiCall([] { return Tracker::Instance().Plain("BackgroundInitClient"); });
}

STRIDELINK_EXPORT std::int32_t BGInitializeBackgroundService() noexcept
{
    return ApiCall([] { return Tracker::Instance().Plain("BGInitializeBackgroundService"); });
}

STRIDELINK_EXPORT std::int32_t BGShowInitialDialog(const char* title, const char* message,
                                                   NativeDialogDelegateType callback) noexcept
{
    // The log text is built inside the lambda so that an allocation failure there is caught too.
    // ShowDialog takes the entry point's name from the text up to the first space, so the text
    // must begin with that name and a space.
    return ApiCall(
        [&]
        {
            return Tracker::Instance().ShowDialog(
                kStrideLinkAnswerInitialDialog, "BGShowInitialDialog \"" + Text(title) + "\" \"" + Text(message) + "\"",
                callback);
        });
}

STRIDELINK_EXPORT std::int32_t BGShowManualPermissionDialog(std::uint64_t permission, const char* message,
                                                            NativeDialogDelegateType callback) noexcept
{
    return ApiCall(
        [&]
        {
            return Tracker::Instance().ShowDialog(
                kStrideLinkAnswerManualDialog,
                "BGShowManualPermissionDialog " + std::to_string(permission) + " \"" + Text(message) + "\"", callback);
        });
}

STRIDELINK_EXPORT std::int32_t BGShowFinalDialog(std::int32_t succeeded, NativeDialogDelegateType callback) noexcept
{
    // Any nonzero value is logged as 1, so a caller passing 7 and one passing 1 leave the same
    // line: "BGShowFinalDialog 1".
    return ApiCall(
        [&]
        {
            return Tracker::Instance().ShowDialog(
                kStrideLinkAnswerFinalDialog, "BGShowFinalDialog " + std::to_string(succeeded != 0 ? 1 : 0), callback);
        });
}

STRIDELINK_EXPORT std::int32_t BGShowDisableDialog(const char* title, const char* message,
                                                   NativeDialogDelegateType callback) noexcept
{
    return ApiCall(
        [&]
        {
            return Tracker::Instance().ShowDialog(
                kStrideLinkAnswerDisableDialog, "BGShowDisableDialog \"" + Text(title) + "\" \"" + Text(message) + "\"",
                callback);
        });
}

// Opens the settings page only when a device permission table is installed and no result is
// forced; otherwise the call is just counted and logged.
STRIDELINK_EXPORT std::int32_t BGAndroidDeepLinkToSettings() noexcept
{
    return ApiCall([] { return Tracker::Instance().DeepLinkToSettings(); });
}

// The debug facility: present so that resolution by name works; the stand-in records nothing to report.
STRIDELINK_EXPORT std::int32_t BGDebugInitializeClient() noexcept
{
    return ApiCall([] { return Tracker::Instance().Plain("BGDebugInitializeClient"); });
}

// Answered without the tracker, so this call is neither counted nor logged and ForceResult has no
// effect on it. The same holds for the debug functions below; only BGDebugInitializeClient goes
// through the tracker.
STRIDELINK_EXPORT std::uint64_t BGDebugGetEventRecordsLength() noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::uint64_t BGDebugGetEventRecords(char* buffer, std::uint64_t length) noexcept
{
    return EmptyText(buffer, length);
}

STRIDELINK_EXPORT std::uint64_t BGDebugGetEventRecordTimestamp() noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::uint64_t BGDebugClearEventRecords() noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::uint64_t BGDebugGetEnclosingGeofenceLength() noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::uint64_t BGDebugGetEnclosingGeofence(char* buffer, std::uint64_t length) noexcept
{
    return EmptyText(buffer, length);
}

STRIDELINK_EXPORT std::uint64_t BGDebugGetGeofenceClusterLength() noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::uint64_t BGDebugGetGeofenceCluster(char* buffer, std::uint64_t length) noexcept
{
    return EmptyText(buffer, length);
}

STRIDELINK_EXPORT std::uint64_t BGDebugGetGeofenceUpdateTimestamp() noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::uint64_t BGDebugEnableNotifications(std::int32_t /*enabled*/) noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::int32_t BGDebugGetNotifications() noexcept
{
    return 0;
}

STRIDELINK_EXPORT std::uint64_t BGDebugRequestGeofenceUpdate() noexcept
{
    return 0;
}

// The control export.
namespace
{

// The tracker is reached through a function and not captured, because the control's members are
// filled with lambdas that have to stay free of captures to convert to plain function pointers.
Tracker& T()
{
    return Tracker::Instance();
}

} // namespace

// Fills a caller's table with functions that script and inspect the one shared tracker. The table
// holds no state of its own, so tables fetched twice act on the same tracker, and a Reset through
// one is seen through the other.
STRIDELINK_EXPORT std::int32_t GetStrideLinkFakeControl(StrideLinkFakeControl* control) noexcept
{
    if (control == nullptr)
        return kApiInvalidParameters;
    *control = StrideLinkFakeControl{
        .Reset = [] { T().Reset(); },
        .SetAnswer =
            [](std::int32_t kind, const StrideLinkFakeAnswer* answer)
        {
            // A null answer is ignored and leaves the current one in place. The kind is checked by
            // the tracker, which ignores numbers outside its range.
            if (answer != nullptr)
                T().SetAnswer(kind, *answer);
        },
        .PushAnswer =
            [](std::int32_t kind, const StrideLinkFakeAnswer* answer)
        {
            // Pushed answers are used once each, in the order they were pushed, before the
            // standing answer from SetAnswer applies again.
            if (answer != nullptr)
                T().PushAnswer(kind, *answer);
        },
        .DefaultAnswer = [] { return Tracker::DefaultAnswer(); },
        .SetDataFolder = [](const char* folder) { return ApiCall([&] { return T().SetDataFolder(folder); }); },
        .SetServicesAvailable = [](std::int32_t services) { T().SetServicesAvailable(services); },
        .SetPermissionsRequired = [](std::uint64_t service, std::uint64_t permissions)
        { T().SetPermissionsRequired(service, permissions); },
        .SetPermissionStatus = [](std::uint64_t permission, std::uint64_t status)
        { T().SetPermissionStatus(permission, status); },
        .SetLocationAccess = [](std::int32_t background, std::int32_t precise)
        { T().SetLocationAccess(background, precise); },
        .SetLastFitnessDataReceivedTime = [](std::uint64_t seconds) { T().SetLastFitnessDataReceivedTime(seconds); },
        .SetSessionStateFill = [](std::int32_t override, std::int64_t remaining, std::int32_t active)
        { T().SetSessionStateFill(override != 0, remaining, active); },
        .ForceResult = [](const char* entryPoint, std::int32_t code) { T().ForceResult(entryPoint, code); },
        .DeliverPending = [] { return T().DeliverPending(); },
        .PendingCount = [] { return T().PendingCount(); },
        .WaitIdle = [](std::int32_t timeoutMs)
        { return T().WaitIdle(std::chrono::milliseconds(timeoutMs)) ? std::int32_t{1} : std::int32_t{0}; },
        .TokenLength = [] { return T().TokenLength(); },
        .TokenDigest = [] { return T().TokenDigest(); },
        .CallCount = [](const char* entryPoint) { return T().CallCount(entryPoint); },
        .CallLogSize = [] { return T().CallLogSize(); },
        .CallLogLine = [](std::int32_t index, char* buffer, std::int32_t capacity)
        { return T().CallLogLine(index, buffer, capacity); },
        .DataFolderNote = [](char* buffer, std::int32_t capacity)
        { return Guarded<std::int32_t>(0, [&] { return T().DataFolderNote(buffer, capacity); }); },
        .SetDevicePermissions = [](const StrideLinkDevicePermissions* permissions)
        { T().SetDevicePermissions(permissions); },
    };
    return kApiSuccess;
}

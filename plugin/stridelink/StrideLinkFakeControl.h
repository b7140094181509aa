#pragma once
// The second export of our stand-in of the native tracker library: steers the fake tracker behind the entry points.
// Used by tests, the bench and the app's composition root (app/Services.cpp); the tracker bridge never calls it.
// C layouts only.
//
//     auto* get = reinterpret_cast<GetStrideLinkFakeControlFn>(dlsym(handle, kGetStrideLinkFakeControlName));
//     StrideLinkFakeControl fake{};
//     get(&fake);
//     fake.Reset();
//     StrideLinkFakeAnswer answer = fake.DefaultAnswer();
//     answer.value = kStatusDenied;
//     answer.delivery = kStrideLinkDeliverManual;
//     fake.SetAnswer(kStrideLinkAnswerPermission, &answer);
//     ...                                  // the bridge requests a permission
//     fake.DeliverPending();               // the callback runs here, on this thread
//
// Defaults after Reset: 31 services available; the permissions from the fake's own status table (not a device's); no
// data folder (the configuration lives in memory); nothing configured; every permission's status Unknown; required
// permissions Fitness -> Activity, Awareness -> Location | BackgroundLocation, Breadcrumb -> Location, Sensor ->
// Activity, PersistentLocation -> Location | BackgroundLocation | PreciseLocation; every request and dialog answered
// once, at once, on a worker std::thread of the fake (a permission request with GrantedAlways, which becomes the
// permission's status; a session with true; a dialog with Ok); no token; an empty call log.

#include "plugin/stridelink/StrideLinkNative.h"

#include <cstdint>

namespace Corvane::Platform::StrideLink::Native
{

// Outside the C block, as the boundary's own values (StrideLinkNative.h).
// What a request or dialog entry point is answered with.
inline constexpr std::int32_t kStrideLinkAnswerPermission = 0;    // BGRequestPermission
inline constexpr std::int32_t kStrideLinkAnswerSession = 1;       // BGEnableBreadcrumbSession
inline constexpr std::int32_t kStrideLinkAnswerInitialDialog = 2; // BGShowInitialDialog
inline constexpr std::int32_t kStrideLinkAnswerManualDialog = 3;  // BGShowManualPermissionDialog
inline constexpr std::int32_t kStrideLinkAnswerFinalDialog = 4;   // BGShowFinalDialog
inline constexpr std::int32_t kStrideLinkAnswerDisableDialog = 5; // BGShowDisableDialog
inline constexpr std::int32_t kStrideLinkAnswerKinds = 6;

// Where a callback runs.
inline constexpr std::int32_t kStrideLinkDeliverWorker = 0; // a worker std::thread of the fake, after delayMs
inline constexpr std::int32_t kStrideLinkDeliverInline = 1; // on the calling thread, before the entry returns
inline constexpr std::int32_t kStrideLinkDeliverManual = 2; // held until DeliverPending, on that thread

// An answer's value that means "the fake's own answer" (see the defaults above).
inline constexpr std::int64_t kStrideLinkOwnValue = -1;

extern "C"
{
    struct StrideLinkFakeAnswer
    {
        // Non-zero: the entry point returns this code and no callback follows.
        std::int32_t refuseCode;
        // The callback's value (a status, a 0/1 session outcome, a DialogResult), any 64-bit pattern, or
        // kStrideLinkOwnValue.
        std::int64_t value;
        // Where the callback runs, and after how long (worker delivery only).
        std::int32_t delivery;
        std::int32_t delayMs;
        // A second callback for the same request (a duplicate the library should never send), after
        // secondDelayMs more, with secondValue (kStrideLinkOwnValue: the first value again).
        std::int32_t secondAnswer;
        std::int32_t secondDelayMs;
        std::int64_t secondValue;
    };

    // The device's Android permissions, as the real library reads them from Android (the app's and tests' device
    // permission table): the state of an Android permission name (0 not asked, 1 granted, 2 refused once, 3 refused
    // for good), the system's request dialog for a name (the player's answer applied; the state it leaves), the
    // device's API level, and the app's settings page opening. Called from any thread of the fake, under its lock;
    // the callbacks must not call back into the fake.
    struct StrideLinkDevicePermissions
    {
        void* context;
        std::int32_t (*State)(void* context, const char* androidPermission);
        std::int32_t (*Request)(void* context, const char* androidPermission);
        std::int32_t (*ApiLevel)(void* context);
        void (*OpenSettings)(void* context);
    };

    struct StrideLinkFakeControl
    {
        // Back to the defaults: pending answers are dropped (a worker waiting out its delay is woken and sends
        // nothing), every script, status and record is cleared, the data folder forgotten.
        void (*Reset)();
        // The answer every request of the kind gets from now on.
        void (*SetAnswer)(std::int32_t kind, const StrideLinkFakeAnswer* answer);
        // An answer for the next request of the kind only; several queue up, ahead of SetAnswer's.
        void (*PushAnswer)(std::int32_t kind, const StrideLinkFakeAnswer* answer);
        // The answer as the defaults give it, for editing.
        StrideLinkFakeAnswer (*DefaultAnswer)();

        // Keeps the configuration in a file of that folder (made when missing, 0700) and reads it back now: a
        // restart of the app that names the same folder finds its services configured. Returns an ApiError (5 for
        // an empty or null folder; 4 when the folder cannot be made). A damaged file (cut, not a plain file, too
        // long, unreadable) reads as nothing configured: it is set aside ("<name>.damaged-<UTC time>"), or, when
        // it cannot be, left as it is with the configuration kept in memory this run; the call log notes it and
        // DataFolderNote says it. A BGConfigure whose file cannot be written fails with 4 and changes nothing.
        std::int32_t (*SetDataFolder)(const char* folder);
        void (*SetServicesAvailable)(std::int32_t services);
        // The permissions one service (a single BgService bit) requires.
        void (*SetPermissionsRequired)(std::uint64_t service, std::uint64_t permissions);
        // The status of one permission (a single BgPermission bit); any 64-bit pattern.
        void (*SetPermissionStatus)(std::uint64_t permission, std::uint64_t status);
        // BGIsLocationDataAvailableInBackground and BGHasPreciseLocationAccess: 0 or 1, or -1 to derive them from
        // the statuses (background: BackgroundLocation or Location GrantedAlways; precise: PreciseLocation granted).
        void (*SetLocationAccess)(std::int32_t backgroundAvailable, std::int32_t precise);
        void (*SetLastFitnessDataReceivedTime)(std::uint64_t secondsSince1970);
        // What BGQueryBreadcrumbSession writes for any known session from now on, raw (a badly filled record);
        // override 0 goes back to the sessions' own state.
        void (*SetSessionStateFill)(std::int32_t override, std::int64_t remainingDurationS, std::int32_t sessionActive);
        // Every later call of the named ApiError-returning entry point returns code (0 stops forcing).
        void (*ForceResult)(const char* entryPoint, std::int32_t code);

        // Manual delivery: runs every held callback on this thread in the order they were made; how many ran.
        std::int32_t (*DeliverPending)();
        std::int32_t (*PendingCount)();
        // Waits until every worker answer made so far has been sent; 1 when they have, 0 on time-out.
        std::int32_t (*WaitIdle)(std::int32_t timeoutMs);

        // The background token as handed over: its length (-1 when none is held) and a 64-bit FNV-1a digest of
        // its bytes (0 when none); the bytes themselves are never kept in a readable form.
        std::int32_t (*TokenLength)();
        std::uint64_t (*TokenDigest)();
        // How often the named entry point was called since Reset.
        std::int32_t (*CallCount)(const char* entryPoint);
        // The call log: one line per call, e.g. "BGConfigure 3 -> 0", "BGUpdateBackgroundToken bytes=12
        // digest=8c1f0a2b44d0e713 -> 0", "BGRequestPermission 1 -> 0", "callback permission 3". CallLogLine copies
        // line index (NUL-terminated, cut to capacity) and returns its full length, or -1 past the end.
        std::int32_t (*CallLogSize)();
        std::int32_t (*CallLogLine)(std::int32_t index, char* buffer, std::int32_t capacity);
        // What the last SetDataFolder found wrong with the file there and did about it, one line naming the file
        // (never its content), copied as CallLogLine copies; 0 (and the empty text) when the file was sound or
        // missing.
        std::int32_t (*DataFolderNote)(char* buffer, std::int32_t capacity);

        // Reads the permissions from the device from now on (null: the fake's own status table again; Reset also
        // goes back to it; the structure is copied). A status then follows the device's state of the permission's
        // Android names (Location: fine or coarse location, GrantedAlways with background location or below API
        // 29, else GrantedInUse; BackgroundLocation: GrantedAlways with foreground and background location, or
        // below API 29 as Location; PreciseLocation: fine location; Activity: activity recognition, or always below
        // API 29; Fitness: the fitness data permission; Denied once refused, else Unknown), Requested while a
        // request is pending; a request answered with the fake's own value asks the device's system dialog when the
        // answer is delivered and answers the status it leaves; BGAndroidDeepLinkToSettings opens the device's
        // settings page.
        void (*SetDevicePermissions)(const StrideLinkDevicePermissions* permissions);
    };

    using GetStrideLinkFakeControlFn = std::int32_t (*)(StrideLinkFakeControl* control);
}

inline constexpr const char* kGetStrideLinkFakeControlName = "GetStrideLinkFakeControl";
// The configuration file the fake keeps in its data folder.
inline constexpr const char* kStrideLinkConfigurationFile = "stridelink-services.conf";

} // namespace Corvane::Platform::StrideLink::Native

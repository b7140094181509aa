/*
 * Calls into the library go through a table of C function pointers, which return an ApiError
 * number and hand results back through out-pointers. Replies and pushed events come back as a
 * handle plus an untyped buffer, and the receiver registered under that handle decides which
 * Marshallable record to read. Entity events take a second path: KestroServerProcessEvents passes
 * a GameEvent code that selects the record behind a void pointer. The compile-time checks at the
 * end stop the build when a record size or a pinned offset moves.
 */
#pragma once
// The C boundary of the native plug-in library "CorvaneLabsPlugin": the 40-slot entry-point table that
// GetKestroApi fills, the records passed to entry points and callbacks, and the callback types. Shared by the
// plug-in client (platform/mirrin) and our own build of the library (plugin/). Plain C layouts only: nothing here
// may hold a C++ type, and every layout is checked below because the other side reads it by offset.

#include <cstddef>
#include <cstdint>

namespace Corvane::Platform::Mirrin::Native
{

// C linkage covers names and function types only. It does not fix the record layouts; the
// assertions further down do that.
extern "C"
{
    // Entry-point results (KestroEntryPoints.ApiError).
    inline constexpr std::int32_t kApiSuccess = 0;
    // Also what KestroEntryPoints::InvokeOn reports by itself when the table is not loaded or a
    // slot is null, so this value does not prove that the library was called. CheckResult casts
    // the raw number to ApiError, so these constants and that enum have to change together.
    inline constexpr std::int32_t kApiPluginNotReady = 1;
    inline constexpr std::int32_t kApiNotSupported = 2;
    inline constexpr std::int32_t kApiNotImplementedYet = 3;
    inline constexpr std::int32_t kApiInternalError = 4;
    inline constexpr std::int32_t kApiInvalidParameters = 5;

    // Longitude comes first here but second in LocationData. All fields are doubles, so a copy by
    // position between the two would compile and swap the coordinates; copy by field name.
    struct ViewPointData
    {
        double longitudeDeg;
        double latitudeDeg;
        double mapAreaRadiusM;
        double gameAreaRadiusM;
    };

    struct LocationData
    {
        double LatitudeDeg;
        double LongitudeDeg;
        double AltitudeM;
        double AccuracyM;
        double TimestampS;
        // The five doubles end at byte 40, and the two 32-bit fields fill 40 to 47. The record is
        // therefore exactly 48 bytes with no hidden padding.
        std::uint32_t ProviderStatus;
        std::uint32_t LocationType;
    };

    struct CompassHeadingData
    {
        double HeadingDeg;
        double TimestampS;
    };

    struct SessionOptionsData
    {
        // A 32-bit integer instead of bool, whose size C++ leaves to the implementation; the
        // on/off arguments of the table slots follow the same rule.
        std::int32_t preventAccountCreation; // 0 or 1
    };

    // RPC reply (receiver of KestroServerSend).
    struct MarshallableByteArray
    {
        const std::uint8_t* array;
        std::int32_t size; // 0 or less: no bytes
        // Names the four bytes the compiler would add after size anyway. The stride in the
        // payloads array is thus 16: payloads[1] starts 16 bytes after payloads[0], not 12.
        std::int32_t padding;
    };

    // Reaches the receiver as the bare buffer of CallCallbackDelegate, which carries no length, so
    // payloadCount and each element's size are the only bounds. The buffer is valid only during
    // the call: bytes needed later, for example on another thread, must be copied first.
    struct MarshallableRpcResponseEventParams
    {
        std::int32_t rpcId;
        std::int32_t status;
        const MarshallableByteArray* payloads;
        std::int32_t payloadCount;
    };

    // Pushed-action batch (downstream-action receiver).
    struct MarshallableDownstreamAction
    {
        std::int32_t method;
        // Fills bytes 4 to 7 so that the 64-bit id starts at 8. With padding1 at the end the
        // record is 32 bytes, which is the step from one action to the next.
        std::int32_t padding0;
        std::uint64_t id;
        const std::uint8_t* payload;
        std::int32_t payloadSize;
        std::int32_t padding1;
    };

    struct MarshallableDownstreamActionEventParams
    {
        const MarshallableDownstreamAction* actions;
        std::int32_t actionCount;
    };

    // Channel-auth event (first receiver of KestroPluginSetCallbacks).
    struct MarshallableChannelAuthEventParams
    {
        std::uint32_t status_;
    };

    // Client-settings update (fifth receiver).
    struct MarshallableClientSettingsUpdatedEventParams
    {
        // Points into the callback's buffer, so a receiver that caches the settings has to copy
        // payloadSize bytes before it returns.
        const std::uint8_t* payload;
        std::int32_t payloadSize;
    };

    // Entity event records of the per-frame drain (KestroServerProcessEvents).
    struct CellCreateParams
    {
        std::uint64_t cellId;
        double x;
        double y;
        double z;
    };
    struct CellIdParams // CELL_DELETE, CELL_BEGIN, CELL_END
    {
        std::uint64_t cellId;
    };
    struct CellContextParams
    {
        std::uint64_t timestamp;
        // No length travels with this pointer; the record alone does not tell a reader how many
        // bytes may be read.
        const void* contextData;
    };
    struct GameEntityTranslateParams
    {
        const char* guid;
        std::uint64_t serverTimestamp;
        std::uintptr_t entityData; // handle from the byte allocator of the same drain, 0 for no payload
    };
    struct GameEntityGuidParams // DISPOSE, VISIBLE, UPDATE, HIDDEN, DELETE, IN_VIEW
    {
        const char* guid;
    };

    using CallCallbackDelegate = void (*)(std::uintptr_t handle, const std::uint8_t* buffer);
    using FreeHandleDelegate = void (*)(std::uintptr_t handle);
    using GameEventDelegateType = void (*)(std::int32_t gameEvent, const void* eventParams);
    using ByteAllocatorDelegateType = void (*)(std::int32_t requestedSize, std::uint8_t** rawPointer,
                                               std::uintptr_t* handle);
    using DeallocatorDelegateType = void (*)(std::uintptr_t handle);

    // The 40 entry points, in slot order. Every one returns an ApiError.
    struct KestroNativeBindings
    {
        std::int32_t (*KestroPluginAddHalvoLog)(const char* tag, const char* group, std::int32_t level,
                                                const char* message);
        std::int32_t (*KestroPluginAddHalvoMarker)(const char* message);
        std::int32_t (*KestroPluginBeginTrace)(const char* label);
        std::int32_t (*KestroPluginDeferLocationPermissionRequest)(std::int32_t on);
        std::int32_t (*KestroPluginEndTrace)();
        // The library writes the address of its text into the caller's pointer. The table has no
        // slot for giving such text back, so the caller reads or copies it and does not free it.
        std::int32_t (*KestroPluginGetDeviceCountryCode)(const char** text);
        std::int32_t (*KestroPluginGetDeviceLanguageCode)(const char** text);
        std::int32_t (*KestroPluginGetDeviceTimezone)(const char** text);
        // Two numbers come back: the return value says whether the call worked, and only then does
        // state hold the plug-in state.
        std::int32_t (*KestroPluginGetState)(std::int32_t* state);
        std::int32_t (*KestroPluginOnPause)();
        std::int32_t (*KestroPluginOnResume)();
        std::int32_t (*KestroPluginOnStart)();
        std::int32_t (*KestroPluginOnStop)();
        std::int32_t (*KestroPluginOnUpdate)();
        std::int32_t (*KestroPluginSetBackgroundMode)(std::int32_t on);
        // Takes both thunks and all five event handles in one call, so the handles must be made
        // first. They come from MakeEventHandle, whose receivers ignore release requests and stay
        // callable for the whole run.
        std::int32_t (*KestroPluginSetCallbacks)(CallCallbackDelegate callCallback, FreeHandleDelegate deleteCallback,
                                                 std::uintptr_t channelAuthEventHandle,
                                                 std::uintptr_t locationUpdateEventHandle,
                                                 std::uintptr_t downstreamActionEventHandle,
                                                 std::uintptr_t syncRequestedEventHandle,
                                                 std::uintptr_t clientSettingsUpdatedEventHandle);
        std::int32_t (*KestroPluginSetProduct)(const char* productName, const char* productVersion);
        std::int32_t (*KestroPluginSetUserAgent)(const char* userAgent);
        std::int32_t (*KestroPluginStartHalvo)(std::uint16_t port);
        std::int32_t (*KestroPluginStopHalvo)();
        std::int32_t (*KestroPluginSync)();
        // Here id is an output the library fills, while the get, set and remove slots take it by
        // value.
        std::int32_t (*KestroMapAddView)(std::int32_t* id, const ViewPointData* view);
        std::int32_t (*KestroMapClearCache)();
        std::int32_t (*KestroMapGetCompassHeading)(CompassHeadingData* heading);
        std::int32_t (*KestroMapGetCurrentLocation)(LocationData* location);
        std::int32_t (*KestroMapGetMaxViews)(std::int32_t* count);
        std::int32_t (*KestroMapGetView)(std::int32_t id, ViewPointData* view);
        std::int32_t (*KestroMapGetViewCount)(std::int32_t* count);
        std::int32_t (*KestroMapRemoveView)(std::int32_t id);
        std::int32_t (*KestroMapSetView)(std::int32_t id, const ViewPointData* view);
        // For an entity payload the library asks the allocator for requestedSize bytes and gets a
        // pointer to fill plus a handle. That handle then travels as entityData in
        // GameEntityTranslateParams, and the deallocator takes the same handle. The remaining
        // count is written to updatesLeft.
        std::int32_t (*KestroServerProcessEvents)(GameEventDelegateType eventCallback,
                                                  ByteAllocatorDelegateType allocator,
                                                  DeallocatorDelegateType deallocator, std::int32_t* updatesLeft);
        std::int32_t (*KestroServerRequestAuthToken)(const char* authId, const std::uint8_t* token,
                                                     std::int32_t tokenSize, const SessionOptionsData* options);
        // Separate from the send so that the caller knows the id, and can register the pending RPC
        // under it, before a reply can arrive on another thread.
        std::int32_t (*KestroServerGenerateRpcId)(std::int32_t* rpcId);
        // One RPC carries count actions. The methods and sizes arrays run in parallel, but bodies
        // is a single byte pointer, so sizes is what separates one action's bytes from the next.
        // The callback handle comes from MakeHandle, and deleteCallback gives it back.
        std::int32_t (*KestroServerSend)(std::int32_t timeoutMs, std::int32_t retryDelayMs, std::int32_t count,
                                         const std::int32_t* methods, const std::uint8_t* bodies,
                                         const std::int32_t* sizes, std::int32_t rpcId, std::uintptr_t callbackHandle,
                                         CallCallbackDelegate callCallback, FreeHandleDelegate deleteCallback);
        std::int32_t (*KestroServerSetDebugInfo)(const std::uint8_t* debugInfo, std::int32_t debugSize);
        std::int32_t (*KestroServerSetServer)(const char* hostPort);
        std::int32_t (*KestroServerTerminateSession)();
        std::int32_t (*KestroGameFindEntitiesInView)(std::int32_t viewId);
        std::int32_t (*KestroDebugSetDeviceHeading)(double headingDeg);
        std::int32_t (*KestroDebugSetDeviceLocation)(double latitudeDeg, double longitudeDeg, double altitudeM,
                                                     double accuracyM, std::uint32_t providerStatus,
                                                     std::uint32_t locationType);
    };

    // The library's one export: fills all 40 slots.
    using GetKestroApiFn = std::int32_t (*)(KestroNativeBindings* bindings);
}

// Passed to dlsym as is, so the library has to export the function under this exact unmangled
// name.
inline constexpr const char* kGetKestroApiName = "GetKestroApi";
// Counted by hand and compared with the struct below: a 41st slot makes the table 328 bytes
// against the expected 320 and stops the build until this number is raised too.
inline constexpr int kSlotCount = 40;

// Entity event codes of the drain (GameBindings.GameEvent).
enum class GameEvent : std::int32_t
{
    // The code tells the event callback how to read its void pointer: 3 is CellCreateParams, 4 to
    // 6 CellIdParams, 7 CellContextParams, 8 GameEntityTranslateParams, and 9 to 14
    // GameEntityGuidParams. Renumbering a value would make one side read the wrong record.
    GAME_EVENT_UNKNOWN = 0,
    SCENE_BEGIN = 1,
    SCENE_END = 2,
    CELL_CREATE = 3,
    CELL_DELETE = 4,
    CELL_BEGIN = 5,
    CELL_END = 6,
    CELL_CONTEXT = 7,
    GAME_ENTITY_TRANSLATE = 8,
    GAME_ENTITY_DISPOSE = 9,
    GAME_ENTITY_VISIBLE = 10,
    GAME_ENTITY_UPDATE = 11,
    GAME_ENTITY_HIDDEN = 12,
    GAME_ENTITY_DELETE = 13,
    GAME_ENTITY_IN_VIEW = 14,
};

// The offsets below count pointers as eight bytes; with four-byte pointers the table and the
// records holding pointers would have other layouts.
static_assert(sizeof(void*) == 8, "the plug-in boundary is laid out for 64-bit devices");

static_assert(sizeof(ViewPointData) == 32);
static_assert(offsetof(ViewPointData, longitudeDeg) == 0 && offsetof(ViewPointData, latitudeDeg) == 8);
static_assert(offsetof(ViewPointData, mapAreaRadiusM) == 16 && offsetof(ViewPointData, gameAreaRadiusM) == 24);
static_assert(sizeof(LocationData) == 48);
static_assert(offsetof(LocationData, LatitudeDeg) == 0 && offsetof(LocationData, LongitudeDeg) == 8);
static_assert(offsetof(LocationData, AltitudeM) == 16 && offsetof(LocationData, AccuracyM) == 24);
static_assert(offsetof(LocationData, TimestampS) == 32 && offsetof(LocationData, ProviderStatus) == 40);
static_assert(offsetof(LocationData, LocationType) == 44);
static_assert(sizeof(CompassHeadingData) == 16);
static_assert(offsetof(CompassHeadingData, HeadingDeg) == 0 && offsetof(CompassHeadingData, TimestampS) == 8);
static_assert(sizeof(SessionOptionsData) == 4);
static_assert(sizeof(MarshallableByteArray) == 16);
static_assert(offsetof(MarshallableByteArray, array) == 0 && offsetof(MarshallableByteArray, size) == 8);
// The fields end at byte 20 and pointer alignment rounds the record up to 24. It is passed singly,
// not as an array element, so the field offsets are what both sides depend on.
static_assert(offsetof(MarshallableRpcResponseEventParams, rpcId) == 0);
static_assert(offsetof(MarshallableRpcResponseEventParams, status) == 4);
static_assert(offsetof(MarshallableRpcResponseEventParams, payloads) == 8);
static_assert(offsetof(MarshallableRpcResponseEventParams, payloadCount) == 16);
static_assert(sizeof(MarshallableDownstreamAction) == 32);
static_assert(offsetof(MarshallableDownstreamAction, method) == 0 && offsetof(MarshallableDownstreamAction, id) == 8);
static_assert(offsetof(MarshallableDownstreamAction, payload) == 16);
static_assert(offsetof(MarshallableDownstreamAction, payloadSize) == 24);
static_assert(offsetof(MarshallableDownstreamActionEventParams, actions) == 0);
static_assert(offsetof(MarshallableDownstreamActionEventParams, actionCount) == 8);
static_assert(sizeof(MarshallableChannelAuthEventParams) == 4);
static_assert(offsetof(MarshallableClientSettingsUpdatedEventParams, payload) == 0);
static_assert(offsetof(MarshallableClientSettingsUpdatedEventParams, payloadSize) == 8);
static_assert(sizeof(CellCreateParams) == 32 && offsetof(CellCreateParams, z) == 24);
static_assert(sizeof(CellIdParams) == 8);
static_assert(sizeof(CellContextParams) == 16 && offsetof(CellContextParams, contextData) == 8);
static_assert(sizeof(GameEntityTranslateParams) == 24);
static_assert(offsetof(GameEntityTranslateParams, serverTimestamp) == 8);
static_assert(offsetof(GameEntityTranslateParams, entityData) == 16);
static_assert(sizeof(GameEntityGuidParams) == 8);

static_assert(sizeof(KestroNativeBindings) == kSlotCount * sizeof(void*));
// These anchors pin slots at the start, at group boundaries and at the end: KestroServerSend is
// slot 33, so byte 264. A slot inserted before an anchor shifts it and fails here. Between anchors
// the declaration order alone fixes the position, and swapping two neighbours there changes no
// checked offset.
static_assert(offsetof(KestroNativeBindings, KestroPluginAddHalvoLog) == 0);
static_assert(offsetof(KestroNativeBindings, KestroPluginGetState) == 8 * 8);
static_assert(offsetof(KestroNativeBindings, KestroPluginSetCallbacks) == 8 * 15);
static_assert(offsetof(KestroNativeBindings, KestroPluginSync) == 8 * 20);
static_assert(offsetof(KestroNativeBindings, KestroMapAddView) == 8 * 21);
static_assert(offsetof(KestroNativeBindings, KestroMapSetView) == 8 * 29);
static_assert(offsetof(KestroNativeBindings, KestroServerProcessEvents) == 8 * 30);
static_assert(offsetof(KestroNativeBindings, KestroServerSend) == 8 * 33);
static_assert(offsetof(KestroNativeBindings, KestroServerTerminateSession) == 8 * 36);
static_assert(offsetof(KestroNativeBindings, KestroGameFindEntitiesInView) == 8 * 37);
static_assert(offsetof(KestroNativeBindings, KestroDebugSetDeviceLocation) == 8 * 39);

} // namespace Corvane::Platform::Mirrin::Native

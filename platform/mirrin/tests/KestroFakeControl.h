#pragma once
// The test-only second export of our plug-in library: steers the in-process fake of the maker's servers. Used by
// tests, benchmarks and the fake backend of the app's embedded default; the plug-in client never calls it. It lives
// with the plug-in client's tests, and the stand-in library implements it. C layouts only.
//
//     auto* control = reinterpret_cast<GetKestroFakeControlFn>(dlsym(handle, kGetKestroFakeControlName));
//     KestroFakeControl fake{};
//     control(&fake);
//     fake.Reset(kFakeDeliveryManual);

#include "platform/mirrin/KestroNative.h"

#include <cstdint>

namespace Corvane::Platform::Mirrin::Native
{

extern "C"
{
    inline constexpr std::int32_t kFakeDeliveryThread =
        0; // a plug-in thread delivers every callback as soon as it is due
    inline constexpr std::int32_t kFakeDeliveryManual =
        1; // callbacks wait until DeliverPending is called (deterministic tests)

    // Answers one action: writes its reply payload through write(writeContext, bytes, size) (or nothing) and
    // returns the action's RpcStatus (1 for success). The RPC's status is the first non-success of its actions.
    using KestroFakeWriteFn = void (*)(void* writeContext, const std::uint8_t* bytes, std::int32_t size);
    using KestroFakeRpcHandler = std::int32_t (*)(void* user, std::int32_t method, const std::uint8_t* body,
                                                  std::int32_t size, KestroFakeWriteFn write, void* writeContext);

    // Answers one token request of a session: the provider id, the credential bytes and the session's
    // prevent-account-creation option (0 or 1). Writes at most `capacity` channel-auth events into `events` and
    // returns how many it wrote; none leaves the request unanswered. Runs on the thread that requests the token.
    using KestroFakeLoginHandler = std::int32_t (*)(void* user, const char* providerId, const std::uint8_t* credential,
                                                    std::int32_t size, std::int32_t preventAccountCreation,
                                                    std::uint32_t* events, std::int32_t capacity);
    inline constexpr std::int32_t kFakeLoginEventCapacity = 8;

    // One pushed action of a batch.
    struct KestroFakeAction
    {
        std::int32_t method;
        std::uint64_t id;
        const std::uint8_t* payload;
        std::int32_t payloadSize;
    };

    // What the fake saw of one sent RPC.
    struct KestroFakeSentRpc
    {
        std::int32_t rpcId;
        std::int32_t timeoutMs;
        std::int32_t retryDelayMs;
        std::int32_t count;
        std::int32_t attempts; // 1 plus the retries the fake made
        std::int32_t methods[16];
        std::int32_t sizes[16];
    };

    struct KestroFakeControl
    {
        // Back to a fresh fake: no handlers, no script, no views, no entities, no captures, nothing pending.
        void (*Reset)(std::int32_t deliveryMode);
        // Runs every due callback on the calling thread (manual mode); returns how many ran.
        std::int32_t (*DeliverPending)();
        // Manual mode: the number of callbacks waiting.
        std::int32_t (*PendingCount)();
        // Every later call of that slot (1 to 40) returns this ApiError (0 to stop forcing).
        void (*ForceError)(std::int32_t slot, std::int32_t apiError);
        // Makes the fake hand out no RPC id (GenerateRpcId succeeds and writes 0).
        void (*SetRpcIdsExhausted)(std::int32_t exhausted);

        void (*SetRpcHandler)(std::int32_t method, KestroFakeRpcHandler handler, void* user);
        // Replies of RPCs holding this method: a forced status (0: none), the first `timeouts` attempts time out
        // (retried after retryDelayMs unless it is -1, then NoRetriesError; more than 3 timeouts also end there),
        // and the payload count reported differs by `payloadCountDelta` (records beyond the actions are empty).
        void (*SetRpcFault)(std::int32_t method, std::int32_t status, std::int32_t timeouts,
                            std::int32_t payloadCountDelta);
        // The RPCs sent so far (their replies wait for DeliverPending in manual mode, so a test can cancel first).
        std::int32_t (*SentRpcCount)();
        std::int32_t (*GetSentRpc)(std::int32_t index, KestroFakeSentRpc* out);
        // Copies the body bytes of one sent RPC (all actions back to back); returns the byte count.
        std::int32_t (*GetSentRpcBody)(std::int32_t index, std::uint8_t* out, std::int32_t capacity);

        void (*PushActions)(const KestroFakeAction* actions, std::int32_t count);
        void (*PushClientSettings)(const std::uint8_t* payload, std::int32_t size);
        void (*PushLocation)(const LocationData* location);
        void (*RequestSync)();

        // Login: each token request is answered by the next scripted answer (a list of channel-auth events,
        // terminated by 0); without a script, by the login handler when one is set; with neither, a credential of
        // one or more bytes gets GotAuthToken and an empty one AuthTokenRequestFailed. EmitAuthEvent sends one
        // event now.
        void (*ScriptLogin)(const std::uint32_t* events, std::int32_t count);
        void (*EmitAuthEvent)(std::uint32_t status);

        // The entity world: queued events are drained, in order, by the next KestroServerProcessEvents.
        void (*QueueGameEvent)(std::int32_t gameEvent, const char* guid, std::uint64_t serverTimestamp,
                               const std::uint8_t* payload, std::int32_t payloadSize);
        // FindEntitiesInView(viewId) reports this guid in view.
        void (*PlaceEntityInView)(std::int32_t viewId, const char* guid);

        void (*SetCurrentLocation)(const LocationData* location);
        void (*SetCurrentHeading)(const CompassHeadingData* heading);
        // which: 0 country code, 1 language code, 2 time zone; null leaves the plug-in's text pointer null.
        void (*SetDeviceText)(std::int32_t which, const char* text);
        void (*SetPluginState)(std::int32_t state);

        // The names of the entry points called since Reset, one per line, with arguments that carry no secret
        // (a token request shows the provider id, the credential's byte count and the prevent-account-creation
        // option only: "KestroServerRequestAuthToken guest_login_token bytes=52 prevent=1"). Returns the full length.
        std::int32_t (*GetCallLog)(char* out, std::int32_t capacity);
        // The server text last set ("" when none).
        std::int32_t (*GetServer)(char* out, std::int32_t capacity);
        // Credential bytes of the last token request, reduced to a 64-bit digest (never the bytes themselves).
        std::uint64_t (*LastCredentialDigest)();

        // The login handler that answers token requests a script does not (null: none). Kept until Reset.
        void (*SetLoginHandler)(KestroFakeLoginHandler handler, void* user);
        // The view table as the client last set it: copies view viewId into out and returns 1, or returns 0 when
        // the client holds no such view. Forced errors of the view slots do not apply: it is the server's own table.
        std::int32_t (*ReadView)(std::int32_t viewId, ViewPointData* out);
    };

    using GetKestroFakeControlFn = std::int32_t (*)(KestroFakeControl* control);
}

inline constexpr const char* kGetKestroFakeControlName = "GetKestroFakeControl";

} // namespace Corvane::Platform::Mirrin::Native

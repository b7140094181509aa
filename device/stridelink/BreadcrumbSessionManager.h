#pragma once
// In-process breadcrumb sessions: the native session operations (create, start, stop, query) answered with the
// native result codes, the sessions kept in memory and counted down in one-second ticks, and their trails sent to
// the server with UPDATE_BREADCRUMB_HISTORY (361000). The user sets CurrentLocation as the player moves and calls
// Update once a second (each call is one second).
//
// Sends: at most one per session is in flight; a success removes exactly the records it carried (records taken
// meanwhile stay), a failure keeps them for the next period, and a session keeps at most kMaxPendingRecords (the
// oldest go first, with a warning). A send the plug-in never answers is given up after kLostSendTicks ticks.
//
// Threads: every operation takes the manager's own lock, so the session operations, CurrentLocation and Update may
// be called from any thread. The send completions run on the main thread (the plug-in's replies); the RPC manager
// is called outside the lock.
//
//     BreadcrumbSessionManager sessions(clock);
//     sessions.InitializeBreadcrumbSessionManager(&plugin);
//     sessions.CreateSession({.context = "road", .durationS = 120, .minUpdateIntervalS = 10});
//     sessions.StartSession("road");
//     every second: sessions.SetCurrentLocation(position); sessions.Update();

#include "device/stridelink/StrideLinkEnums.h"
#include "device/stridelink/StrideLinkRecords.h"
#include "platform/mirrin/ViewPoint.h"
#include "protocol/device/BreadcrumbActions.msg.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class IClock;
}

namespace Corvane::Platform::StrideLink::Util
{
class RpcHelper;
}

namespace Corvane::Platform::StrideLink::Services::BreadcrumbService
{

using Internal::Protos::BreadcrumbRecordProto;

// One recorded position and the number it was taken under (numbers grow per session, so a completion can tell
// which records it carried).
struct PendingBreadcrumb
{
    std::uint64_t Sequence = 0;
    BreadcrumbRecordProto Record;
};

struct BreadcrumbSessionData
{
    bool initialBreadCrumbRequest = false;
    std::int32_t timerS = 0; // ticks since the last completed periodic send
    std::int64_t lastLocationUpdateS = 0;
    BreadcrumbSessionState sessionState;
    BreadcrumbSessionInfo breadcrumbSessionInfo;
    std::deque<PendingBreadcrumb> breadcrumbRecordProtoList; // not yet sent, oldest first

    // The send in flight (0: none), the ticks it has been out, whether the last periodic send failed (the next try
    // then waits a period), and the number of the next record.
    std::uint64_t inFlightSend = 0;
    std::int32_t inFlightTicks = 0;
    bool lastSendFailed = false;
    std::uint64_t nextSequence = 1;

    [[nodiscard]] static BreadcrumbSessionData From(const BreadcrumbSessionInfo& info);
};

class BreadcrumbSessionManager
{
public:
    static constexpr std::int32_t rpcTimerS = 60;
    static constexpr std::size_t kMaxPendingRecords = 1000;
    // Longer than the RPC manager's time-out with its retries: a completion that has not come by then never will.
    static constexpr std::int32_t kLostSendTicks = 120;
    // Where CurrentLocation starts once initialized, before the user sets a position (degrees).
    static constexpr double kDefaultLatitudeDeg = 37.7749;
    static constexpr double kDefaultLongitudeDeg = -122.4194;

    // The clock gives "now" for the records' times; not owned, outlives the manager.
    explicit BreadcrumbSessionManager(const Ruvadi::Engine::IClock& clock);
    ~BreadcrumbSessionManager();
    BreadcrumbSessionManager(const BreadcrumbSessionManager&) = delete;
    BreadcrumbSessionManager& operator=(const BreadcrumbSessionManager&) = delete;

    void InitializeBreadcrumbSessionManager(Mirrin::IMirrinPlugin* plugin);

    [[nodiscard]] Mirrin::Location CurrentLocation() const;
    void SetCurrentLocation(const Mirrin::Location& location);

    std::int32_t CreateSession(const BreadcrumbSessionInfo& sessionInfo);
    std::int32_t StartSession(const std::string& context);
    std::int32_t StopSession(const std::string& context);
    std::int32_t QuerySession(const std::string& context, BreadcrumbSessionState& sessionState);
    void Update();

    // What the sessions hold, for the road and tests: none for an unknown context.
    [[nodiscard]] std::optional<BreadcrumbSessionData> Session(const std::string& context) const;
    // Records and uploads the server has confirmed over the manager's life.
    [[nodiscard]] std::int64_t RecordsSent() const;
    [[nodiscard]] std::int64_t UploadsSent() const;

private:
    struct Send;
    struct Shared;

    void AddBreadcrumbLocation(BreadcrumbSessionData& session);
    // Prepares a send of the session's pending records under the lock; none when one is in flight or nothing waits.
    [[nodiscard]] std::optional<Send> PrepareSend(const std::string& context, BreadcrumbSessionData& session,
                                                  bool isInitialUpdate);
    void UpdateBreadcrumb(const std::string& context, BreadcrumbSessionData& session, std::vector<Send>& sends);
    // Hands prepared sends to the plug-in, outside the lock.
    void Dispatch(std::vector<Send> sends);
    [[nodiscard]] std::int64_t MillisNow() const;

    const Ruvadi::Engine::IClock& m_clock;
    // Shared with the completions, which may outlive the manager.
    std::shared_ptr<Shared> m_shared;
};

} // namespace Corvane::Platform::StrideLink::Services::BreadcrumbService

/*
 * Answers the four allowance calls of the fake game server for one time-based tracker that accrues
 * keys. Handle takes a request under m_lock, lets a scripted status pre-empt it, and otherwise
 * passes it to Update, which accrues, or Collect, which moves waiting keys into the vault. The
 * tracker itself lives in the world's inventory: both read it with HeldTracker, change the copy
 * and write it back with Keep. This object holds only the clock and the scripted deviations.
 */
#include "plugin/fakegame/FakeAllowanceHandlers.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/AllowanceRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

// The clock that Update falls back on while m_now is empty; unix milliseconds, the unit of
// ResetTime.
std::int64_t SystemNowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fake_game", Core::LogLevel::Info);
    return s_log;
}

// Each reply type has its own Result field, so the template fills just that one and leaves the
// rest at their defaults.
template <class Reply> std::string Typed(StatusCode status)
{
    Reply reply;
    reply.Result = status;
    return reply.ToByteArray();
}

// The typed reply of code carrying status.
std::string TypedReply(std::int32_t code, StatusCode status)
{
    switch (code)
    {
    case FakeAllowanceHandlers::kCollect:
        return Typed<Rpc::CollectAllowanceByIdResponseProto>(status);
    case FakeAllowanceHandlers::kCollectAll:
        return Typed<Rpc::CollectAllAllowancesResponseProto>(status);
    case FakeAllowanceHandlers::kUpdateAll:
        return Typed<Rpc::UpdateAllAllowanceTrackersResponseProto>(status);
    // Serves kUpdateTracker, the one installed code without a case of its own.
    default:
        return Typed<Rpc::UpdateAllowanceTrackerByIdResponseProto>(status);
    }
}

// An answer of code with status in the envelope and the typed reply, changing nothing. The all-tracker calls print
// the fake's line.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    // Also used for outcomes that are not errors: an update of all trackers when the player has
    // none, or a scripted status, even SUCCESS. ChangedItems stays empty in each case.
    MutatingAnswer answer;
    answer.Status = status;
    answer.TypedReply = TypedReply(code, status);
    if (code == FakeAllowanceHandlers::kUpdateAll || code == FakeAllowanceHandlers::kCollectAll)
        Log().Info("fake game: {0} {1} x0 -> {2}", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)),
                   FakeAllowanceHandlers::kTrackerId, Protocol::EnumNameOrNumber(status));
    return answer;
}

} // namespace

std::shared_ptr<FakeAllowanceHandlers> FakeAllowanceHandlers::Install(FakeGameServer& server, const FakeGameData&)
{
    auto allowances = std::make_shared<FakeAllowanceHandlers>(server.World());
    // Each handler's closure shares ownership, so the object outlives the caller's pointer for as
    // long as a handler is kept.
    for (const auto code : {kUpdateAll, kUpdateTracker, kCollectAll, kCollect})
        server.SetMutatingHandler(code, [allowances](std::int32_t asked, std::string_view request)
                                  { return allowances->Handle(asked, request); });
    return allowances;
}

void FakeAllowanceHandlers::SetClock(std::function<std::int64_t()> nowMillis)
{
    std::lock_guard lock(m_lock);
    m_now = std::move(nowMillis);
}

void FakeAllowanceHandlers::ScriptStatus(std::int32_t code, StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(code, status);
}

void FakeAllowanceHandlers::ScriptPartialCollection(std::int32_t quantity)
{
    std::lock_guard lock(m_lock);
    // Applies to the next collection that finds keys waiting; a collection that fails earlier
    // leaves it pending.
    m_partial = quantity;
}

void FakeAllowanceHandlers::ScriptStaleReset()
{
    std::lock_guard lock(m_lock);
    m_staleReset = true;
}

std::int32_t FakeAllowanceHandlers::KeysHeld() const
{
    return m_world->Held(kKeyItemId);
}

std::int32_t FakeAllowanceHandlers::KeysWaiting() const
{
    const auto tracker = HeldTracker();
    return tracker ? tracker->Waiting : 0;
}

std::int64_t FakeAllowanceHandlers::ResetTimeMillis() const
{
    const auto tracker = HeldTracker();
    return tracker ? tracker->ResetTime : 0;
}

// Reads the tracker afresh from the world without taking m_lock, so Update and Collect can call it
// while Handle holds that lock. A tracker of another tracking type counts as none.
std::optional<FakeAllowanceHandlers::Tracker> FakeAllowanceHandlers::HeldTracker() const
{
    using Tracking = Protos::Inventory::AllowanceTracker::TrackingTypeOneofCase;
    const auto item = m_world->Find(RuvadiInventoryItemProto::TypeOneofCase::AllowanceTracker, kTrackerId);
    if (!item || item->AllowanceTracker().TrackingTypeCase() != Tracking::AllowanceTimeTracker)
        return std::nullopt;
    const auto& time = item->AllowanceTracker().AllowanceTimeTracker();
    Tracker tracker;
    // Entries are summed whatever item they name; Keep later writes the sum back as one entry of
    // kKeyItemId.
    for (const auto& ready : time.ReadyToCollectAllowanceFromTime)
        tracker.Waiting += ready.Quantity;
    // Without an interval tracker ResetTime stays 0, which Update takes as accrual not yet
    // started.
    if (time.AllowanceFromTimeIntervalTracker)
        tracker.ResetTime = time.AllowanceFromTimeIntervalTracker.Get().ResetTime;
    return tracker;
}

MutatingAnswer FakeAllowanceHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
    // Taken before the request is parsed, so a scripted status answers even a malformed request
    // and leaves a pending partial collection or stale reset for a later call.
    if (const auto scripted = m_script.Take(code))
        return Failing(code, *scripted);
    return code == kCollect || code == kCollectAll ? Collect(code, request) : Update(code, request);
}

MutatingAnswer FakeAllowanceHandlers::Update(std::int32_t code, std::string_view request)
{
    auto tracker = HeldTracker();
    if (code == kUpdateAll)
    {
        // Every tracker the player has: none is a success that changes nothing.
        if (!Rpc::UpdateAllAllowanceTrackersRequestProto::ParseFrom(request))
            return Failing(code, StatusCode::ERR);
        if (!tracker)
            return Failing(code, StatusCode::SUCCESS);
    }
    else
    {
        const auto asked = Rpc::UpdateAllowanceTrackerByIdRequestProto::ParseFrom(request);
        if (!asked)
            return Failing(code, StatusCode::ERR);
        if (!tracker || asked->TrackerId != kTrackerId)
            return Failing(code, StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND);
    }
    const auto now = m_now ? m_now() : SystemNowMillis();
    // The stale reset replaces this update's accrual: the reply carries a reset time one second in
    // the past and no new key. The next update then finds that time due and adds the key.
    if (std::exchange(m_staleReset, false))
        tracker->ResetTime = now - 1000;
    else if (tracker->ResetTime == 0)
        tracker->ResetTime = now + kKeyIntervalMillis; // the first update starts the accrual
    else if (tracker->ResetTime <= now)
    {
        // One key per update, however late it comes, and the next interval runs from now. With
        // interval I, a first update at t sets t+I; an update at t+3I adds one key, not three, and
        // sets t+4I.
        ++tracker->Waiting;
        tracker->ResetTime = now + kKeyIntervalMillis;
    }
    MutatingAnswer answer;
    answer.TypedReply = TypedReply(code, StatusCode::SUCCESS);
    answer.ChangedItems.push_back(Keep(*tracker));
    if (code == kUpdateAll)
        Log().Info("fake game: {0} {1} x1 -> SUCCESS", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)),
                   kTrackerId);
    return answer;
}

MutatingAnswer FakeAllowanceHandlers::Collect(std::int32_t code, std::string_view request)
{
    if (code == kCollectAll)
    {
        if (!Rpc::CollectAllAllowancesRequestProto::ParseFrom(request))
            return Failing(code, StatusCode::ERR);
    }
    else
    {
        const auto asked = Rpc::CollectAllowanceByIdRequestProto::ParseFrom(request);
        if (!asked)
            return Failing(code, StatusCode::ERR);
        if (!HeldTracker() || asked->TrackerId != kTrackerId)
            return Failing(code, StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND);
    }
    auto tracker = HeldTracker();
    // Collecting all without a tracker ends here as empty, whereas updating all without one
    // succeeds.
    if (!tracker || tracker->Waiting < 1)
        return Failing(code, StatusCode::ERR_ALLOWANCE_EMPTY_READY_TO_COLLECT);
    const auto limit = std::exchange(m_partial, std::nullopt);
    // The clamp keeps Waiting from going negative. With 3 waiting, a limit of 2 moves 2 and leaves
    // 1, a partial success; a limit of 5 moves all 3, a full one; a limit of 0 or less moves none
    // and is still partial.
    const auto moved = limit ? std::clamp(*limit, 0, tracker->Waiting) : tracker->Waiting;
    tracker->Waiting -= moved;
    const auto status = tracker->Waiting > 0 ? StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED : StatusCode::SUCCESS;
    MutatingAnswer answer;
    // The partial status goes into the typed reply only; the envelope's Status keeps its default.
    answer.TypedReply = TypedReply(code, status);
    answer.ChangedItems.push_back(Keep(*tracker));
    answer.ChangedItems.push_back(m_world->AddToVault(std::string(kKeyItemId), moved));
    if (code == kCollectAll)
        Log().Info("fake game: {0} {1} x{2} -> {3}", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)),
                   kKeyItemId, moved, Protocol::EnumNameOrNumber(status));
    return answer;
}

// Builds the whole inventory item anew from the two tracked values, so nothing else of the held
// record is carried over.
std::string FakeAllowanceHandlers::Keep(const Tracker& tracker)
{
    RuvadiInventoryItemProto item;
    auto& record = item.MutableAllowanceTracker();
    record.Id = std::string(kTrackerId);
    auto& time = record.MutableAllowanceTimeTracker();
    // With no keys waiting the ready list stays empty, rather than holding an entry of quantity 0.
    if (tracker.Waiting > 0)
    {
        auto& ready = time.ReadyToCollectAllowanceFromTime.emplace_back();
        ready.RefViVaultItemId = std::string(kKeyItemId);
        ready.Quantity = tracker.Waiting;
    }
    time.AllowanceFromTimeIntervalTracker.Mutable().ResetTime = tracker.ResetTime;
    return m_world->Put(item);
}

} // namespace Ruvadi::Plugin::FakeGame

#include "plugin/fakegame/FakeAllowanceHandlers.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeVault.h"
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
    default:
        return Typed<Rpc::UpdateAllowanceTrackerByIdResponseProto>(status);
    }
}

// An answer of code with status in the envelope and the typed reply, changing nothing. The all-tracker calls print
// the fake's line.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    answer.TypedReply = TypedReply(code, status);
    if (code == FakeAllowanceHandlers::kUpdateAll || code == FakeAllowanceHandlers::kCollectAll)
        Log().Info("fake game: {0} {1} x0 -> {2}", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)),
                   FakeAllowanceHandlers::kTrackerId, Protocol::EnumNameOrNumber(status));
    return answer;
}

} // namespace

std::shared_ptr<FakeAllowanceHandlers> FakeAllowanceHandlers::Install(FakeGameServer& server, const FakeGameData& data,
                                                                      std::shared_ptr<SharedVault> vault)
{
    auto allowances = std::make_shared<FakeAllowanceHandlers>(std::move(vault));
    using Record = RuvadiInventoryItemProto::TypeOneofCase;
    using Tracking = Protos::Inventory::AllowanceTracker::TrackingTypeOneofCase;
    for (const auto& bytes : data.InventoryItems)
    {
        const auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        if (!item)
            continue;
        if (item->TypeCase() == Record::AllowanceTracker && item->AllowanceTracker().Id == kTrackerId &&
            item->AllowanceTracker().TrackingTypeCase() == Tracking::AllowanceTimeTracker)
        {
            const auto& time = item->AllowanceTracker().AllowanceTimeTracker();
            allowances->m_hasTracker = true;
            for (const auto& ready : time.ReadyToCollectAllowanceFromTime)
                allowances->m_waiting += ready.Quantity;
            if (time.AllowanceFromTimeIntervalTracker)
                allowances->m_resetTime = time.AllowanceFromTimeIntervalTracker.Get().ResetTime;
        }
    }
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
    m_partial = quantity;
}

void FakeAllowanceHandlers::ScriptStaleReset()
{
    std::lock_guard lock(m_lock);
    m_staleReset = true;
}

std::int32_t FakeAllowanceHandlers::KeysHeld() const
{
    return m_vault->Held(kKeyItemId);
}

std::int32_t FakeAllowanceHandlers::KeysWaiting() const
{
    std::lock_guard lock(m_lock);
    return m_waiting;
}

std::int64_t FakeAllowanceHandlers::ResetTimeMillis() const
{
    std::lock_guard lock(m_lock);
    return m_resetTime;
}

MutatingAnswer FakeAllowanceHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
    if (const auto scripted = m_script.Take(code))
        return Failing(code, *scripted);
    return code == kCollect || code == kCollectAll ? Collect(code, request) : Update(code, request);
}

MutatingAnswer FakeAllowanceHandlers::Update(std::int32_t code, std::string_view request)
{
    if (code == kUpdateAll)
    {
        // Every tracker the player has: none is a success that changes nothing.
        if (!Rpc::UpdateAllAllowanceTrackersRequestProto::ParseFrom(request))
            return Failing(code, StatusCode::ERR);
        if (!m_hasTracker)
            return Failing(code, StatusCode::SUCCESS);
    }
    else
    {
        const auto asked = Rpc::UpdateAllowanceTrackerByIdRequestProto::ParseFrom(request);
        if (!asked)
            return Failing(code, StatusCode::ERR);
        if (!m_hasTracker || asked->TrackerId != kTrackerId)
            return Failing(code, StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND);
    }
    const auto now = m_now ? m_now() : SystemNowMillis();
    if (std::exchange(m_staleReset, false))
        m_resetTime = now - 1000;
    else if (m_resetTime == 0)
        m_resetTime = now + kKeyIntervalMillis; // the first update starts the accrual
    else if (m_resetTime <= now)
    {
        ++m_waiting;
        m_resetTime = now + kKeyIntervalMillis;
    }
    MutatingAnswer answer;
    answer.TypedReply = TypedReply(code, StatusCode::SUCCESS);
    answer.ChangedItems.push_back(TrackerRecord());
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
        if (!m_hasTracker || asked->TrackerId != kTrackerId)
            return Failing(code, StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND);
    }
    if (!m_hasTracker || m_waiting < 1)
        return Failing(code, StatusCode::ERR_ALLOWANCE_EMPTY_READY_TO_COLLECT);
    const auto limit = std::exchange(m_partial, std::nullopt);
    const auto moved = limit ? std::clamp(*limit, 0, m_waiting) : m_waiting;
    m_waiting -= moved;
    const auto status = m_waiting > 0 ? StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED : StatusCode::SUCCESS;
    MutatingAnswer answer;
    answer.TypedReply = TypedReply(code, status);
    answer.ChangedItems.push_back(TrackerRecord());
    answer.ChangedItems.push_back(m_vault->Add(std::string(kKeyItemId), moved));
    if (code == kCollectAll)
        Log().Info("fake game: {0} {1} x{2} -> {3}", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)),
                   kKeyItemId, moved, Protocol::EnumNameOrNumber(status));
    return answer;
}

std::string FakeAllowanceHandlers::TrackerRecord() const
{
    RuvadiInventoryItemProto item;
    auto& tracker = item.MutableAllowanceTracker();
    tracker.Id = std::string(kTrackerId);
    auto& time = tracker.MutableAllowanceTimeTracker();
    if (m_waiting > 0)
    {
        auto& ready = time.ReadyToCollectAllowanceFromTime.emplace_back();
        ready.RefViVaultItemId = std::string(kKeyItemId);
        ready.Quantity = m_waiting;
    }
    time.AllowanceFromTimeIntervalTracker.Mutable().ResetTime = m_resetTime;
    return item.ToByteArray();
}

} // namespace Ruvadi::Plugin::FakeGame

#include "plugin/fakegame/FakeAllowanceHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/gamerpc/AllowanceRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Ruvadi::FakeGame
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

// An answer of code with status in the envelope and the typed reply, changing nothing.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    if (code == FakeAllowanceHandlers::kCollect)
    {
        Rpc::CollectAllowanceByIdResponseProto reply;
        reply.Result = status;
        answer.TypedReply = reply.ToByteArray();
    }
    else
    {
        Rpc::UpdateAllowanceTrackerByIdResponseProto reply;
        reply.Result = status;
        answer.TypedReply = reply.ToByteArray();
    }
    return answer;
}

} // namespace

std::shared_ptr<FakeAllowanceHandlers> FakeAllowanceHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto allowances = std::make_shared<FakeAllowanceHandlers>();
    using Record = RuvadiInventoryItemProto::TypeOneofCase;
    using Tracking = Protos::Inventory::AllowanceTracker::TrackingTypeOneofCase;
    for (const auto& bytes : data.InventoryItems)
    {
        const auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        if (!item)
            continue;
        if (item->TypeCase() == Record::PlayerVaultItem && item->PlayerVaultItem().RefViId == kKeyItemId)
            allowances->m_held = item->PlayerVaultItem().Quantity;
        else if (item->TypeCase() == Record::AllowanceTracker && item->AllowanceTracker().Id == kTrackerId &&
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
    for (const auto code : {kUpdateTracker, kCollect})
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
    std::lock_guard lock(m_lock);
    return m_held;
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
    return code == kCollect ? Collect(request) : Update(request);
}

MutatingAnswer FakeAllowanceHandlers::Update(std::string_view request)
{
    const auto asked = Rpc::UpdateAllowanceTrackerByIdRequestProto::ParseFrom(request);
    if (!asked)
        return Failing(kUpdateTracker, StatusCode::ERR);
    if (!m_hasTracker || asked->TrackerId != kTrackerId)
        return Failing(kUpdateTracker, StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND);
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
    Rpc::UpdateAllowanceTrackerByIdResponseProto reply;
    reply.Result = StatusCode::SUCCESS;
    answer.TypedReply = reply.ToByteArray();
    answer.ChangedItems.push_back(TrackerRecord());
    return answer;
}

MutatingAnswer FakeAllowanceHandlers::Collect(std::string_view request)
{
    const auto asked = Rpc::CollectAllowanceByIdRequestProto::ParseFrom(request);
    if (!asked)
        return Failing(kCollect, StatusCode::ERR);
    if (!m_hasTracker || asked->TrackerId != kTrackerId)
        return Failing(kCollect, StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND);
    if (m_waiting < 1)
        return Failing(kCollect, StatusCode::ERR_ALLOWANCE_EMPTY_READY_TO_COLLECT);
    const auto limit = std::exchange(m_partial, std::nullopt);
    const auto moved = limit ? std::clamp(*limit, 0, m_waiting) : m_waiting;
    m_waiting -= moved;
    m_held += moved;
    MutatingAnswer answer;
    Rpc::CollectAllowanceByIdResponseProto reply;
    reply.Result = m_waiting > 0 ? StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED : StatusCode::SUCCESS;
    answer.TypedReply = reply.ToByteArray();
    answer.ChangedItems.push_back(TrackerRecord());
    answer.ChangedItems.push_back(KeyRecord());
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

std::string FakeAllowanceHandlers::KeyRecord() const
{
    RuvadiInventoryItemProto item;
    auto& vault = item.MutablePlayerVaultItem();
    vault.RefViId = std::string(kKeyItemId);
    vault.Quantity = m_held;
    return item.ToByteArray();
}

} // namespace Ruvadi::FakeGame

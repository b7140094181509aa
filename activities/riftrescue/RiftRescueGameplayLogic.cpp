/*
 * Carries one shot from aim to verdict: a completed cast reaches Shoot, which sends the request
 * and fires the selected emitter, and the emitter's completed volley comes back to
 * OnVolleyComplete to be judged. Reply and volley run side by side, so whether the next shot is
 * offered is worked out afresh from the selection, the volley in flight, the awaited reply and the
 * charge, then passed to the input panel and a channel. Listeners called along the way may dispose
 * of this object, so m_disposed is tested again after such calls.
 */
#include "activities/riftrescue/RiftRescueGameplayLogic.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueHealth.h"
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IVaultManager.h"

#include <algorithm>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

Core::LogGroup& Log = Core::LogGroup::Create("RiftRescue.gameplaylogic", Core::LogLevel::Error);

} // namespace

RiftRescueGameplayLogic::RiftRescueGameplayLogic(Parts parts, const RiftRescueGameplayValues& values,
                                                 std::span<const RiftRescueProjectileEmitterData> shotList,
                                                 const EmitterMaker& makeEmitter)
    : m_parts(std::move(parts)), _stabilityManager(values), m_self(std::make_shared<RiftRescueGameplayLogic*>(this))
{
    for (const auto& entry : shotList)
    {
        const std::string& id = entry.ShotItem.RefRrscShotConfig;
        // Tested before makeEmitter runs, so a duplicate builds nothing. Only ids that got an
        // emitter count: if the first entry's maker returned none, a later entry of the same id is
        // still tried.
        if (_emitters.contains(id))
        {
            Log.Warning("Rift rescue shot {0} is listed twice; the second entry is dropped", id);
            continue;
        }
        auto emitter = makeEmitter ? makeEmitter(entry) : nullptr;
        if (emitter == nullptr)
            continue;
        // Taken before the unique_ptr moves into the map; the emitter itself stays where it is, so
        // the pointer remains a valid key for finding the listener again in Dispose.
        IRiftRescueProjectileEmitter* raw = emitter.get();
        m_volleyListeners[raw] =
            raw->OnVolleyComplete().Add([this](const RiftRescueVolleyResults& results) { OnVolleyComplete(results); });
        _emitters.emplace(id, std::move(emitter));
    }
    // Without a targeting m_castListener stays 0, which Dispose reads as nothing to remove.
    if (auto* targeting = m_parts.Targeting.Get())
        m_castListener = targeting->CastComplete().Add([this](const RiftRescueCastTargetingData& aim) { Shoot(aim); });
    else
        Log.Error("Rift rescue gameplay has no targeting; no shot can be aimed");
}

RiftRescueGameplayLogic::~RiftRescueGameplayLogic()
{
    Dispose();
}

void RiftRescueGameplayLogic::Dispose()
{
    // The destructor calls this too, so a second run after an explicit Dispose must do nothing.
    if (m_disposed)
        return;
    // Both marks are set before the teardown begins, so a callback arriving during it finds the
    // game over and returns.
    m_disposed = true;
    *m_self = nullptr;
    for (auto& [id, emitter] : _emitters)
    {
        // The listener goes before the emitter is disposed of, so whatever Dispose does to a
        // volley in flight is no longer judged as a hit or a miss.
        if (const auto listener = m_volleyListeners.find(emitter.get()); listener != m_volleyListeners.end())
            emitter->OnVolleyComplete().Remove(listener->second);
        emitter->Dispose();
    }
    m_volleyListeners.clear();
    // Only the selection is cleared. The emitters stay in the map until destruction, so a Dispose
    // reached from inside an emitter's own completion event does not free the emitter that is
    // still running.
    _activeEmitter = nullptr;
    if (auto* targeting = m_parts.Targeting.Get(); targeting != nullptr && m_castListener != 0)
        targeting->CastComplete().Remove(m_castListener);
    m_castListener = 0;
}

bool RiftRescueGameplayLogic::CanAffordShot(const RiftRescueProjectileEmitterData& shot)
{
    const std::int32_t cost = shot.ShotTier.ChargeCost;
    if (cost <= 0)
        return true;
    const auto* vaults = Core::Singleton<State::IVaultManager>::Get(); // none in a boot without the player's vault
    if (vaults == nullptr)
        return true;
    // This only asks the vault; nothing in this class deducts the charge.
    Protos::Gmt::CostItem charge;
    charge.RefViItem = std::string(kChargeItemId);
    charge.Count = cost;
    return vaults->CanAfford(&charge);
}

bool RiftRescueGameplayLogic::IsShotAvailable() const
{
    // The null test must come first, as the volley and cost tests both dereference the emitter.
    return _activeEmitter != nullptr && !_activeEmitter->HasActiveVolley() && !_waitingForShotResponse &&
           CanAffordShot(*_activeEmitter);
}

void RiftRescueGameplayLogic::SetActiveEmitter(std::string_view rrscRef)
{
    if (m_disposed)
        return;
    // An id that names no emitter clears the selection instead of keeping the old one, and the
    // event then carries an empty EmitterRef, not the id that was asked for.
    const auto found = rrscRef.empty() ? _emitters.end() : _emitters.find(rrscRef);
    _activeEmitter = found != _emitters.end() ? found->second.get() : nullptr;
    Core::StaticCh<Activities::EvtRiftRescueEmitterUpdated>::Send(
        {.EmitterRef = _activeEmitter != nullptr ? std::string(rrscRef) : std::string()});
    UpdateShotAvailability();
}

void RiftRescueGameplayLogic::UpdateShotAvailability()
{
    // Read once, so the panel and the channel's listeners are told the same value. It is sent on
    // every call, changed or not.
    const bool available = IsShotAvailable();
    if (auto* input = m_parts.Input.Get())
        input->SetShotAvailable(available);
    Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Send({.Available = available});
}

void RiftRescueGameplayLogic::Shoot(const RiftRescueCastTargetingData& castData)
{
    if (m_disposed || _activeEmitter == nullptr)
        return;
    // A shot that is not offered (in flight, awaiting its reply, not paid for) is not fired either.
    if (!IsShotAvailable())
    {
        Log.Debug("Rift rescue shot {0} is not available; the release is ignored",
                  _activeEmitter->EmitterData().ShotItem.RefRrscShotConfig);
        return;
    }
    // Set before sending, because a failure can be settled inside this very call; set afterwards,
    // the flag would stay true with no reply left to clear it.
    _waitingForShotResponse = true;
    // The number is used up even if the send fails: after a refused shot 1 the next request is
    // shot 2.
    const std::int32_t shotNumber = ++m_shotsFired;
    Protos::Rpc::PlayerShotRequestProto request;
    request.ShotId = _activeEmitter->EmitterData().ShotItem.RefRrscShotConfig;
    // The callbacks capture this weak handle and not the object, since a reply may come after the
    // logic is gone.
    const std::weak_ptr<RiftRescueGameplayLogic*> self = m_self;
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // none in a boot without the game's client
    if (rpc == nullptr)
    {
        Log.Error("Shot response failed with error {0}", "no game RPC client");
        OnShotReply(shotNumber, request.ShotId, false, "no game RPC client");
    }
    else
    {
        const auto sent = rpc->Send<Protos::Rpc::PlayerShotResponseProto>(
            request,
            [self, shotNumber, shotId = request.ShotId](const Protos::Rpc::PlayerShotResponseProto& reply)
            {
                // Two cases are caught here: the lock fails once the logic is destroyed, and the
                // pointer inside is null once it is disposed of but still exists.
                const auto live = self.lock();
                if (live == nullptr || *live == nullptr)
                    return; // the game is over and gone
                const bool success = reply.ErrorStatus == Protos::StatusCode::SUCCESS;
                const std::string_view status = Protocol::EnumName(reply.ErrorStatus);
                if (success)
                    Log.Info("Shot returned successful response.");
                else
                    Log.Error("Shot response failed with error {0}", status);
                (*live)->OnShotReply(shotNumber, shotId, success, status);
            },
            [self, shotNumber, shotId = request.ShotId](const Platform::Network::RpcException& error)
            {
                const auto live = self.lock();
                if (live == nullptr || *live == nullptr)
                    return;
                Log.Error("Shot response failed with error {0}", error.what());
                (*live)->OnShotReply(shotNumber, shotId, false, error.what());
            });
        // A send that is refused outright takes the same path as a failed reply, with the error's
        // message as its status.
        if (!sent)
        {
            Log.Error("Shot response failed with error {0}", sent.Error().Message);
            OnShotReply(shotNumber, request.ShotId, false, sent.Error().Message);
        }
    }
    // Tested again because OnShotReply may already have run above. A failure whose listeners
    // neither dispose of the logic nor clear the selection still lets the volley fly.
    if (m_disposed || _activeEmitter == nullptr)
        return; // a refusal ended the game inside the send
    // The volley leaves at once, without waiting for the reply.
    _activeEmitter->Shoot(castData);
    // Withdraws the offer while the request is open. OnShotReply and OnVolleyComplete each work it
    // out again, as the two can end in either order.
    UpdateShotAvailability();
}

void RiftRescueGameplayLogic::OnShotReply(std::int32_t shotNumber, const std::string& shotId, bool success,
                                          std::string_view status)
{
    // Every reply settles its request: a late one (its volley long over) offers the next shot again.
    _waitingForShotResponse = false;
    // Raised after the flag is cleared, so a listener that asks IsWaitingForShotResponse gets
    // false. The shot number is only passed on, not compared with the latest shot.
    m_shotReplied.Invoke(shotNumber, shotId, status);
    if (!success)
    {
        // A failed shot leaves by this channel alone; GameComplete is not raised, so no star count
        // is reported.
        Core::StaticCh<Activities::EvtRiftRescueExitWithoutRewards>::Send({});
        if (m_disposed)
            return;
    }
    UpdateShotAvailability();
}

// Raises the event and changes no state here: aims and replies are still handled until Dispose is
// called.
void RiftRescueGameplayLogic::EndGame(std::int32_t stars)
{
    m_gameComplete.Invoke(stars);
}

void RiftRescueGameplayLogic::OnVolleyComplete(const RiftRescueVolleyResults& results)
{
    if (m_disposed)
        return;
    // Builds the test for one object type; null entries in the hit list match no type.
    const auto isOf = [](ObjectType type)
    {
        return [type](const RiftRescueObject* object)
        {
            return object != nullptr && object->GetObjectType() == type;
        };
    };
    const auto& hits = results.HitObjects;
    // The target outranks everything else in the list. Without it, a secondary target spares the
    // player the miss, while an empty list or one with only other types counts as a miss, since
    // none_of is true for an empty range.
    if (const auto target = std::find_if(hits.begin(), hits.end(), isOf(ObjectType::Target)); target != hits.end())
    {
        // No damage is dealt here: the health is read as it stands when the volley has ended.
        const auto* health = (*target)->Owner().GetComponent<IRiftRescueHealth>();
        if (health == nullptr)
        {
            Log.Warning("Rift rescue target {0} has no health; the volley is not judged", (*target)->Owner().Name());
            return;
        }
        Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Send(
            {.Health = health->CurrentHealth(), .MaxHealth = health->MaxHealth()});
        if (health->CurrentHealth() < 1)
        {
            EndGame(_stabilityManager.GetCurrentStars());
            return;
        }
    }
    else if (std::none_of(hits.begin(), hits.end(), isOf(ObjectType::SecondaryTarget)))
    {
        // Lowered before the event is sent, so listeners receive the stability that is left after
        // this miss.
        _stabilityManager.DecreaseStability();
        Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Send({.Stability = _stabilityManager.Stability()});
        // Written as a negation so that a NaN stability ends the game as well; a plain test for
        // zero or less would be false for it.
        if (!(_stabilityManager.Stability() > 0.0f))
        {
            EndGame(0);
            return;
        }
    }
    // The channel sends above may have led to Dispose, after which the panel must not be updated.
    if (!m_disposed)
        UpdateShotAvailability();
}

} // namespace Ruvadi::Activities::RiftRescue

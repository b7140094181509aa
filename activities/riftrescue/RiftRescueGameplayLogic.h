#pragma once
// The rules of one rift rescue while it is played: which shot is selected and whether it can be fired, one
// PLAYER_SHOT request per released shot while its volleys fly, and the judging of each volley (a hit on the target
// reports its health, a volley that strikes nothing costs stability), ending the game with 3 to 1 stars when the
// target's health runs out or 0 when the stability does. A plain object the scene makes once the playing field is
// built and disposes of with the scene; it owns its emitters and its stability. Main thread only.
//
//     RiftRescueGameplayLogic logic({.Input = panel, .Targeting = targeting, .TargetController = target},
//                                   values, manager.ShotList(), [&](const auto& shot) { return factory.Create(shot);
//                                   });
//     logic.GameComplete().Add([](int stars) { ... });
//     logic.SetActiveEmitter("RRSC_default_shot");

#include "activities/riftrescue/IRiftRescueProjectileEmitter.h"
#include "activities/riftrescue/RiftRescueEvent.h"
#include "activities/riftrescue/RiftRescueStabilityManager.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueFixedPlaneTargeting;
class RiftRescueGameplayValues;
class RiftRescueInputPanel;
class RiftRescueTargetController;

class RiftRescueGameplayLogic
{
public:
    // The scene's pieces the logic works with; borrowed, owned by the scene.
    struct Parts
    {
        Engine::WeakRef<RiftRescueInputPanel> Input;
        Engine::WeakRef<RiftRescueFixedPlaneTargeting> Targeting;
        RiftRescueTargetController* TargetController = nullptr; // may be null: content without a target
    };
    using EmitterMap = std::map<std::string, std::unique_ptr<IRiftRescueProjectileEmitter>, std::less<>>;
    // What a shot's reply said, for the app's road: the shot, its number (from 1) and the status name, or the
    // call error's text.
    using ShotReplyEvent = RiftRescueEvent<std::int32_t, std::string_view, std::string_view>;

    // The item a shot's charge cost is paid in.
    static constexpr std::string_view kChargeItemId = "Charge";

    // Makes a shot's emitter, or none (RiftRescueProjectileEmitterFactory::Create in the game).
    using EmitterMaker =
        std::function<std::unique_ptr<IRiftRescueProjectileEmitter>(const RiftRescueProjectileEmitterData&)>;

    // Makes one emitter per shot-list entry (the first of an id twice wins, the second is dropped with a warning)
    // and listens to the targeting's completed aims.
    RiftRescueGameplayLogic(Parts parts, const RiftRescueGameplayValues& values,
                            std::span<const RiftRescueProjectileEmitterData> shotList, const EmitterMaker& makeEmitter);
    RiftRescueGameplayLogic(const RiftRescueGameplayLogic&) = delete;
    RiftRescueGameplayLogic& operator=(const RiftRescueGameplayLogic&) = delete;
    ~RiftRescueGameplayLogic();

    // Stops listening, disposes of the emitters (a shot in flight ends silently) and drops late replies.
    void Dispose();

    // Selects the shot of that shot config id; an empty or unknown id selects none.
    void SetActiveEmitter(std::string_view rrscRef);
    // Fires the selected shot along the aim, when it can be fired now.
    void Shoot(const RiftRescueCastTargetingData& castData);
    void OnVolleyComplete(const RiftRescueVolleyResults& results);

    // Whether the player holds the charge the shot's tier costs (a cost of 0 or less is always paid; without a vault
    // the server decides).
    [[nodiscard]] static bool CanAffordShot(const RiftRescueProjectileEmitterData& shot);
    [[nodiscard]] bool CanAffordShot(const IRiftRescueProjectileEmitter& emitter) const
    {
        return CanAffordShot(emitter.EmitterData());
    }
    // Selected, no volley in flight, no reply awaited and paid for.
    [[nodiscard]] bool IsShotAvailable() const;

    [[nodiscard]] RiftRescueEvent<std::int32_t>& GameComplete() { return m_gameComplete; }
    [[nodiscard]] ShotReplyEvent& ShotReplied() { return m_shotReplied; }
    [[nodiscard]] RiftRescueStabilityManager& StabilityManager() { return _stabilityManager; }
    [[nodiscard]] IRiftRescueProjectileEmitter* ActiveEmitter() const { return _activeEmitter; }
    [[nodiscard]] const EmitterMap& Emitters() const { return _emitters; }
    [[nodiscard]] RiftRescueTargetController* TargetController() const { return m_parts.TargetController; }
    [[nodiscard]] bool IsWaitingForShotResponse() const { return _waitingForShotResponse; }

private:
    void UpdateShotAvailability();
    void OnShotReply(std::int32_t shotNumber, const std::string& shotId, bool success, std::string_view status);
    void EndGame(std::int32_t stars);

    Parts m_parts;
    RiftRescueStabilityManager _stabilityManager;
    IRiftRescueProjectileEmitter* _activeEmitter = nullptr;
    bool _waitingForShotResponse = false;
    EmitterMap _emitters;
    std::map<IRiftRescueProjectileEmitter*, IRiftRescueProjectileEmitter::VolleyCompleteEvent::ListenerId>
        m_volleyListeners;
    std::uint64_t m_castListener = 0;
    RiftRescueEvent<std::int32_t> m_gameComplete;
    ShotReplyEvent m_shotReplied;
    std::int32_t m_shotsFired = 0;
    bool m_disposed = false;
    std::shared_ptr<RiftRescueGameplayLogic*> m_self; // replies hold it weakly: one after Dispose finds null
};

} // namespace Ruvadi::Activities::RiftRescue

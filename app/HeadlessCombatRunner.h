#pragma once
// The combat runner until the drawn one exists: it plays the fight headless. Start pushes "combatvisuals" (no
// environment scene) and starts the combat adapter; every pumped core event is answered in the frame it arrives as
// the fight driver's driver mode plays (Advance per result, BotNextMove on EventNextInput, UpdateEnemyFormation on
// EventTurnSwitch) and finished at once, and when the simulation waits for team A its move is the driver's policy.
// It sums the health and shield damage of the results aimed at the player's side and keeps the consumables used.
// On the resolution it tells the road (IEncounterRoadObserver::OnFightSimulated) and, from the next frame's step,
// calls ICombatVisualsManager::FinishCombat, which disposes it. The factory is installed at boot under
// Core::Singleton<ICombatRunnerFactory>. Main thread only.
//
//     auto runner = factory.MakeRunner(data, constants, log);
//     runner->Start(false);

#include "combat/presentation/api/ICombatRunner.h"
#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "core/ScopedUpdate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{
class Event;
class Session;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::App
{

class HeadlessCombatRunner final : public Combat::Presentation::ICombatRunner
{
public:
    static constexpr const char* kScreenId = "combatvisuals";
    // The simulation's seed as the combat adapter plays it.
    static constexpr std::int32_t kSeed = 25;
    // A fight that has not resolved after this many frames of its own is given up by team A (a guard of the
    // stand-in, as the driver's guard against a fight that waits with nothing to do).
    static constexpr std::int64_t kGiveUpAfterFrames = 20'000;

    HeadlessCombatRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data,
                         Protos::Gmt::Combat::CombatConstantsProto constants);
    ~HeadlessCombatRunner() override;
    HeadlessCombatRunner(const HeadlessCombatRunner&) = delete;
    HeadlessCombatRunner& operator=(const HeadlessCombatRunner&) = delete;

    void SetGameMode(std::shared_ptr<Combat::Presentation::IVisualsGameMode> gameMode) override;
    void Start(bool isPlayerExperienceQueue) override;
    [[nodiscard]] std::vector<Protos::Rpc::ConsumableToSpend> PrepConsumablesForConsumption() override;
    [[nodiscard]] std::int32_t PlayerHealthDamage() const override { return m_healthDamage; }
    [[nodiscard]] std::int32_t PlayerShieldDamage() const override { return m_shieldDamage; }
    [[nodiscard]] const ConsumableList& ConsumablesAvailable() const override { return m_consumablesAvailable; }
    void SetSlowMo(bool enableSlowMo) override { m_slowMo = enableSlowMo; }
    void SetCharacterAnimationSpeed(float speed) override { m_animationSpeed = speed; }
    void Dispose() override;

    // One frame: team A's move when the simulation waits for it, and the finish once the fight has resolved.
    Ruvadi::Core::RepeatCall Step(float deltaTime);
    // One pumped event, answered and finished.
    void OnCoreEvent(const Combat::Core::Event& event);

    [[nodiscard]] std::int32_t CoreEvents() const { return m_events; }
    [[nodiscard]] bool Resolved() const { return m_winnerIsTeamA.has_value(); }

private:
    // The running session of the installed adapter; null without one.
    [[nodiscard]] Combat::Core::Session* CurrentSession() const;
    void CountDamage(const Combat::Core::Event& event);
    void Resolve(bool teamAWon);

    std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> m_data;
    Protos::Gmt::Combat::CombatConstantsProto m_constants;
    std::shared_ptr<Combat::Presentation::IVisualsGameMode> m_gameMode;
    std::int32_t m_healthDamage = 0;
    std::int32_t m_shieldDamage = 0;
    ConsumableList m_consumablesUsed;
    ConsumableList m_consumablesAvailable;
    std::vector<int> m_friendlyIds; // the player's side's entities, as they spawned
    std::int32_t m_events = 0;
    std::int64_t m_frames = 0;
    std::int64_t m_resolvedAtFrame = 0;
    std::optional<bool> m_winnerIsTeamA;
    bool m_started = false;
    bool m_finished = false;
    bool m_slowMo = false;
    float m_animationSpeed = 1.0f;
    Ruvadi::Core::ChList m_subscriptions;
    Ruvadi::Core::ScopedUpdate m_step;
};

class HeadlessCombatRunnerFactory final : public Combat::Presentation::ICombatRunnerFactory
{
public:
    // The boot method: installs the factory (main thread).
    static void Create();

    [[nodiscard]] std::unique_ptr<Combat::Presentation::ICombatRunner>
    MakeRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data,
               const Protos::Gmt::Combat::CombatConstantsProto& constants, const Ruvadi::Core::LogGroup& log) override;
};

} // namespace Ruvadi::App

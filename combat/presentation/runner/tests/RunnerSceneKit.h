#pragma once
// The runner's combat scene without a test framework, for the runner's tests and its benchmark: a combat adapter
// that records the requests it is given, and a combat scene built in code (the settings component with its two
// board views, input object, canvas and camera rig, and the two actor view templates in the content). Test-only.

#include "combat/core/IEntity.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

namespace G = Protos::Gmt::Combat;

// The adapter as the runner reaches it: every request is written down as text ("perform CCO_TASK_ATTACK 1").
class RecordingAdapter final : public ICombatAdapter
{
public:
    std::vector<std::string> Requests;
    int Starts = 0;
    int Cleanups = 0;
    int Quits = 0;
    bool QueueEmpty = true;
    bool Interrupted = false;

    void StartCombat(Protos::Gmt::Combat::CombatCoreDataProto,
                     const Protos::Gmt::Combat::CombatConstantsProto&) override
    {
        ++Starts;
    }
    void CleanupCombat() override { ++Cleanups; }
    void QuitCombat() override { ++Quits; }
    [[nodiscard]] bool IsCombatStarted() const override { return Starts > Cleanups; }
    [[nodiscard]] bool IsInterrupted() const override { return Interrupted; }
    [[nodiscard]] bool IsEventQueueEmpty() const override { return QueueEmpty; }
    void ApplyConsumable(std::shared_ptr<Core::IConsumableInstance>, int) override {}
    [[nodiscard]] int GetResultCount() const override { return 0; }
    [[nodiscard]] std::shared_ptr<Core::Result> ParseResult(int) const override { return nullptr; }
    void Advance() override { Requests.emplace_back("advance"); }
    void BotNextMove(const Core::IEntity*) override {}
    void UpdateEnemyFormation() override {}
    void PerformActionRequest(G::CCOTaskType type, int comboCount) override
    {
        Requests.push_back("perform " + Name(type) + " " + std::to_string(comboCount));
    }
    void SwapCharacter(int charIndex, G::CCOTaskType type) override
    {
        Requests.push_back("swap " + std::to_string(charIndex) + " " + Name(type));
    }
    void SwipeAttack(G::CCOTaskType type, int comboCount) override
    {
        Requests.push_back("swipe " + Name(type) + " " + std::to_string(comboCount));
    }
    void ToggleNoDamageMode(bool) override {}
    void KillAllEnemyMinions() override {}
    void ToggleMaxEnergyMode(bool) override {}
    void TogglePlayerOneShotKill(bool) override {}
    void TogglePlayerNoDamage(bool) override {}
    void ToggleAlwaysBlock(bool) override {}
    void ToggleAlwaysDodge(bool) override {}
    void DefeatCurrentEnemyWave() override {}

private:
    static std::string Name(G::CCOTaskType type);
};

// The combat scene as the environment scene holds it, built in code; Announce enables the settings, which send
// themselves to the runner.
class TestCombatScene
{
public:
    static constexpr const char* kFriendlyView = "Test_FriendlyActorView";
    static constexpr const char* kEnemyView = "Test_EnemyActorView";

    explicit TestCombatScene(Engine::Runtime& runtime);

    void Announce() { m_settingsObject->SetActive(true); }
    [[nodiscard]] CombatVisualsSettings& Settings() const { return *m_settings; }
    [[nodiscard]] Engine::GameObject& Canvas() const { return *m_canvas; }

private:
    Engine::GameObject* m_settingsObject = nullptr;
    CombatVisualsSettings* m_settings = nullptr;
    Engine::GameObject* m_canvas = nullptr;
};

} // namespace Ruvadi::Combat::Presentation::Testing

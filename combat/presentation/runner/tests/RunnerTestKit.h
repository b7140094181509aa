#pragma once
// What the runner's tests stand on: a combat adapter that records the requests it is given, a combat scene built in
// code (the settings component with its two board views, input object, canvas and camera rig, and the two actor
// view templates in the content) and a fixture that starts a runner on it with the player's side in place, the
// runtime and the asset loader lent to the locator for its life. Test-only.

#include "boot/content/AssetLoader.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/tests/TeamEntity.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

inline const Ruvadi::Core::LogGroup& RunnerTestLog()
{
    static const auto& s_log = Ruvadi::Core::LogGroup::Create("combat.runner_tests", Ruvadi::Core::LogLevel::Info);
    return s_log;
}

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

// A runner on the test scene with the player's side (one avatar, 3 action points) holding the turn. Frame()
// advances the runtime and then the runner's step, as the frame loop would.
class RunnerFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Constructs and starts the runner on a record (the default: an empty one).
    void StartRunner(std::shared_ptr<G::CombatCoreDataProto> record = nullptr);
    // The scene announces itself and the actor views load: the simulation is started.
    void LoadScene();
    // The player's side of the team entity, holding the turn.
    CombatFriendlyPlayer& MakeFriendly();
    void Frame(float seconds = 1.0f / 30.0f);

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    std::shared_ptr<RecordingAdapter> m_adapter = std::make_shared<RecordingAdapter>();
    std::unique_ptr<TestCombatScene> m_scene;
    std::unique_ptr<CombatRunner> m_runner;
    // Two heroes with two combo multipliers each: a combo reaches 3.
    TeamEntity m_team{{"PlayerAvatar", "Hero_Vex"}, 2};
    Ruvadi::Core::Testing::FakeFrameLoop m_frames;

private:
    Ruvadi::Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot;
    Ruvadi::Core::Singleton<ICombatAdapter>::Restore m_adapterSlot;
    Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Restore m_loaderSlot;
};

} // namespace Ruvadi::Combat::Presentation::Testing

#pragma once
// What the runner's tests stand on: the recording adapter and the combat scene of RunnerSceneKit, and a fixture that
// starts a runner on that scene with the player's side in place, the runtime and the asset loader lent to the
// locator for its life. Test-only.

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
#include "combat/presentation/runner/tests/RunnerSceneKit.h"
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

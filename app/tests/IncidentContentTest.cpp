// The app's incident content: the fixture incident cutscene read over the app's kinds (its role actors with their
// default models, the rig-matched clip, the mini-game action), the street scene registered, and the ring match
// display instantiated from its address with its fields bound.

#include "standin/IncidentContent.h"

#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "activities/incident/cutscene/MiniGameAction.h"
#include "activities/incident/cutscene/PlaySwappableAnimationAction.h"
#include "activities/incident/cutscene/SwappableMeshActor.h"
#include "activities/incident/minigame/RingMatchDisplay.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "boot/SceneManager.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/api/Cutscene.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "standin/CinematicContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Runs the app's content on an engine runtime whose time moves only when a test calls Run. The
// members' declaration order matters: each is built from those above it and destroyed before them.
class IncidentContent : public testing::Test
{
protected:
    // Static because it supplies a constructor argument for m_runtime, before the fixture is fully
    // built. With the first scene's name cleared, the tests name what they load themselves.
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        return app;
    }
    void SetUp() override
    {
        m_runtime.Tick();
        RegisterCinematicContent(m_runtime);
    }
    void Run(int frames)
    {
        for (; frames > 0; --frames)
        {
            // Time moves before the tick, so each frame sees a step of one thirtieth of a second;
            // Run(3) covers 0.1 seconds.
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
        }
    }

    // Declared first, so it is already capturing while the runtime is built and still capturing
    // while it is torn down.
    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    // Declared after m_runtime and therefore destroyed before it, so the slot's temporary hold
    // ends while the runtime still exists.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    std::shared_ptr<Cinematics::CutsceneKinds> m_kinds = std::make_shared<Cinematics::CutsceneKinds>();
    // The cutscene reader's kinds get the same treatment: the slot is filled for one test and
    // released before m_kinds goes.
    Core::Singleton<Cinematics::ICutsceneKinds>::Restore m_kindsSlot =
        Core::Singleton<Cinematics::ICutsceneKinds>::Temp(m_kinds);
};

TEST_F(IncidentContent, TheFixtureCutsceneCastsTheFeaturedHeroAnNpcAndOneMiniGame)
{
    auto load = m_runtime.Content().LoadAssetAsync(kIncidentFixtureCinematic);
    // The load is asynchronous, so its result is read only after some frames have been played.
    Run(3);
    ASSERT_NE(load.Result(), nullptr) << load.Error();
    auto* cutscene = load.Result()->GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr) << "the description reads over the app's kinds";
    std::vector<std::string> actors;
    for (const auto* actor : cutscene->Actors())
        actors.push_back(actor->Owner().Name() + ":" + actor->KindName());
    // The order is part of the check: the casts below take the hero from index 1 and the bystander
    // from index 2, after the camera at 0.
    EXPECT_EQ(actors, (std::vector<std::string>{"Cam_Incident:CameraActor", "Hero:SwappableMeshActor",
                                                "Bystander:SwappableMeshActor"}));
    const auto* hero = dynamic_cast<const Activities::Incident::SwappableMeshActor*>(cutscene->Actors()[1]);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->_role, Activities::Incident::ActorRole::FeaturedCharacter);
    EXPECT_NE(hero->_mesh, nullptr) << "a default model when the incident gives none";
    // The cast gives null if the hero's first action is of another kind, and the assertion after
    // it stops the test before the clip set is read.
    const auto* play =
        dynamic_cast<const Activities::Incident::PlaySwappableAnimationAction*>(hero->AllActions().front());
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->_clipSet, nullptr);
    EXPECT_FALSE(play->_clipSet->Entries.empty());
    const auto* bystander = dynamic_cast<const Activities::Incident::SwappableMeshActor*>(cutscene->Actors()[2]);
    ASSERT_NE(bystander, nullptr);
    EXPECT_EQ(bystander->_role, Activities::Incident::ActorRole::NPC1);
    std::vector<std::string> actions;
    for (const auto* action : bystander->AllActions())
        actions.push_back(action->ActionName());
    // The position is set first and the mini-game comes last, which is why the game is taken from
    // the back of the list below.
    EXPECT_EQ(actions, (std::vector<std::string>{"SetPositionAction", "MiniGameAction"}));
    // The bystander idles through the ring match and cheers for a second after each ring that scores.
    const auto* game = dynamic_cast<const Activities::Incident::MiniGameAction*>(bystander->AllActions().back());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_defaultAnimation, "incident_ready");
    EXPECT_EQ(game->m_successAnimation, "incident_cheer");
    EXPECT_EQ(game->m_successDuration, 1);
    // The capture has run since the fixture was built, so this covers the whole load, including
    // complaints that still left a usable cutscene behind.
    EXPECT_TRUE(m_log.Containing("cine_Incident_Fixture:").empty()) << "no description error";
}

TEST_F(IncidentContent, TheDisplayComesFromItsAddressWithItsFieldsBound)
{
    auto load = m_runtime.Content().InstantiateAsync(Activities::Incident::RingMatchDisplay::kAddress, nullptr, false);
    Run(2);
    ASSERT_NE(load.Result(), nullptr) << load.Error();
    // The component is looked up on the instantiated object itself, so a null here means the
    // display came without its UI, before any field is examined.
    auto* ui = load.Result()->GetComponent<Activities::Incident::RingMatchUI>();
    ASSERT_NE(ui, nullptr) << "the document builds";
    EXPECT_NE(ui->_playerInput.Get(), nullptr);
    EXPECT_NE(ui->_debugText.Get(), nullptr);
    EXPECT_NE(ui->_imageFeedback.Get(), nullptr);
    EXPECT_NE(ui->_dynamicCanvas.Get(), nullptr);
    EXPECT_NE(ui->_staticCanvas.Get(), nullptr);
    EXPECT_NE(ui->_movingRing, nullptr);
    // Finds the display through the runtime instead of the load's result. Comparing pointers shows
    // it is this very instance, not another one that happens to be live.
    EXPECT_EQ(Activities::Incident::RingMatchUI::FindLive(m_runtime), ui);
}

TEST_F(IncidentContent, TheStreetIsAScene)
{
    // A scene is loaded by the prefix followed by its name, whereas the object lookup below uses
    // the bare name.
    auto load =
        m_runtime.Content().LoadSceneAsync(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(kIncidentScene));
    Run(3);
    ASSERT_NE(load.Result(), nullptr) << load.Error();
    EXPECT_NE(m_runtime.Find(kIncidentScene), nullptr) << "the street's root";
}

} // namespace
} // namespace Ruvadi::App

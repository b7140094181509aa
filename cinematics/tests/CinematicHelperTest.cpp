// The road from a cinematic id to playback and back, as the events it sends, on content of the test's own: a
// cutscene template, a talking-head script asset, a template without a cinematic, and ids that load nothing.

#include "cinematics/CinematicHelper.h"

#include "boot/content/AssetList.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "cinematics/CinematicPlayerHelper.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "cinematics/tests/CinematicRoadTestKit.h"
#include "cinematics/tests/PlayingTestKit.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/DataAsset.h"
#include "engine/ObjectTemplate.h"
#include "engine/tests/TestRuntime.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::ScriptAsset;
using Testing::ScriptCinematic;
using Testing::ScriptedPlayer;

// Drives the play roads end to end, with scripted players standing in for real playback. The
// fixture's Play sends a request and runs four frames, so loads have come in by the time it
// returns. A test then looks at the ordered Events list and at what the scripted playback
// recorded, and ends the playback itself by calling Complete on the last player. Completion runs
// its listeners inside that call, so most checks after it need no further frame. The debug road
// and the player helper are called directly, because they do not go through the fixture's Play.
class CinematicHelperTest : public Testing::CinematicRoadTest
{
};

TEST_F(CinematicHelperTest, ACutsceneTemplateStartsWithAFreshContextAndEndsWithEverythingReleased)
{
    // The inventory must list the id before the play starts: the fresh context is expected to
    // carry CinematicComplete as true, and nothing else in this test marks the cinematic as seen.
    m_inventory->Add("cine_Test");
    Play(Id("cine_Test"));
    ASSERT_NE(m_playback->Last, nullptr);
    // The whole list is compared, so an extra event or a changed order fails as surely as a
    // missing one.
    EXPECT_EQ(Events, (std::vector<std::string>{"play", "start Cutscene"}));
    ASSERT_EQ(m_playback->Contexts.size(), 1u);
    ASSERT_NE(m_playback->Contexts[0], nullptr) << "a cutscene played without a context gets a fresh one";
    EXPECT_TRUE(m_playback->Contexts[0]->CinematicComplete) << "completed before";
    EXPECT_NE(CinematicHelper::Current(), nullptr);
    EXPECT_TRUE(m_ui->Pushed.empty()) << "no environment load was asked for";

    // One call carries the whole ending: the end event, the disposal, the finished callback and
    // the clearing of Current are all checked without another frame.
    m_playback->Last->Complete();
    EXPECT_EQ(Events, (std::vector<std::string>{"play", "start Cutscene", "end cine_Test Cutscene"}));
    EXPECT_EQ(m_playback->Last->Disposed, 1);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(CinematicHelper::Current(), nullptr);
    // Two entries mean the feature state was set once for the play and put back once at the end,
    // with nothing in between.
    EXPECT_EQ(m_ui->Features,
              (std::vector<State::FeatureState>{State::FeatureState::Cinematic, State::FeatureState::None}));
    // The test still holds the player through Last, and its Dispose only counts, so it can
    // complete again after its disposal. A second completion must not reach the caller.
    m_playback->Last->Complete();
    EXPECT_EQ(Finished, 1) << "onFinished runs once";
}

TEST_F(CinematicHelperTest, ALoadThatYieldsNoCinematicEndsAtOnceWithoutEvents)
{
    // The two ids fail in different ways: the first was never registered as content, while the
    // second loads an object that has no Cutscene component. Both must end the same way.
    for (const char* id : {"cine_Missing", "not_a_cinematic"})
    {
        SCOPED_TRACE(id);
        // The fixture's records last for the whole test. Without this reset the second id would be
        // compared with two "play" entries and a Finished of 2.
        Events.clear();
        Finished = 0;
        // A new capture for each id keeps the expected count of one warning from including the
        // previous pass.
        Core::Testing::LogCapture log;
        Play(Id(id));
        EXPECT_EQ(Events, std::vector<std::string>{"play"});
        EXPECT_EQ(Finished, 1) << "the caller does not wait for ever";
        EXPECT_EQ(log.Containing(std::string("The cinematic ") + id + " did not load").size(), 1u);
        EXPECT_EQ(CinematicHelper::Current(), nullptr);
    }
    // Checked after both passes: the playback was never asked to play, so no root was recorded.
    EXPECT_TRUE(m_playback->Roots.empty());
}

// The start is announced as THC, but the completion adds nothing to Events. The caller still gets
// its callback and the player is still disposed, so listeners cannot count on an end event for
// this road.
TEST_F(CinematicHelperTest, ATalkingHeadScriptWithoutEnvironmentEndsWithoutAnEndEvent)
{
    Play(Id("thc_Script"));
    ASSERT_NE(m_script->Script.Last, nullptr);
    EXPECT_EQ(Events, (std::vector<std::string>{"play", "start THC"}));
    ASSERT_EQ(m_script->Script.Roots.size(), 1u);
    // The request sets no Transform, so this is the root the road itself picks for a script: 100
    // up on the y axis.
    EXPECT_EQ(m_script->Script.Roots[0].Position, (Engine::Vector3{0.0f, 100.0f, 0.0f}));
    m_script->Script.Last->Complete();
    EXPECT_EQ(Events, (std::vector<std::string>{"play", "start THC"}));
    EXPECT_EQ(m_script->Script.Last->Disposed, 1);
    EXPECT_EQ(Finished, 1);
}

// The one difference from the previous request is that Env is assigned; LoadEnvironmentScene keeps
// its default. That alone brings an end event, and its type is Cutscene although the start said
// THC.
TEST_F(CinematicHelperTest, ATalkingHeadScriptWithAnEnvironmentEndsAsACutscene)
{
    auto args = Id("thc_Script");
    args.Env = "";
    Play(std::move(args));
    ASSERT_NE(m_script->Script.Last, nullptr);
    m_script->Script.Last->Complete();
    EXPECT_EQ(Events, (std::vector<std::string>{"play", "start THC", "end thc_Script Cutscene"}));
    EXPECT_EQ(Finished, 1);
}

TEST_F(CinematicHelperTest, AnEmptyEnvironmentLoadsTheEmptySceneFirst)
{
    auto args = Id("cine_Test");
    args.Env = "";
    // Assigning Env does not ask for a load; this flag does. The scripted screen stack runs the
    // load's callbacks inside Push, so the play goes on without a real scene.
    args.LoadEnvironmentScene = true;
    Play(std::move(args));
    EXPECT_EQ(m_ui->Pushed, std::vector<std::string>{"environment:empty"});
    EXPECT_EQ(Events, (std::vector<std::string>{"play", "start Cutscene"}));
}

// The cine_AR template is built with m_startInAR set. Where AR is not possible, the wish is
// dropped and the caller's Transform reaches the playback unchanged, here (1, 2, 3).
TEST_F(CinematicHelperTest, ARWantedWhereItIsNotPossiblePlaysAtTheCallersRoot)
{
    auto args = Id("cine_AR");
    args.Transform = Core::Geometry::Xform{{1.0f, 2.0f, 3.0f}, Engine::Quaternion::Identity(), 1.0f};
    Play(std::move(args));
    ASSERT_EQ(m_playback->Roots.size(), 1u);
    EXPECT_EQ(m_playback->Roots[0].Position, (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(m_ui->Pushed.empty()) << "no AR scene";
}

TEST_F(CinematicHelperTest, TaggedLightsAreOffFromTheStartUntilTheEnd)
{
    auto& light = Runtime->CreateObject("Sun");
    // The tag must match an entry of the cutscene's lightsToDisable; the fixture gives cine_Test
    // exactly "scene_light".
    light.AddComponent<Boot::Services::RuntimeTagHelper>(std::vector<std::string>{"scene_light"});
    // A frame passes with the tag in place, and the assert shows the light on, so the later false
    // can only come from the play.
    Frame();
    ASSERT_TRUE(light.ActiveSelf());
    Play(Id("cine_Test"));
    EXPECT_FALSE(light.ActiveSelf());
    m_playback->Last->Complete();
    EXPECT_TRUE(light.ActiveSelf());
}

// Lists over the runtime's content, each one kept for the test to look at.
class RecordingLoader final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    // Keeps a reference only, so the content table must outlive the loader.
    explicit RecordingLoader(Engine::AssetTable& content) : m_content(content) {}
    // Shared ownership keeps a list alive after the helper lets go of it, so a test can still ask
    // whether it is loaded.
    std::vector<std::shared_ptr<Boot::Content::AssetList>> Lists;

protected:
    std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        // emplace_back returns the stored element, so the list kept here and the one handed to the
        // caller are the same object.
        return Lists.emplace_back(std::make_shared<Boot::Content::AssetList>(m_content, *this, nullptr));
    }

private:
    Engine::AssetTable& m_content;
};

// The debug road holds its cutscene in a list of its own while it plays (released at the end) and plays it at the
// default root, AR wanted or not where AR is not possible, without events, context, lights or feature state.
TEST_F(CinematicHelperTest, TheDebugRoadPlaysFromAListOfItsOwnWithoutEventsContextOrLights)
{
    auto& light = Runtime->CreateObject("Sun");
    light.AddComponent<Boot::Services::RuntimeTagHelper>(std::vector<std::string>{"scene_light"});
    const auto loader = std::make_shared<RecordingLoader>(Runtime->Content());
    // Replaces the fixture's loader until the test ends. It must be in place before the play, or
    // the lists would be made by the other loader and Lists would stay empty.
    const auto loaderSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(loader);
    // Both passes are needed: cine_Test lists the light's tag, so only there does the light check
    // mean something, while cine_AR is the one that wants AR.
    for (const char* id : {"cine_Test", "cine_AR"})
    {
        // Clears what is checked per pass. The screen stack's records are left alone, so their
        // emptiness is checked over both passes.
        Events.clear();
        m_playback->Roots.clear();
        m_playback->Contexts.clear();
        loader->Lists.clear();
        int finished = 0;
        // The callback refers to a counter local to this pass, which is valid because the
        // completion comes before the pass ends.
        CinematicHelper::PlayCutsceneDbg(id, [&finished] { ++finished; });
        for (int i = 0; i < 4; ++i)
            Frame();
        ASSERT_EQ(loader->Lists.size(), 1u) << id;
        EXPECT_TRUE(loader->Lists[0]->IsLoaded()) << id << " held while it plays";
        ASSERT_EQ(m_playback->Roots.size(), 1u) << id;
        EXPECT_EQ(m_playback->Roots[0].Position, Engine::Vector3{}) << id;
        // The playback records the cutscene's InstanceContext as it finds it, so a null entry
        // shows that this road set none.
        EXPECT_EQ(m_playback->Contexts[0], nullptr) << id << ": no context";
        EXPECT_TRUE(light.ActiveSelf()) << id << ": no lights touched";
        EXPECT_NE(CinematicHelper::Current(), nullptr) << id;

        m_playback->Last->Complete();
        EXPECT_EQ(finished, 1) << id;
        EXPECT_EQ(m_playback->Last->Disposed, 1) << id;
        // The recorder still holds the list, so false means its content was released, not that the
        // list is gone.
        EXPECT_FALSE(loader->Lists[0]->IsLoaded()) << id << " released at the end";
        EXPECT_EQ(CinematicHelper::Current(), nullptr) << id;
        EXPECT_TRUE(Events.empty()) << id << ": no events";
        EXPECT_TRUE(m_ui->Features.empty()) << id << ": no feature state";
        EXPECT_TRUE(m_ui->Pushed.empty()) << id << ": no environment";
    }
}

TEST_F(CinematicHelperTest, ChosenOptionsAreReportedBeforeTheEnd)
{
    auto rpc = std::make_shared<Testing::ScriptedCineRpc>();
    // With no answer to the report, the test can look at the state between completion and end.
    rpc->Next = Testing::ScriptedCineRpc::Answer::Silence;
    const auto rpcSlot = Core::Singleton<Platform::Network::IGameRpc>::Temp(rpc);
    const auto templates = Core::Singleton<State::IGmtManager>::Temp(Testing::BranchingDialogues({"cine_Test"}));
    auto context = std::make_shared<CutsceneInstanceContext>();
    auto args = Id("cine_Test");
    args.Context = context;
    Play(std::move(args));
    ASSERT_NE(m_playback->Last, nullptr);
    EXPECT_EQ(m_playback->Contexts[0], context) << "the caller's context";
    // The option is recorded after the start, on the very context object the cutscene plays with,
    // so the report must read it at completion rather than at the start.
    context->RecordDialogueOptionReached("d1", "o1");
    m_playback->Last->Complete();
    ASSERT_EQ(rpc->Sent.size(), 1u);
    EXPECT_EQ(rpc->Sent[0].CineId, "cine_Test");
    EXPECT_EQ(Events.back(), "start Cutscene") << "the end waits for the report's answer";
    EXPECT_EQ(Finished, 0);
}

TEST_F(CinematicHelperTest, ThePlayerHelperAnnouncesCombatCutscenesAndNeedsAContextForACutscene)
{
    // Built straight from a template and never registered, since the player helper takes a
    // cutscene that already exists.
    auto& object = MakeCutsceneTemplate("cine_Combat", {"scene_light"})->Instantiate(*Runtime);
    auto& cutscene = *object.GetComponent<Cutscene>();
    const auto refused = CinematicPlayerHelper::PlayCinematic(cutscene, nullptr, {}, {}, true);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(Events.empty()) << "a refused play announces nothing";

    auto& light = Runtime->CreateObject("Sun");
    light.AddComponent<Boot::Services::RuntimeTagHelper>(std::vector<std::string>{"scene_light"});
    Frame();
    auto context = std::make_shared<CutsceneInstanceContext>();
    const auto played = CinematicPlayerHelper::PlayCinematic(cutscene, context, {}, {}, true);
    ASSERT_TRUE(played);
    // The helper stores the context on the cutscene, which is where a playback reads it from.
    EXPECT_EQ(cutscene.InstanceContext, context);
    EXPECT_EQ(Events, std::vector<std::string>{"start CombatCutscene"});
    EXPECT_FALSE(light.ActiveSelf());
    m_playback->Last->Complete();
    EXPECT_TRUE(light.ActiveSelf()) << "the lights come back at the completion";
    EXPECT_EQ(m_playback->Last->Disposed, 0) << "the caller disposes";

    Events.clear();
    // A script plays with a null context; only the cutscene above was refused for that.
    ASSERT_TRUE(CinematicPlayerHelper::PlayCinematic(m_script->Script, nullptr, {}, {}, false));
    EXPECT_EQ(Events, std::vector<std::string>{"start THC"});
}

} // namespace
} // namespace Ruvadi::Cinematics

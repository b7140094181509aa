/*
 * Drives the helper's AR reveal from the request to its callback, with fakes for the screen and
 * the playback. A pushed screen builds a scene with a real SequenceRunner and runs the load's
 * actions; the test then moves that runner by hand and ends the held player when it likes. Most of
 * the tests call Install before they request a reveal, since that puts the fakes into the
 * singletons, and then run frames so that the request can reach its push. The callback counters
 * show that each request is answered exactly once.
 */
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "economy/packopening/PackOpeningCutsceneHelper.h"
#include "economy/packopening/PackOpeningManager.h"
#include "economy/packopening/SequenceRunner.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "state/api/FeatureState.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

// A player the test ends by hand.
class HeldPlayer final : public Cinematics::ICinematicPlayer
{
public:
    [[nodiscard]] std::string CutsceneId() const override { return "cine_PO_Test2"; }
    int AddOnPlayComplete(CompleteDelegate onComplete) override
    {
        // One handler is enough here: a second registration would replace the first, and the id
        // handed out is the same each time.
        m_onComplete = std::move(onComplete);
        return 1;
    }
    void RemoveOnPlayComplete(int) override { m_onComplete = nullptr; }
    void Dispose() override { ++Disposed; }
    void Complete()
    {
        // The handler is moved out before it runs, so it may call RemoveOnPlayComplete or drop the
        // player without destroying the function being executed.
        if (auto complete = std::move(m_onComplete))
            complete(*this);
    }
    int Disposed = 0;

private:
    CompleteDelegate m_onComplete;
};

// Records where each cutscene was asked to play and hands out a fresh HeldPlayer for it. The
// player is shared with the caller, so the test can still read its Disposed count after the caller
// has let go.
class HeldPlayback final : public Cinematics::ICutscenePlayback
{
public:
    std::shared_ptr<Cinematics::ICinematicPlayer> Play(Cinematics::Cutscene&, const Core::Geometry::Xform& root,
                                                       std::function<void()>) override
    {
        Roots.push_back(root);
        Players.push_back(std::make_shared<HeldPlayer>());
        return Players.back();
    }
    std::vector<Core::Geometry::Xform> Roots;
    std::vector<std::shared_ptr<HeldPlayer>> Players;
};

// Pushing "arheroreveal" loads its scene at once: the test's runner appears and the load's actions run.
class SceneUI final : public UI::Framework::Testing::QuietUIManager
{
public:
    void Push(std::shared_ptr<UI::Framework::UIScreenData> screen) override
    {
        Pushed.push_back(screen->ScreenId());
        // The hook runs before the load's actions because it creates the runner, which then exists
        // by the time those actions run, as in a scene that has finished loading.
        if (OnPush)
            OnPush();
        if (screen->SceneLoadData())
            screen->SceneLoadData()->OnLoaded.RunAll(Core::LogGroup::Create("test.ar_reveal", Core::LogLevel::Error),
                                                     "the test's scene");
    }
    void SetCurrentFeature(State::FeatureState feature) override { Features.push_back(feature); }
    std::function<void()> OnPush;
    std::vector<std::string> Pushed;
    std::vector<State::FeatureState> Features;
};

// Holds the fakes and the singleton swaps. Install is left to the tests and not done in SetUp, so
// that a test can run without the screen's template or without any manager.
class ARRevealTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        m_swaps.RuntimeSwap.emplace(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
        // The AR cutscene's content key resolves to a bare object with a Cutscene component, so a
        // load succeeds without real assets and LoadCount can tell whether it was requested.
        Runtime->Content().Register(std::string(PackOpeningCutsceneHelper::kARCutscene),
                                    [](Engine::Runtime& r) -> Engine::GameObject&
                                    {
                                        auto& object = r.CreateObject("cine_PO_Test2");
                                        object.AddComponent<Cinematics::Cutscene>();
                                        return object;
                                    });
        // Runs at each push, so a second reveal gets its own scene and Runner then points at the
        // newest runner. Tests must read Runner again after such a push.
        UI->OnPush = [this]
        {
            auto& root = Runtime->CreateObject("ARHeroReveal");
            SequenceRunnerSettings settings;
            settings.Beacon = &Runtime->CreateObject("Beacon");
            settings.Beacon.Get()->GetTransform().LocalPosition = {1.0f, -1.5f, 2.0f};
            Runner = &root.AddComponent<SequenceRunner>(std::move(settings));
        };
    }
    void TearDown() override
    {
        // The singletons are given back first, while the runtime that one of them refers to still
        // exists.
        m_swaps = {};
        TestRuntime::TearDown();
    }

    void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            Frame();
    }

    std::shared_ptr<PackOpeningManager> Manager = std::make_shared<PackOpeningManager>();
    std::shared_ptr<HeldPlayback> Playback = std::make_shared<HeldPlayback>();
    std::shared_ptr<SceneUI> UI = std::make_shared<SceneUI>();
    SequenceRunner* Runner = nullptr;

private:
    // Each engaged optional holds one singleton's replacement; clearing it puts the former value
    // back. A test that skips Install leaves all but the runtime's empty.
    struct Swaps
    {
        std::optional<Core::Singleton<Engine::Runtime>::Restore> RuntimeSwap;
        std::optional<Core::Singleton<IPackOpeningManager>::Restore> ManagerSwap;
        std::optional<Core::Singleton<Cinematics::ICutscenePlayback>::Restore> PlaybackSwap;
        std::optional<Core::Singleton<UI::Framework::IUIManager>::Restore> UISwap;
        std::optional<Core::Singleton<State::IGmtManager>::Restore> TemplatesSwap;
    };

protected:
    // The screen "arheroreveal" among the templates, as the UI manager needs it to show the screen.
    static std::shared_ptr<State::Rules::GmtStore> ScreenTemplates()
    {
        Protos::Gmt::RuvadiGMTProto screen;
        screen.TemplateId = "SCI_arheroreveal";
        screen.MutableScreenInfo().SceneAddressableName = "ARHeroReveal";
        auto templates = std::make_shared<State::Rules::GmtStore>();
        templates->SetTemplates({std::move(screen)});
        return templates;
    }

    // Without the screen, no template store is installed, which is how a test gets a reveal whose
    // screen cannot be found. The other three fakes are installed either way.
    void Install(bool withScreen = true)
    {
        if (withScreen)
            m_swaps.TemplatesSwap.emplace(Core::Singleton<State::IGmtManager>::Temp(ScreenTemplates()));
        m_swaps.ManagerSwap.emplace(Core::Singleton<IPackOpeningManager>::Temp(Manager));
        m_swaps.PlaybackSwap.emplace(Core::Singleton<Cinematics::ICutscenePlayback>::Temp(Playback));
        m_swaps.UISwap.emplace(Core::Singleton<UI::Framework::IUIManager>::Temp(UI));
    }

private:
    Swaps m_swaps;
};

TEST_F(ARRevealTest, TheRevealPushesTheARScreenAndCallsBackOnceTheSequenceCompletes)
{
    Install();
    int calls = 0;
    PackOpeningCutsceneHelper::LoadARPackOpeningCutscene("Mirel", [&] { ++calls; });
    RunFrames(10);
    ASSERT_EQ(UI->Pushed, (std::vector<std::string>{"arheroreveal"}));
    ASSERT_NE(Runner, nullptr);
    EXPECT_EQ(Runner->State(), SequenceState::CapabilityCheck) << "the models loaded, the sequence started";

    // Jumps straight to the cutscene, past the capability check, the scan and the positioning,
    // none of which this test sets up.
    Runner->ChangeState(SequenceState::PlaySequence);
    Runner->PlaySequence();
    ASSERT_EQ(Playback->Players.size(), 1u);
    // The beacon was placed at (1, -1.5, 2) by the push hook, so a z of 2 shows that the root came
    // from it and not from the origin.
    EXPECT_FLOAT_EQ(Playback->Roots[0].Position.z, 2.0f) << "the cutscene plays at the beacon";
    EXPECT_EQ(calls, 0);

    Playback->Players[0]->Complete();
    EXPECT_EQ(Runner->State(), SequenceState::SequenceComplete);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Playback->Players[0]->Disposed, 1);
    // The cinematic feature is set for the reveal and given back at its end; a missing second
    // entry would leave the game in it.
    EXPECT_EQ(UI->Features,
              (std::vector<State::FeatureState>{State::FeatureState::Cinematic, State::FeatureState::None}));
    EXPECT_EQ(PackOpeningCutsceneHelper::PendingReveals(), 0u);
}

TEST_F(ARRevealTest, ASequenceThatEndsWithoutTheCutsceneCallsBackOnce)
{
    Install();
    int calls = 0;
    PackOpeningCutsceneHelper::LoadARPackOpeningCutscene("Mirel", [&] { ++calls; });
    RunFrames(10);
    ASSERT_NE(Runner, nullptr);

    Runner->ChangeState(SequenceState::SequenceComplete); // as a device that cannot run AR ends it
    // Advancing past the end is the point of this step: completion has already called back, and a
    // further advance must not do so again.
    Runner->AdvanceState();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Playback->Players.empty());
}

TEST_F(ARRevealTest, TwoRevealsInARowEachCallTheirOwnCallbackOnce)
{
    Install();
    int first = 0;
    int second = 0;
    PackOpeningCutsceneHelper::LoadARPackOpeningCutscene("Mirel", [&] { ++first; });
    PackOpeningCutsceneHelper::LoadARPackOpeningCutscene("Vexa", [&] { ++second; });
    RunFrames(10);
    ASSERT_NE(Runner, nullptr);
    Runner->ChangeState(SequenceState::SequenceComplete);
    // Both requests are made before any frame runs, yet the end of the first sequence answers just
    // the first one.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    RunFrames(10);
    ASSERT_EQ(UI->Pushed.size(), 2u) << "the second reveal loads the scene again";
    // Runner is now the one made by the second push, so this completes the second reveal and must
    // leave the first counter at 1.
    Runner->ChangeState(SequenceState::SequenceComplete);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The callback still has to come when the screen cannot be shown, or a caller waiting for the
// reveal would hang. The single log line tells the reason.
TEST_F(ARRevealTest, AScreenMissingFromTheTemplatesEndsTheRevealAndCallsBack)
{
    Install(/*withScreen=*/false);
    int calls = 0;
    PackOpeningCutsceneHelper::LoadARPackOpeningCutscene("Mirel", [&] { ++calls; });
    RunFrames(10);
    EXPECT_TRUE(UI->Pushed.empty()) << "a push the UI manager would drop is not made";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LinesContaining("No screen arheroreveal among the templates"), 1);
}

// Swaps in the UI and the templates by hand, because Install would also provide the manager that
// has to be absent here. The screen's template is present, so a missing screen cannot be what ends
// the reveal.
TEST_F(ARRevealTest, WithoutTheManagerTheRevealEndsAndCallsBack)
{
    int calls = 0;
    {
        const auto ui = Core::Singleton<UI::Framework::IUIManager>::Temp(UI);
        const auto templates = Core::Singleton<State::IGmtManager>::Temp(ScreenTemplates());
        PackOpeningCutsceneHelper::LoadARPackOpeningCutscene("Mirel", [&] { ++calls; });
        RunFrames(10);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PackOpeningCutsceneHelper::PendingReveals(), 0u);
}

// Requests the reveal through the general entry point, which chooses between AR and plain. With no
// AR manager it must take the plain one, and the load count of 0 shows that the AR cutscene is not
// even fetched.
TEST_F(ARRevealTest, AGameThatCannotUseARTakesThePlainReveal)
{
    Install();
    int calls = 0;
    PackOpeningCutsceneHelper::LoadPackOpeningCutscene("Mirel", "", [&] { ++calls; });
    RunFrames(10);
    EXPECT_TRUE(UI->Pushed.empty()) << "no IARManager answers yes, so the AR screen is never pushed";
    EXPECT_EQ(Runtime->Content().LoadCount(PackOpeningCutsceneHelper::kARCutscene), 0);
    EXPECT_EQ(calls, 1) << "this test has no plain cutscene: the reveal calls back at once";
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening

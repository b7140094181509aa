// Talking-head scripts on a stage built in code, with the app's dialogue box document and speakers made by a
// simple model factory: lines, taps, skips, completion and disposal.

#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/THCinematicLineData.h"
#include "cinematics/THCinematicLinePlayer.h"
#include "cinematics/THCinematicScriptData.h"
#include "cinematics/THCinematicScriptPlayer.h"
#include "cinematics/THCinematicStage.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/LayoutContent.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#ifndef RUVADI_APP_CONTENT_DIR
#error "ruvadi_use_app_content(<test target>) gives the test the app's content folder"
#endif

namespace Ruvadi::Cinematics
{
namespace
{

// Runs talking-head scripts on a real runtime and a manual clock, so that a test decides how much
// time passes between two checks. A test builds lines and scripts as data, starts a player, moves
// time on by whole frames and sends taps or skips through static channels, then reads the player's
// dialog, speaker and input state. The fixture keeps scripts and players alive meanwhile and
// counts completions. Time matters throughout: a started line blocks input for 0.3 s, so 3 frames
// of 1/30 s fall inside that block and 12 frames, 0.4 s, pass it. The parameterised tests at the
// end check speaker names without a runtime.
constexpr double kFrame = 1.0 / 30.0;

// Every test gets a fresh runtime, stage template and pair of speakers, and Completions starts at
// 0. The text manager slot is declared first, so it is restored last, after the other members are
// gone.
class THCinematicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::AppInfo app;
        // No first scene is named; the tests use just the objects they create themselves.
        app.FirstScene.clear();
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
        std::string error;
        Box = Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBox.layout", &error);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // copes with an empty player list.
        ASSERT_NE(Box, nullptr) << error;
        // The stage is described by a function that builds the objects in the runtime it is
        // handed. It captures nothing from the fixture, so it does not depend on when it is
        // called.
        Stage = std::make_shared<Engine::ObjectTemplate>(
            "Stage",
            [](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                auto& root = runtime.CreateObject("THCStage");
                auto& stage = root.AddComponent<THCinematicStage>();
                const auto child = [&](const char* name, Engine::Vector3 at) -> Engine::GameObject&
                {
                    auto& made = runtime.CreateObject(name);
                    // The parent is set before the local position, so the position counts from the
                    // stage root and follows it when the stage is placed elsewhere.
                    made.GetTransform().SetParent(&root.GetTransform());
                    made.GetTransform().LocalPosition = at;
                    return made;
                };
                auto& camera = child("Camera", {0.0f, 1.0f, -5.0f});
                camera.AddComponent<Engine::Camera>();
                stage._foregroundCamera = &camera;
                stage._dialogContainer = &child("Dialogs", {});
                stage._tapToContinueUI = &child("Tap", {});
                // Left comes first at x = -1 and right second at x = 1; the position checks for
                // StageSide::Left and StageSide::Right rest on these values.
                stage._anchorPoints = {&child("Left", {-1.0f, 0.0f, 0.0f}), &child("Right", {1.0f, 0.0f, 0.0f})};
                return root;
            });
        auto& holder = Runtime->CreateObject("Speakers");
        // The order fixes the indexes in Factories: 0 is hero_a and 1 is hero_b. The inner
        // function copies the pointer, which stays valid after the loop because it points to a
        // string literal.
        for (const char* name : {"hero_a", "hero_b"})
        {
            auto model =
                std::make_shared<Engine::ObjectTemplate>(name,
                                                         [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                         {
                                                             // The model_ prefix keeps a speaker's model apart
                                                             // from its factory_ object, so tests can look for
                                                             // the model by name.
                                                             auto& made =
                                                                 runtime.CreateObject(std::string("model_") + name);
                                                             made.AddComponent<Engine::Animator>();
                                                             return made;
                                                         });
            auto& factory = Runtime->CreateObject(std::string("factory_") + name);
            factory.GetTransform().SetParent(&holder.GetTransform());
            factory.AddComponent<Avatar::Mesh::SimpleMeshAssembler>().Mesh = model;
            Factories.push_back(factory.GetComponentShared<Avatar::Mesh::SimpleMeshAssembler>());
        }
    }
    void TearDown() override
    {
        // The players are released while the runtime whose objects they work with still exists.
        Players.clear();
        Runtime.reset();
    }

    // Speaker must be 0 or 1, as it indexes Factories directly. All lines share one box template,
    // which is why the tests expect a single dialog instance even with two speakers.
    std::shared_ptr<const THCinematicLineData> Line(int speaker, StageSide side, const std::string& text)
    {
        auto line = std::make_shared<THCinematicLineData>();
        // Tests compare the box's text with this same string, relying on a key that no table holds
        // being shown as it is.
        line->textKey = text;
        line->nameKey = speaker == 0 ? "hero_a" : "hero_b";
        line->meshTemplate = Factories[static_cast<std::size_t>(speaker)];
        line->side = side;
        line->dialogTemplate = Box;
        return line;
    }
    std::shared_ptr<THCinematicScriptData> Script(std::vector<std::shared_ptr<const AbstractTHCinematicData>> lines)
    {
        auto script = std::make_shared<THCinematicScriptData>("thc_Test", *Runtime);
        script->StageTemplate(Stage);
        script->elements = std::move(lines);
        // Callers often pass the result on as a plain reference from a temporary pointer; this
        // copy keeps the script alive until the fixture goes.
        Scripts.push_back(script);
        return script;
    }
    // Plays the script, counting its completions.
    THCinematicScriptPlayer& Play(THCinematicScriptData& script)
    {
        auto player = std::dynamic_pointer_cast<THCinematicScriptPlayer>(script.Play());
        EXPECT_NE(player, nullptr);
        // The counter is attached after the script has started, so it sees completions raised from
        // then on.
        player->AddOnPlayComplete([this](ICinematicPlayer&) { ++Completions; });
        // Holding the player here keeps the returned reference valid until TearDown.
        Players.push_back(player);
        return *player;
    }
    // The clock moves before each tick, so every tick sees a step of 1/30 s. Frames(12) therefore
    // covers 0.4 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Clock->Advance(kFrame);
            Runtime->Tick();
        }
    }
    // The event names no player; it goes to whatever listens on the channel. Tests check the
    // effect straight after the call, without a frame in between.
    static void Tap() { Core::StaticCh<EvtTapToContinuePressed>::Send(EvtTapToContinuePressed{}); }
    static void SkipPressed() { Core::StaticCh<EvtSkipCinematicPressed>::Send(EvtSkipCinematicPressed{}); }

    // The speakers' names: no table holds them.
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore TextsSlot =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(
            std::make_shared<Ruvadi::UI::Framework::Text::TextManager>());
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> Runtime;
    std::shared_ptr<Engine::ObjectTemplate> Box;
    std::shared_ptr<Engine::ObjectTemplate> Stage;
    std::vector<std::shared_ptr<Avatar::Mesh::SimpleMeshAssembler>> Factories;
    std::vector<std::shared_ptr<THCinematicScriptData>> Scripts;
    std::vector<std::shared_ptr<THCinematicScriptPlayer>> Players;
    int Completions = 0;
};

TEST_F(THCinematicTest, TwoLinesOfOneSpeakerReuseTheBoxAndTheModelAndFadeInAgain)
{
    auto& player = Play(*Script({Line(0, StageSide::Left, "one"), Line(0, StageSide::Left, "two")}));
    Frames(12);
    Engine::GameObject* speaker = player.CurSpeakerObject();
    ASSERT_NE(speaker, nullptr);
    // Copied by value, since the speaker's transform is compared with this spot after the tap.
    const Engine::Vector3 place = speaker->GetTransform().Position();
    EXPECT_NEAR(place.x, -1.0f, 1e-4f);
    UI::DialogBoxUIControl* box = player.CurDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->Alpha(), 1.0f, 1e-3f);
    EXPECT_FALSE(player.IsInputBlocked());

    Tap();
    EXPECT_EQ(player.CurDialog(), box);
    EXPECT_EQ(player.CurSpeakerObject(), speaker);
    EXPECT_NEAR(box->Alpha(), 0.0f, 1e-6f) << "the box fades in again from 0";
    EXPECT_TRUE(player.IsInputBlocked());
    // After 2 frames, about 0.07 s, a repeated slide would still be well short of the anchor, so
    // the position check would notice it.
    Frames(2);
    // No second slide: the speaker stays where it stood.
    EXPECT_NEAR(speaker->GetTransform().Position().x, place.x, 1e-4f);
    EXPECT_EQ(player.DialogInstanceCount(), 1u);
    EXPECT_EQ(player.SpeakerInstanceCount(), 1u);
    EXPECT_EQ(box->Text(), "two");
}

TEST_F(THCinematicTest, AlternatingSpeakersSlideInFromTheirSides)
{
    auto& player = Play(*Script({Line(0, StageSide::Left, "one"), Line(1, StageSide::Right, "two")}));
    Engine::GameObject* first = player.CurSpeakerObject();
    ASSERT_NE(first, nullptr);
    // The left speaker starts one unit left of its anchor (the camera's right is +x).
    EXPECT_NEAR(first->GetTransform().Position().x, -2.0f, 1e-3f);
    EXPECT_EQ(first->Layer(), THCinematicScriptPlayer::CHARACTER_SECONDARY_LAYER);
    Frames(12);
    EXPECT_NEAR(first->GetTransform().Position().x, -1.0f, 1e-4f);

    Tap();
    Engine::GameObject* second = player.CurSpeakerObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The earlier speaker is switched off rather than destroyed, so its pointer can still be read
    // here.
    EXPECT_FALSE(first->ActiveSelf());
    // The mirror of the left side: the anchor at 1 plus one unit outwards gives a start at x = 2.
    EXPECT_NEAR(second->GetTransform().Position().x, 2.0f, 1e-3f);
    Frames(12);
    EXPECT_NEAR(second->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(player.SpeakerInstanceCount(), 2u);
}

TEST_F(THCinematicTest, TapsWhileBlockedAreIgnoredAndCompletionIsRaisedOnce)
{
    auto& player = Play(*Script({Line(0, StageSide::Left, "one"), Line(1, StageSide::Right, "two")}));
    Frames(3); // within the line's first 0.3 s
    Tap();
    EXPECT_EQ(player.CurDialog()->Text(), "one");
    // With the 3 frames before, this makes 13 frames or about 0.43 s, past the block, so the next
    // tap counts.
    Frames(10);
    Tap();
    EXPECT_EQ(player.CurDialog()->Text(), "two");
    Frames(12);
    Tap();
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(player.IsComplete());
    // Holds both when the player has no dialog left and when it keeps one that is inactive; the
    // null test comes first to guard the call.
    EXPECT_FALSE(player.CurDialog() != nullptr && player.CurDialog()->Owner().ActiveSelf()) << "the last box is hidden";
    Tap();
    Tap();
    EXPECT_EQ(Completions, 1) << "a tap after the end raises nothing again";
}

// A script within a script plays as one element of it on the same stage: its lines take the taps in turn, a
// speaker of both has one model, one box and one speaker show at a time, and the outer script goes on after it.
TEST_F(THCinematicTest, AScriptWithinAScriptPlaysItsLinesInTurnOnTheSameStageWithOneModelPerSpeaker)
{
    auto inner = Script({Line(1, StageSide::Right, "inner one"), Line(0, StageSide::Left, "inner two")});
    // The empty script between the first line and the inner one takes no tap of its own: the first
    // tap leads from "one" straight to "inner one".
    auto& player =
        Play(*Script({Line(0, StageSide::Left, "one"), Script({}), inner, Line(1, StageSide::Right, "two")}));
    Frames(12);
    Engine::GameObject* heroA = player.CurSpeakerObject();
    ASSERT_NE(heroA, nullptr);
    const std::vector<std::string> expected{"inner one", "inner two", "two"};
    for (const std::string& text : expected)
    {
        Tap();
        ASSERT_NE(player.CurDialog(), nullptr) << text;
        EXPECT_EQ(player.CurDialog()->Text(), text);
        EXPECT_TRUE(player.IsInputBlocked()) << "the line blocks the root's input: " << text;
        Tap();
        EXPECT_EQ(player.CurDialog()->Text(), text) << "a tap while blocked moves nothing";
        Frames(12);
        ASSERT_NE(player.CurSpeakerObject(), nullptr);
        // Counts models over the whole runtime by name, and by activity in the hierarchy, so a
        // model under a hidden parent does not count as shown.
        int speakersShown = 0;
        for (const char* name : {"model_hero_a", "model_hero_b"})
            for (Engine::GameObject* object : Runtime->AllObjects())
                speakersShown += object->Name() == name && object->ActiveInHierarchy() ? 1 : 0;
        EXPECT_EQ(speakersShown, 1) << "one speaker at a time: " << text;
        if (text == "inner two")
            EXPECT_EQ(player.CurSpeakerObject(), heroA) << "the outer script's model of the speaker";
    }
    EXPECT_EQ(player.SpeakerInstanceCount(), 2u);
    EXPECT_EQ(player.DialogInstanceCount(), 1u);
    // The opening line plus the three in the expected list. The ignored taps started nothing.
    EXPECT_EQ(player.LinesStarted(), 4);
    // The inner script has already ended by now, yet the outer player has reported no completion;
    // that takes the tap on its own last line.
    EXPECT_EQ(Completions, 0);
    Tap();
    EXPECT_EQ(Completions, 1);
}

TEST_F(THCinematicTest, AnEmptyScriptCompletesWhenPlayed)
{
    auto script = Script({});
    auto player = script->Play();
    ASSERT_NE(player, nullptr);
    auto* thc = dynamic_cast<THCinematicScriptPlayer*>(player.get());
    ASSERT_NE(thc, nullptr);
    EXPECT_TRUE(thc->IsComplete());
    int completions = 0;
    // The player is already complete at this point, but the callback comes with the next tick, so
    // a subscriber added after Play still hears it.
    player->AddOnPlayComplete([&completions](ICinematicPlayer&) { ++completions; });
    EXPECT_EQ(completions, 0) << "reported on the next frame, once the owner has subscribed";
    Frames(1);
    EXPECT_EQ(completions, 1);
    Frames(2);
    EXPECT_EQ(completions, 1);
    // This player was not started through the fixture's Play and is not in its list, so the test
    // disposes of it.
    player->Dispose();
}

TEST_F(THCinematicTest, SkipDuringAFadeCompletesAtOnceAndOnlyOnce)
{
    auto& player = Play(*Script({Line(0, StageSide::Left, "one"), Line(1, StageSide::Right, "two")}));
    // About 0.07 s in, while the line still blocks input, which shows that a skip is not held back
    // as a tap is.
    Frames(2);
    SkipPressed();
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(player.IsInputBlocked());
    Frames(15); // the cut line's sequence does not unblock input or move on
    EXPECT_TRUE(player.IsInputBlocked());
    Tap();
    SkipPressed();
    EXPECT_EQ(Completions, 1);
}

TEST_F(THCinematicTest, DisposalWithinTheFirstTenthsStopsTheLine)
{
    auto& player = Play(*Script({Line(0, StageSide::Left, "one")}));
    Engine::GameObject* stage = player.Stage() != nullptr ? &player.Stage()->Owner() : nullptr;
    ASSERT_NE(stage, nullptr);
    Frames(3);
    player.Dispose();
    // The line's completion would have run at 0.3 s against the destroyed stage and model.
    Frames(20);
    EXPECT_EQ(player.Stage(), nullptr);
    EXPECT_EQ(Runtime->Find("THCStage"), nullptr);
    EXPECT_EQ(Runtime->Find("model_hero_a"), nullptr);
    EXPECT_TRUE(player.IsInputBlocked()) << "nothing of the line ran after the disposal";
    EXPECT_EQ(Completions, 0);
    // A second disposal must be harmless.
    player.Dispose();
}

TEST_F(THCinematicTest, PlaybackStartRunsWhenTheFirstLineStartsAndAZeroRotationIsNone)
{
    auto script = Script({Line(0, StageSide::Left, "one")});
    int started = 0;
    // The rotation is all zeros, which is no valid rotation, and the scale is 0. The stage is
    // expected to take the height of 100, fall back to the identity rotation and keep its scale of
    // 1.
    auto player = script->Play(Core::Geometry::Xform{{0.0f, 100.0f, 0.0f}, Engine::Quaternion{0, 0, 0, 0}, 0.0f},
                               [&started] { ++started; });
    ASSERT_NE(player, nullptr);
    // No frame has run yet, so the callback must have come from within Play.
    EXPECT_EQ(started, 1);
    Engine::GameObject* stage = Runtime->Find("THCStage");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetTransform().Rotation(), Engine::Quaternion::Identity());
    EXPECT_NEAR(stage->GetTransform().Position().y, 100.0f, 1e-4f);
    EXPECT_EQ(stage->GetTransform().LocalScale.x, 1.0f) << "the root's scale is not used";
    player->Dispose();
}

TEST_F(THCinematicTest, ScriptWithoutStageDoesNotPlay)
{
    auto script = Script({Line(0, StageSide::Left, "one")});
    script->StageTemplate(nullptr);
    // Calls the script directly, because a null player is the expected answer here and the
    // fixture's Play needs a real one.
    EXPECT_EQ(script->Play(), nullptr);
}

// Name becomes the suffix of the test's name, so it must be unique and made of letters and digits.
// Id goes in and Shown is the text expected back.
struct SpeakerCase
{
    const char* Name;
    const char* Id;
    const char* Shown;
};

// Needs a text manager but no runtime, as the name lookup is a static call.
class SpeakerNames : public testing::TestWithParam<SpeakerCase>
{
protected:
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_textsSlot =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(
            std::make_shared<Ruvadi::UI::Framework::Text::TextManager>());
};

TEST_P(SpeakerNames, ShowTheSpeakersName)
{
    // For example, "BOT_Rival" loses its prefix and shows as "Rival", while "PlayerAvatar" gives
    // "Player".
    EXPECT_EQ(THCinematicLinePlayer::GetLocalizedSpeakerName(GetParam().Id), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeakerNames,
                         testing::Values(SpeakerCase{"Bot", "BOT_Rival", "Rival"},
                                         SpeakerCase{"PlayerBeforeLogin", "PlayerAvatar", "Player"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Cinematics

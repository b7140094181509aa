// The level-up and unlock moments on 0.05 s frames: the flight of a won hero into its roster slot (times of the
// switch-off, the swap, the burst, the pulses and the finish), slots that are not there, the popup slides, the
// unlock rise, the stats finishing as the counters start, the player level-up's close button and the pulse that
// never finishes.

#include "ui/controls/tweens/LevelUpSequences.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/controls/tweens/PopupModelToRosterTween.h"
#include "ui/controls/tweens/PopupUITweenSequence.h"
#include "ui/controls/tweens/TextIntIncrementTween.h"
#include "ui/controls/tweens/UIPulseTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Plays level-up and unlock sequences on a stepped clock and checks the scene at chosen times. A
// timed test calls Play with the scene's counter, then Begin to set time zero, then RunUntil with
// times measured from there, while Frame notes when a finish is first seen. Many checks sit a
// frame before and a frame after an expected change, because changes show only at the end of a
// frame. Begin leaves the finish count and time alone, so a test that plays more than once resets
// them or counts on.
constexpr double kFrame = 0.05;

class Stagings : public testing::Test
{
protected:
    void Frame()
    {
        m_scene.Frame(kFrame);
        m_time += kFrame;
        // Read after the step, so a finish inside a frame is dated at that frame's end, which is
        // why the finish checks allow kFrame. Later finishes leave the value alone until a test
        // resets it.
        if (m_scene.Finished > 0 && !m_finishedAt)
            m_finishedAt = m_time;
    }
    void RunUntil(double time)
    {
        // The time is absolute since Begin, and a time already reached runs no frame. Summed steps
        // of 0.05 can land a hair below the target, and without the 1e-9 that would run one frame
        // too many.
        while (m_time < time - 1e-9)
            Frame();
    }
    void Begin()
    {
        m_scene.Settle();
        m_time = 0.0;
    }

    Testing::SequenceScene m_scene;
    Engine::GameObject& m_root = m_scene.Object("Root");
    std::optional<double> m_finishedAt;
    double m_time = 0.0;
};

class RosterFlight : public Stagings
{
protected:
    // Only slot 1 gets a particle system, and roster_index 1 picks that slot, so m_particle is the
    // burst of the slot the flight goes to.
    RosterFlight()
    {
        m_flight.modelParent = &m_model.GetTransform();
        m_flight.rosterContent = &m_roster.GetTransform();
        for (int i = 0; i < 3; ++i)
            AddSlot(i == 1);
        EXPECT_TRUE(m_flight.SetContextualData({{"roster_index", std::int32_t{1}}}));
    }
    // A slot: child 0 holds the unlocked look at 1 and, at 2, a holder whose child 1 is the locked look.
    void AddSlot(bool withParticle)
    {
        auto& slot = m_scene.Object("Slot", &m_roster);
        slot.GetTransform().LocalPosition = Engine::Vector3{100.0f, 40.0f, 0.0f};
        auto& frame = m_scene.Object("Frame", &slot);
        // Creation order is the child order that Unlocked and Locked index by: Back and Shade take
        // up index 0 so that the looks sit at 1.
        m_scene.Object("Back", &frame);
        auto& unlocked = m_scene.Object("Unlocked", &frame);
        unlocked.SetActive(false);
        auto& lockedHolder = m_scene.Object("LockedHolder", &frame);
        m_scene.Object("Shade", &lockedHolder);
        m_scene.Object("Locked", &lockedHolder);
        if (withParticle)
        {
            m_particle = &m_scene.Object("Burst", &slot).AddComponent<Engine::ParticleSystem>();
            m_particle->Main.PlayOnAwake = false;
            // Kept still here so that a system found playing later was started by the flight.
            m_particle->Stop();
        }
        m_slots.push_back(&slot);
    }
    static Engine::GameObject& Unlocked(Engine::GameObject& slot)
    {
        return slot.GetTransform().Children()[0]->Children()[1]->Owner();
    }
    static Engine::GameObject& Locked(Engine::GameObject& slot)
    {
        return slot.GetTransform().Children()[0]->Children()[2]->Children()[1]->Owner();
    }
    std::vector<std::string> Warnings() const { return m_warnings; }

    const Core::LogGroup& m_group = Core::LogGroup::Create(PopupModelToRosterTween::kLogGroup, Core::LogLevel::Warning);
    Core::ChList m_logSubscription{Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [this](const Core::LogGroup::EvtLog& line)
        {
            if (line.Group == PopupModelToRosterTween::kLogGroup)
                m_warnings.push_back(line.Message);
        })};
    std::vector<std::string> m_warnings;
    Engine::GameObject& m_model = m_scene.Object("Model", &m_root);
    Engine::GameObject& m_roster = m_scene.Object("Roster", &m_root);
    std::vector<Engine::GameObject*> m_slots;
    Engine::ParticleSystem* m_particle = nullptr;
    PopupModelToRosterTween& m_flight = m_root.AddComponent<PopupModelToRosterTween>();
};

// The checks bracket the steps: model off at 1.0, the locked look swapped for the unlocked one
// with the burst at 1.5, the finish at 2.3. The scale at 1.7 is read during a pulse and must be
// back at 1 by the end.
TEST_F(RosterFlight, TheDefaultFlightSwitchesOffSwapsBurstsPulsesTwiceAndFinishes)
{
    ASSERT_TRUE(m_flight.Play(m_scene.Counter()));
    Begin();
    Engine::GameObject& slot = *m_slots[1];
    EXPECT_FLOAT_EQ(m_flight.ModelTarget().x, 100.0f);

    RunUntil(0.95);
    EXPECT_TRUE(m_model.ActiveSelf());
    RunUntil(1.05);
    EXPECT_FALSE(m_model.ActiveSelf());
    RunUntil(1.45);
    EXPECT_TRUE(Locked(slot).ActiveSelf());
    EXPECT_FALSE(m_particle->IsPlaying());
    RunUntil(1.55);
    EXPECT_FALSE(Locked(slot).ActiveSelf());
    EXPECT_TRUE(Unlocked(slot).ActiveSelf());
    EXPECT_TRUE(m_particle->IsPlaying());
    RunUntil(1.7);
    EXPECT_GT(slot.GetTransform().LocalScale.x, 1.0f);
    RunUntil(3.0);
    ASSERT_TRUE(m_finishedAt.has_value());
    EXPECT_NEAR(*m_finishedAt, 2.3, kFrame + 1e-6);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_FLOAT_EQ(slot.GetTransform().LocalScale.x, 1.0f);
    EXPECT_FLOAT_EQ(m_model.GetTransform().Position().x, 100.0f);
    EXPECT_TRUE(Warnings().empty());
}

// The slot as the roster camera shows it, at the same screen point and depth before the character camera: a camera
// 1000 along x that sees twice as much puts the slot's point twice as far from its middle.
TEST_F(RosterFlight, TheModelFliesToWhereTheCharacterCameraSeesTheSlotsScreenPoint)
{
    auto& rosterView = m_scene.Object("RosterCamera", &m_root).AddComponent<Engine::Camera>();
    auto& characterView = m_scene.Object("CharacterCamera", &m_root).AddComponent<Engine::Camera>();
    for (Engine::Camera* camera : {&rosterView, &characterView})
        camera->Orthographic = true;
    rosterView.OrthographicSize = 5.0f;
    characterView.OrthographicSize = 10.0f;
    characterView.Owner().GetTransform().LocalPosition = Engine::Vector3{1000.0f, 0.0f, 0.0f};
    m_slots[1]->GetTransform().LocalPosition = Engine::Vector3{2.0f, 1.0f, 10.0f};
    m_flight.rosterCamera = &rosterView;
    m_flight.characterCamera = &characterView;

    ASSERT_TRUE(m_flight.Play(m_scene.Counter()));
    // The slot's y of 1 is 1 / 5 of the roster view's half height; the character view's half
    // height is 10, so y becomes 2. The same factor of 2 takes x from 2 to 4, and that camera's
    // own x of 1000 makes it 1004. Depth stays 10. The target is ready when Play returns, so no
    // frame is run.
    EXPECT_NEAR(m_flight.ModelTarget().x, 1004.0f, 1e-3f);
    EXPECT_NEAR(m_flight.ModelTarget().y, 2.0f, 1e-3f);
    EXPECT_NEAR(m_flight.ModelTarget().z, 10.0f, 1e-3f);
}

// A positive interrupt time delays the burst after the swap at 1.5 and the finish by the same
// amount: 0.5 gives a burst at 2.0 and a finish at 2.3 + 0.5 = 2.8. The negative one drops the
// burst and leaves the finish at 2.3.
TEST_F(RosterFlight, TheBurstWaitsForTheInterruptTimeOrNeverComes)
{
    struct Case
    {
        float Interrupt;
        std::optional<double> BurstBy; // the burst seen by then, and not a frame before
        double FinishAt;
    };
    for (const Case& c : {Case{0.5f, 2.05, 2.8}, Case{-1.0f, std::nullopt, 2.3}})
    {
        SCOPED_TRACE(c.Interrupt);
        // A burst outlasts the flight, as the check at 3.5 shows, so the one from the case before
        // has to be stopped first.
        m_particle->Stop();
        m_finishedAt.reset();
        m_scene.Finished = 0;
        ASSERT_TRUE(m_flight.Reset());
        m_flight.rosterParticleInterruptTime = c.Interrupt;
        ASSERT_TRUE(m_flight.Play(m_scene.Counter()));
        Begin();
        RunUntil(1.95);
        EXPECT_FALSE(m_particle->IsPlaying());
        RunUntil(2.05);
        // Reads only whether BurstBy holds a value; the times 1.95 and 2.05 are fixed to suit the
        // 0.5 case, so a case with another positive interrupt needs other times here.
        EXPECT_EQ(m_particle->IsPlaying(), c.BurstBy.has_value());
        RunUntil(3.5);
        EXPECT_EQ(m_particle->IsPlaying(), c.BurstBy.has_value());
        ASSERT_TRUE(m_finishedAt.has_value());
        EXPECT_NEAR(*m_finishedAt, c.FinishAt, kFrame + 1e-6);
    }
}

// Indices 7 and -1 lie outside the three slots, and slot 2 lacks its locked look. Each case leaves
// one warning and a target x of 0 instead of the slot's 100, and the finish still comes once, so
// whoever waits for it is released.
TEST_F(RosterFlight, AMissingSlotOrLookWarnsAndTheFlightStillFinishes)
{
    struct Case
    {
        std::int32_t Index;
        bool TrimLooks;
        std::string_view Warning;
    };
    for (const Case& c :
         {Case{7, false, PopupModelToRosterTween::kNoSlot}, Case{-1, false, PopupModelToRosterTween::kNoSlot},
          Case{2, true, PopupModelToRosterTween::kNoLook}})
    {
        SCOPED_TRACE(c.Index);
        // The trimmed case stays last: slot 2 doesn't get its look back, and Locked can't be
        // called on it again.
        if (c.TrimLooks)
            m_scene.Runtime().Destroy(Locked(*m_slots[2])); // the holder keeps one child
        m_warnings.clear();
        m_finishedAt.reset();
        m_scene.Finished = 0;
        ASSERT_TRUE(m_flight.Reset());
        ASSERT_TRUE(m_flight.SetContextualData({{"roster_index", c.Index}}));
        ASSERT_TRUE(m_flight.Play(m_scene.Counter()));
        Begin();
        RunUntil(3.0);
        EXPECT_EQ(Warnings(), (std::vector<std::string>{std::string(c.Warning)}));
        EXPECT_FLOAT_EQ(m_flight.ModelTarget().x, 0.0f);
        EXPECT_EQ(m_scene.Finished, 1);
    }
}

class PopupSlide : public Stagings
{
protected:
    // Start x -50 and target x 200 differ from each other and from 0, so a check can tell a part
    // that stayed, one that arrived and one that was sent to the origin.
    PopupSlide()
    {
        Engine::Transform** parts[] = {&m_slide.cornerLeft,  &m_slide.cornerRight,   &m_slide.mainName,
                                       &m_slide.dividerLine, &m_slide.secondaryName, &m_slide.skillsHeader,
                                       &m_slide.skillsList};
        for (Engine::Transform** part : parts)
        {
            auto& object = m_scene.Object("Part", &m_root);
            object.GetTransform().LocalPosition = Engine::Vector3{-50.0f, 10.0f, 0.0f};
            *part = &object.GetTransform();
        }
        for (Engine::Vector3* target :
             {&m_slide.cornerLeftPosition, &m_slide.cornerRightPosition, &m_slide.mainNamePosition,
              &m_slide.dividerLinePosition, &m_slide.secondaryNamePosition, &m_slide.skillsHeaderPosition,
              &m_slide.skillsListPosition})
            *target = Engine::Vector3{200.0f, 10.0f, 0.0f};
    }
    PopupUITweenSequence& m_slide = m_root.AddComponent<PopupUITweenSequence>();
};

// The slide-in records where the parts stood, at -50, and the slide-out takes the main name and
// the skills list back there but leaves the corner at 200. Finished isn't reset between the two
// plays, hence 2 at the end.
TEST_F(PopupSlide, TheSlideInBringsTheSkillsLastAndTheSlideOutReturnsToTheRecordedPlaces)
{
    ASSERT_TRUE(m_slide.SetContextualData({{"popup_tween_in", true}}));
    ASSERT_TRUE(m_slide.Play(m_scene.Counter()));
    Begin();
    RunUntil(0.5);
    EXPECT_FLOAT_EQ(m_slide.cornerLeft->LocalPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(m_slide.secondaryName->LocalPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(m_slide.skillsHeader->LocalPosition.x, -50.0f);
    RunUntil(1.5);
    EXPECT_FLOAT_EQ(m_slide.skillsList->LocalPosition.x, 200.0f);
    ASSERT_TRUE(m_finishedAt.has_value());
    EXPECT_NEAR(*m_finishedAt, 1.3, kFrame + 1e-6);

    ASSERT_TRUE(m_slide.SetContextualData({{"popup_tween_in", false}}));
    ASSERT_TRUE(m_slide.Play(m_scene.Counter()));
    Begin();
    RunUntil(0.6);
    EXPECT_FLOAT_EQ(m_slide.mainName->LocalPosition.x, -50.0f);
    EXPECT_FLOAT_EQ(m_slide.skillsList->LocalPosition.x, -50.0f);
    EXPECT_FLOAT_EQ(m_slide.cornerLeft->LocalPosition.x, 200.0f);
    EXPECT_EQ(m_scene.Finished, 2);
}

// Without popup_tween_in the sequence plays the slide-out. No slide-in has recorded a place yet,
// so the five parts go to x 0, while the corner stays at its -50.
TEST_F(PopupSlide, ASlideOutBeforeAnySlideInGoesToTheOrigin)
{
    ASSERT_TRUE(m_slide.Play(m_scene.Counter()));
    Begin();
    RunUntil(0.6);
    for (Engine::Transform* part :
         {m_slide.mainName, m_slide.dividerLine, m_slide.secondaryName, m_slide.skillsHeader, m_slide.skillsList})
        EXPECT_FLOAT_EQ(part->LocalPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(m_slide.cornerRight->LocalPosition.x, -50.0f);
    EXPECT_EQ(m_scene.Finished, 1);
}

// The three plays share one recorded height. Without an effect the parent starts where it is and
// goes to that height, at first 0. With the effect, 12 is recorded, the parent drops by the offset
// to 12 - 30 = -18 and rises back to 12. The third play starts at 5 without the effect and still
// ends at 12.
TEST_F(Stagings, TheUnlockWithoutItsEffectRisesToTheLastRecordedHeight)
{
    auto& unlock = m_root.AddComponent<UnlockModelTweenSequence>();
    auto& parent = m_scene.Object("ModelParent", &m_root);
    m_scene.Object("Model", &m_scene.Object("Holder", &parent));
    auto& effect = m_scene.Object("Effect", &m_root);
    unlock.modelParent = &parent.GetTransform();
    unlock.modelStartingPosYOffset = 30.0f;
    unlock.modelMoveDuration = 0.2f;
    unlock.modelRotateDuration = 0.2f;

    parent.GetTransform().LocalPosition.y = 12.0f;
    ASSERT_TRUE(unlock.Play(m_scene.Counter()));
    Begin();
    EXPECT_FLOAT_EQ(parent.GetTransform().LocalPosition.y, 12.0f); // not lowered
    RunUntil(0.3);
    EXPECT_FLOAT_EQ(parent.GetTransform().LocalPosition.y, 0.0f); // nothing recorded yet
    EXPECT_EQ(m_scene.Finished, 1);

    unlock.unlockEffect = &effect;
    parent.GetTransform().LocalPosition.y = 12.0f;
    ASSERT_TRUE(unlock.Play(m_scene.Counter()));
    Begin();
    EXPECT_FLOAT_EQ(parent.GetTransform().LocalPosition.y, -18.0f);
    RunUntil(0.3);
    EXPECT_FLOAT_EQ(parent.GetTransform().LocalPosition.y, 12.0f);

    unlock.unlockEffect = nullptr;
    parent.GetTransform().LocalPosition.y = 5.0f;
    ASSERT_TRUE(unlock.Play(m_scene.Counter()));
    Begin();
    RunUntil(0.3);
    EXPECT_FLOAT_EQ(parent.GetTransform().LocalPosition.y, 12.0f);
    EXPECT_EQ(m_scene.Finished, 3);
}

// The sequence only sets its counter going: one frame after Begin it has finished while the 0.5 s
// counter still runs. The counter reaches 100 + 20 = 120 by itself, and its end adds nothing to
// Finished.
TEST_F(Stagings, TheStatsFinishInTheFrameTheCountersStart)
{
    auto& stats = m_root.AddComponent<HeroLevelUpStatsTweenSequence>();
    auto& health = m_scene.Object("Health", &m_root).AddComponent<TextIntIncrementTween>();
    auto& text = m_scene.Object("HealthText", &m_root).AddComponent<Engine::Text>();
    health.textAssets = {&text};
    health.incrementDuration = 0.5f;
    ASSERT_TRUE(health.SetContextualData(
        {{"increment_start_value", std::int32_t{100}}, {"increment_by_value", std::int32_t{20}}}));
    stats.healthText = &health;

    ASSERT_TRUE(stats.Setup());
    ASSERT_TRUE(stats.Play(m_scene.Counter()));
    Begin();
    Frame();
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_TRUE(health.Timeline().IsPlaying());
    RunUntil(0.7);
    EXPECT_EQ(text.GetText(), "120");
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(Stagings, ThePlayerLevelUpShowsTheCloseButtonAtItsEndAndResetHidesIt)
{
    auto& levelUp = m_root.AddComponent<PlayerLevelUpUITweenSequence>();
    auto& close = m_scene.Object("Close", &m_root);
    close.SetActive(false);
    levelUp.closeButton = &close;
    levelUp.levelText = &m_scene.Object("Level", &m_root).GetTransform();
    levelUp.levelTextPosition = Engine::Vector3{0.0f, 80.0f, 0.0f};
    ASSERT_TRUE(levelUp.Play(m_scene.Counter()));
    Begin();
    // The button appears with the end of the sequence near 0.5, so the checks sit a frame to each
    // side.
    RunUntil(0.45);
    EXPECT_FALSE(close.ActiveSelf());
    RunUntil(0.55);
    EXPECT_TRUE(close.ActiveSelf());
    EXPECT_FLOAT_EQ(levelUp.levelText->LocalPosition.y, 80.0f);
    EXPECT_EQ(m_scene.Finished, 1);
    ASSERT_TRUE(levelUp.Reset());
    EXPECT_FALSE(close.ActiveSelf());
}

TEST_F(Stagings, TheHeroModelTurnsAFullTurnAboutItsLocalAxis)
{
    auto& model = m_root.AddComponent<HeroLevelUpModelTweenSequence>();
    auto& parent = m_scene.Object("ModelParent", &m_root);
    parent.GetTransform().LocalScale = Engine::Vector3{0.5f, 0.5f, 0.5f};
    model.modelParent = &parent.GetTransform();
    model.modelRotateDuration = 1.0f;
    ASSERT_TRUE(model.Play(m_scene.Counter()));
    // Play itself puts the scale at 1, before Begin and the timed frames.
    EXPECT_FLOAT_EQ(parent.GetTransform().LocalScale.x, 1.0f);
    Begin();
    RunUntil(0.5);
    // The library's default ease shapes the turn; a shortest-way turn to 360 would not move at all.
    const float halfway = parent.GetTransform().LocalRotation.EulerAngles().y;
    EXPECT_GT(halfway, 90.0f);
    EXPECT_LT(halfway, 350.0f);
    RunUntil(1.1);
    // A full turn can end a hair below 360 or at 0. Adding 1 before the remainder brings both near
    // 1: 359.995 gives 0.995 and 0 gives 1, where a plain comparison with 0 would reject the
    // first.
    EXPECT_NEAR(std::fmod(parent.GetTransform().LocalRotation.EulerAngles().y + 1.0f, 360.0f), 1.0f, 0.01f);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(Stagings, ThePulseNeverReportsAFinish)
{
    auto& sequence = m_root.AddComponent<PulseTweenSequence>();
    auto& pulse = m_scene.Object("Pulse", &m_root).AddComponent<UIPulseTween>();
    pulse._pulseImage = &pulse.Owner().AddComponent<Engine::Image>();
    pulse._pulseSpeed = 0.2f;
    pulse._pulseRate = 0.1f;
    pulse._doShine = false;
    sequence._pulseTween = &pulse;
    ASSERT_TRUE(sequence.Setup());
    ASSERT_TRUE(sequence.Play(m_scene.Counter()));
    Begin();
    RunUntil(2.0);
    EXPECT_TRUE(pulse.Timeline().IsPlaying());
    EXPECT_EQ(m_scene.Finished, 0);
    // The pulse runs on until stopped, so code must not wait for this sequence's finish; Stop on
    // the sequence reaches through to the timeline of the pulse tween.
    ASSERT_TRUE(sequence.Stop());
    EXPECT_FALSE(pulse.Timeline().IsPlaying());
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens

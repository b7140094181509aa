// The hit popup: flies from its source to its target over the flight time of the hits, fades out frame by frame over
// their fade time, hides and reports the finish; a hit count below 1 counts as one; a stop in flight hides it back at
// the source with no fade to follow.

#include "ui/controls/tweens/PopupTweener.h"

#include "core/LogGroup.h"
#include "engine/ui/Text.h"
#include "ui/controls/tests/TweenerTestRuntime.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Exact in binary, so the flight of 0.0625 s is four frames and the fade of 0.25 s sixteen.
constexpr double kFrame = 1.0 / 64.0;

class HitPopup : public testing::Test
{
protected:
    HitPopup()
    {
        m_popup.SetActive(false);
        m_tweener.SetPopupText(&m_popup);
        m_tweener.SetPositions(&m_source, &m_target);
        m_tweener.SetPopupDuration(0.25f);
    }

    [[nodiscard]] float Y() const { return m_popup.GetTransform().Position().y; }
    [[nodiscard]] float Alpha() const { return m_text.Color().a; }
    // Plays as a data update would, inside a frame: the timeline first moves in the frame after, frame 1 here.
    void Play()
    {
        EXPECT_TRUE(m_tweener.Play([this] { m_finishes.push_back(m_frames); }));
        m_scene.Frames(1);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ++m_frames;
            m_scene.Frames(1);
        }
    }

    const Core::LogGroup& m_group = Core::LogGroup::Create(PopupTweener::kLogGroup, Core::LogLevel::Trace);
    Framework::Testing::GroupLog m_log{PopupTweener::kLogGroup};
    Testing::TweenerTestRuntime m_scene{kFrame};
    Engine::GameObject& m_source = m_scene.Object("source", 0.0f, 10.0f);
    Engine::GameObject& m_target = m_scene.Object("target", 0.0f, 74.0f);
    Engine::GameObject& m_popup = m_scene.Object("popup", 0.0f, 10.0f);
    Engine::Text& m_text = m_popup.AddComponent<Engine::Text>();
    PopupTweener& m_tweener = m_scene.Object("hit").AddComponent<PopupTweener>();
    int m_frames = 0;
    std::vector<int> m_finishes;
};

TEST_F(HitPopup, FourHitsFlyForASixteenthAndFadeForAQuarterSecond)
{
    m_tweener.SetFadeTime(1.0f);
    EXPECT_TRUE(m_tweener.SetContextualData({{"Hits", std::int32_t{4}}}));
    EXPECT_FLOAT_EQ(m_tweener.PopupDurationPerHit(), 0.0625f);
    EXPECT_FLOAT_EQ(m_tweener.FadeTimePerHit(), 0.25f);
    struct Sample
    {
        int Frame; // frames of 1/64 s since the play
        bool AtTarget;
        float Alpha;
        bool Visible;
        bool Finished;
    };
    const std::vector<Sample> samples = {
        {1, false, 1.0f, true, false},    {3, false, 1.0f, true, false},
        {4, true, 0.9375f, true, false}, // landed: the first fade step runs in the same frame
        {12, true, 0.4375f, true, false}, {19, true, 0.0f, true, false}, // sixteen steps of 1/16
        {20, true, 1.0f, false, true}, // hidden, alpha restored, finished: 0.0625 + 0.25 s after the play
        {30, true, 1.0f, false, true},
    };
    Play();
    EXPECT_TRUE(m_popup.ActiveSelf());
    for (const Sample& sample : samples)
    {
        Frames(sample.Frame - m_frames);
        SCOPED_TRACE(sample.Frame);
        EXPECT_EQ(Y() == 74.0f, sample.AtTarget);
        EXPECT_NEAR(Alpha(), sample.Alpha, 1e-5f);
        EXPECT_EQ(m_popup.ActiveSelf(), sample.Visible);
        EXPECT_EQ(!m_finishes.empty(), sample.Finished);
    }
    EXPECT_EQ(m_finishes, std::vector<int>{20});
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(HitPopup, WithoutHitsOrFadeItFinishesOnLandingAndStaysUntilKilled)
{
    Play();
    EXPECT_FLOAT_EQ(m_tweener.PopupDurationPerHit(), 0.25f);
    Frames(15);
    EXPECT_TRUE(m_finishes.empty());
    Frames(1);
    EXPECT_EQ(m_finishes, std::vector<int>{16});
    Frames(20);
    EXPECT_TRUE(m_popup.ActiveSelf());
    EXPECT_EQ(Y(), 74.0f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(m_tweener.Reset());
    EXPECT_FALSE(m_popup.ActiveSelf());
    EXPECT_EQ(Y(), 10.0f);
}

TEST_F(HitPopup, StopInFlightHidesItAtTheSourceAndNoFadeFollows)
{
    m_tweener.SetFadeTime(1.0f);
    EXPECT_TRUE(m_tweener.SetContextualData({{"Hits", std::int32_t{4}}}));
    Play();
    Frames(2);
    ASSERT_GT(Y(), 10.0f - 1e-6f);
    EXPECT_TRUE(m_tweener.Stop());
    EXPECT_FALSE(m_popup.ActiveSelf());
    EXPECT_EQ(Y(), 10.0f);
    Frames(40);
    EXPECT_EQ(Y(), 10.0f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(m_finishes.empty());
    EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
    EXPECT_EQ(m_scene.Tweens().ActiveTweens(), 0);
}

TEST_F(HitPopup, HitsBelowOneCountAsOneWithAWarning)
{
    struct Case
    {
        int Hits;
        float Flight;
        float Fade;
        bool Warned;
    };
    const std::vector<Case> cases = {
        {0, 0.25f, 1.0f, true},
        {-3, 0.25f, 1.0f, true},
        {1, 0.25f, 1.0f, false},
        {2, 0.125f, 0.5f, false},
    };
    m_tweener.SetFadeTime(1.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Hits);
        m_log.Lines.clear();
        EXPECT_TRUE(m_tweener.SetContextualData({{"Hits", std::int32_t{c.Hits}}}));
        EXPECT_FLOAT_EQ(m_tweener.PopupDurationPerHit(), c.Flight);
        EXPECT_FLOAT_EQ(m_tweener.FadeTimePerHit(), c.Fade);
        ASSERT_EQ(m_log.Lines.size(), c.Warned ? 1u : 0u);
        if (c.Warned)
        {
            EXPECT_NE(m_log.Lines[0].find(std::to_string(c.Hits) + " hits"), std::string::npos);
        }
    }
    // A play after a count of 0 ends: the one-hit flight of 16 frames, the fade of 64, the finish.
    EXPECT_TRUE(m_tweener.SetContextualData({{"Hits", std::int32_t{0}}}));
    Play();
    Frames(16 + 64 + 10);
    EXPECT_EQ(m_finishes, std::vector<int>{16 + 64});
    EXPECT_FALSE(m_popup.ActiveSelf());
}

TEST_F(HitPopup, LaterPlayWithoutHitsKeepsTheShortenedTimes)
{
    EXPECT_TRUE(m_tweener.SetContextualData({{"Hits", std::int32_t{4}}}));
    Play();
    Frames(4);
    EXPECT_EQ(m_finishes, std::vector<int>{4});
    EXPECT_TRUE(m_tweener.Reset());
    Play();
    EXPECT_FLOAT_EQ(m_tweener.PopupDurationPerHit(), 0.0625f);
    Frames(4);
    EXPECT_EQ(m_finishes, (std::vector<int>{4, 8}));
}

TEST_F(HitPopup, HitsOfAnotherTypeFailAndChangeNothing)
{
    m_tweener.SetFadeTime(1.0f);
    EXPECT_TRUE(m_tweener.SetContextualData({{"Hits", std::int32_t{4}}}));
    const std::vector<ContextualData> maps = {
        {{"Hits", 2.0f}},
        {{"Hits", std::string("2")}},
        {{"Hits", true}},
    };
    for (const ContextualData& map : maps)
    {
        const auto result = m_tweener.SetContextualData(map);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().Message.find("Hits"), std::string::npos);
        EXPECT_FLOAT_EQ(m_tweener.PopupDurationPerHit(), 0.0625f);
        EXPECT_FLOAT_EQ(m_tweener.FadeTimePerHit(), 0.25f);
    }
    // Other keys are not its own: ignored, the times stay.
    EXPECT_TRUE(m_tweener.SetContextualData({{"fade_in", true}}));
    EXPECT_FLOAT_EQ(m_tweener.PopupDurationPerHit(), 0.0625f);
}

TEST_F(HitPopup, WithoutTargetNothingShowsAndThePlayFails)
{
    m_tweener.SetPositions(&m_source, nullptr);
    const auto result = m_tweener.Play([this] { m_finishes.push_back(m_frames); });
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().Message.find("no popup text or target position"), std::string::npos);
    Frames(30);
    EXPECT_FALSE(m_popup.ActiveSelf());
    EXPECT_TRUE(m_finishes.empty());
    EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
}

TEST_F(HitPopup, DestroyedTweenerDiscardsItsFlight)
{
    Play();
    Frames(3);
    m_scene.Runtime().Destroy(m_tweener.Owner());
    Frames(30);
    EXPECT_TRUE(m_finishes.empty());
    EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
    EXPECT_EQ(m_scene.Tweens().ActiveTweens(), 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens

// The toast's timeline: the content panel slides in at 0, the button panel at D, the content out at D + L, the
// buttons out at 2D + L, the finish at 2D + L + S; a second play while one runs replaces it; stops report nothing.

#include "ui/controls/tweens/ToastTweener.h"

#include "core/LogGroup.h"
#include "engine/tween/Ease.h"
#include "ui/controls/tests/TweenerTestRuntime.h"
#include "ui/controls/tweens/ToastsConfig.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

constexpr double kFrame = 0.05;
// S = 0.3, D = 0.1, L = 2: the toast is out again at 2.5 s.
constexpr int kFinishFrame = 50;

class ToastTimeline : public testing::Test
{
protected:
    ToastTimeline()
    {
        m_tweener.SetContentGroup(&m_content, &m_contentHidden, &m_contentShown);
        m_tweener.SetButtonGroup(&m_buttons, &m_buttonsHidden, &m_buttonsShown);
        m_tweener.SetConfig(Controls::Tweens::ToastsConfig{.ToastDisplayLengthS = 2.0f,
                                                           .ToastSlideTimeS = 0.3f,
                                                           .ToastElementDelayTimeS = 0.1f,
                                                           .ToastAnimationEntranceEase = Engine::Ease::Linear,
                                                           .ToastAnimationExitEase = Engine::Ease::Linear});
    }

    [[nodiscard]] float ContentX() const { return m_content.GetTransform().LocalPosition.x; }
    [[nodiscard]] float ButtonsX() const { return m_buttons.GetTransform().LocalPosition.x; }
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

    const Core::LogGroup& m_group = Core::LogGroup::Create(ToastTweener::kLogGroup, Core::LogLevel::Trace);
    Framework::Testing::GroupLog m_log{ToastTweener::kLogGroup};
    Testing::TweenerTestRuntime m_scene{kFrame};
    // Hidden at x 0; shown at 300 (content) and 600 (buttons), so a linear slide of 0.3 s moves 50 or 100 a frame.
    Engine::GameObject& m_content = m_scene.Object("content");
    Engine::GameObject& m_contentHidden = m_scene.Object("content hidden");
    Engine::GameObject& m_contentShown = m_scene.Object("content shown", 300.0f);
    Engine::GameObject& m_buttons = m_scene.Object("buttons");
    Engine::GameObject& m_buttonsHidden = m_scene.Object("buttons hidden");
    Engine::GameObject& m_buttonsShown = m_scene.Object("buttons shown", 600.0f);
    ToastTweener& m_tweener = m_scene.Object("toast").AddComponent<ToastTweener>();
    int m_frames = 0;
    std::vector<int> m_finishes;
};

TEST_F(ToastTimeline, PanelsFollowTheSlidesAndTheFinishComesAtTwoAndAHalfSeconds)
{
    struct Sample
    {
        int Frame;     // frames of 0.05 s since the play
        float Content; // local x of the content panel
        float Buttons; // local x of the button panel
        bool Finished;
    };
    const std::vector<Sample> samples = {
        {1, 50.0f, 0.0f, false},     // 0.05: the content is on its way, the buttons wait for D
        {2, 100.0f, 0.0f, false},    // 0.1: the buttons start now
        {3, 150.0f, 100.0f, false},  // 0.15
        {6, 300.0f, 400.0f, false},  // 0.3: the content is in
        {8, 300.0f, 600.0f, false},  // 0.4: the buttons are in
        {42, 300.0f, 600.0f, false}, // 2.1: the content starts out
        {43, 250.0f, 600.0f, false}, // 2.15
        {44, 200.0f, 600.0f, false}, // 2.2: the buttons start out
        {45, 150.0f, 500.0f, false}, // 2.25
        {48, 0.0f, 200.0f, false},   // 2.4: the content is out
        {49, 0.0f, 100.0f, false},   // 2.45
        {kFinishFrame, 0.0f, 0.0f, true}, {kFinishFrame + 10, 0.0f, 0.0f, true},
    };
    Play();
    for (const Sample& sample : samples)
    {
        Frames(sample.Frame - m_frames);
        SCOPED_TRACE(sample.Frame);
        EXPECT_NEAR(ContentX(), sample.Content, 1e-3f);
        EXPECT_NEAR(ButtonsX(), sample.Buttons, 1e-3f);
        EXPECT_EQ(!m_finishes.empty(), sample.Finished);
    }
    EXPECT_EQ(m_finishes, std::vector<int>{kFinishFrame});
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(ToastTimeline, SecondPlayWhileOneRunsReplacesItWithoutItsFinish)
{
    Play();
    Frames(20); // 1.0 s: both panels shown
    ASSERT_NEAR(ContentX(), 300.0f, 1e-3f);
    Play();
    // At 2.15 s of the first play its content exit would have begun; the second play holds the panel shown.
    Frames(23);
    EXPECT_NEAR(ContentX(), 300.0f, 1e-3f);
    EXPECT_NEAR(ButtonsX(), 600.0f, 1e-3f);
    EXPECT_TRUE(m_finishes.empty());
    Frames(kFinishFrame);
    EXPECT_EQ(m_finishes, std::vector<int>{20 + kFinishFrame});
    EXPECT_NEAR(ContentX(), 0.0f, 1e-3f);
    EXPECT_NEAR(ButtonsX(), 0.0f, 1e-3f);
    // Only the second play's timeline was left: its five sequences and four slides go with the stop.
    EXPECT_TRUE(m_tweener.Stop());
    EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
    EXPECT_EQ(m_scene.Tweens().ActiveTweens(), 0);
}

TEST_F(ToastTimeline, StopAndResetKillTheTimelineAndLeaveThePanelsWhereTheyAre)
{
    for (const bool reset : {false, true})
    {
        SCOPED_TRACE(reset);
        m_finishes.clear();
        Play();
        Frames(3);
        const float content = ContentX();
        const float buttons = ButtonsX();
        EXPECT_TRUE(reset ? m_tweener.Reset() : m_tweener.Stop());
        EXPECT_FALSE(m_tweener.IsPlaying());
        Frames(kFinishFrame);
        EXPECT_EQ(ContentX(), content);
        EXPECT_EQ(ButtonsX(), buttons);
        EXPECT_TRUE(m_finishes.empty());
        EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
    }
}

TEST_F(ToastTimeline, SetupThenPlayBuildsOneTimelineAndReadsNoContextualValues)
{
    EXPECT_TRUE(m_tweener.Setup());
    EXPECT_TRUE(m_tweener.SetContextualData({{"Hits", std::int32_t{3}}, {"fade_in", true}}));
    Play();
    Frames(kFinishFrame);
    EXPECT_EQ(m_finishes, std::vector<int>{kFinishFrame});
    EXPECT_TRUE(m_tweener.Reset());
    EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
}

TEST_F(ToastTimeline, WithoutConfigOrPanelNothingPlaysAndTheErrorSaysWhy)
{
    ToastTweener& bare = m_scene.Object("bare toast").AddComponent<ToastTweener>();
    bare.SetContentGroup(&m_content, &m_contentHidden, &m_contentShown);
    bare.SetButtonGroup(&m_buttons, &m_buttonsHidden, &m_buttonsShown);
    const auto unconfigured = bare.Play([this] { m_finishes.push_back(m_frames); });
    ASSERT_FALSE(unconfigured);
    EXPECT_NE(unconfigured.Error().Message.find("has no toasts config"), std::string::npos);

    m_tweener.SetButtonGroup(nullptr, &m_buttonsHidden, &m_buttonsShown);
    const auto unbuilt = m_tweener.Play([this] { m_finishes.push_back(m_frames); });
    ASSERT_FALSE(unbuilt);
    EXPECT_NE(unbuilt.Error().Message.find("missing a panel or a marker"), std::string::npos);
    Frames(kFinishFrame);
    EXPECT_TRUE(m_finishes.empty());
    EXPECT_EQ(ContentX(), 0.0f);
    EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
    EXPECT_EQ(m_scene.Tweens().ActiveTweens(), 0);
    ASSERT_EQ(m_log.Lines.size(), 2u);
    EXPECT_NE(m_log.Lines[0].find("has no toasts config"), std::string::npos);
    EXPECT_NE(m_log.Lines[1].find("missing a panel or a marker"), std::string::npos);
}

TEST_F(ToastTimeline, DestroyedTweenerKillsItsTimeline)
{
    Play();
    Frames(5);
    m_scene.Runtime().Destroy(m_tweener.Owner());
    Frames(kFinishFrame);
    EXPECT_TRUE(m_finishes.empty());
    EXPECT_EQ(m_scene.Tweens().ActiveSequences(), 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens

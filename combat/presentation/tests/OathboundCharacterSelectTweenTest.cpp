// The character-select fly-in: the panel count decides which panels show and fly (1: the centre, 2: centre and
// right raised by yOffset once, 3: all), a count outside 1..3 logs its error and plays nothing, and Reset lowers
// the raised panels again.

#include "combat/presentation/ui/OathboundCharacterSelectTween.h"

#include "engine/Transform.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{
namespace
{

// Drives the fly-in on a scene of plain transforms and checks heights, visibility and the finish
// count. The fixture puts three panels at x -300, 0 and 300 under one root and gives them the same
// linear move of 100 in y, so a height of 140 can only be raise plus move. A test supplies the
// count, calls Setup, which judges the count and shows and raises panels, and then plays the tween
// frame by frame. The count therefore has to be supplied before Setup, and Setup has to succeed
// before Play can.
class FlyIn : public testing::Test
{
protected:
    FlyIn()
    {
        m_tween.panel1 = &Panel("panel1", -300);
        m_tween.panel2 = &Panel("panel2", 0);
        m_tween.panel3 = &Panel("panel3", 300);
        m_tween.panel1Move = {0, 100};
        m_tween.panel2Move = {0, 100};
        m_tween.panel3Move = {0, 100};
        m_tween.ease = Engine::Ease::Linear;
        m_tween.waitBeforeMove = 0.5F;
        m_tween.yOffset = 40;
    }

    Engine::Transform& Panel(const std::string& name, float x)
    {
        Engine::Transform& t = m_scene.Object(name, &m_root).GetTransform();
        t.LocalPosition = {x, 0, 0};
        return t;
    }
    // True here says nothing about the range: 0 and 4 are accepted too and are refused later by
    // Setup.
    bool SetPanels(std::int32_t count)
    {
        return m_tween.SetContextualData({{OathboundCharacterSelectTween::NUM_PANELS_KEY, count}}).HasValue();
    }
    // Plays from the start to well past every move.
    void PlayThrough()
    {
        ASSERT_TRUE(m_tween.Play(m_scene.Counter()).HasValue());
        m_scene.Settle();
        // Thirty frames of 0.05 s make 1.5 s; 0.5 s of it is the wait, so the moves must end
        // within the remaining second.
        m_scene.Frames(30, 0.05);
    }

    Ruvadi::Core::Testing::GroupLog m_log{"combat_visuals.ui.ob_char_select_sequence"};
    UI::Controls::Tweens::Testing::SequenceScene m_scene;
    // The root and the tween are created inside m_scene by these initialisers, so m_scene has to
    // stay declared above them.
    Engine::GameObject& m_root = m_scene.Object("root");
    OathboundCharacterSelectTween& m_tween = m_scene.Object("fly-in").AddComponent<OathboundCharacterSelectTween>();
};

TEST_F(FlyIn, ACountOutsideOneToThreeLogsAndPlaysNothing)
{
    for (const std::int32_t count : {0, 4})
    {
        SCOPED_TRACE(count);
        // Both counts share one log. Without the clear, the lines left by count 0 would break the
        // exact comparison for count 4.
        m_log.Lines.clear();
        ASSERT_TRUE(SetPanels(count));
        EXPECT_FALSE(m_tween.Setup().HasValue());
        EXPECT_EQ(m_log.Lines, std::vector<std::string>{OathboundCharacterSelectTween::kPanelCountError});
        EXPECT_FALSE(m_tween.Built());
        EXPECT_FALSE(m_tween.Play(m_scene.Counter()).HasValue());
        m_scene.Frames(30, 0.05);
        EXPECT_EQ(m_scene.Finished, 0);
        // The centre panel flies for each valid count, so its unchanged height shows that nothing
        // moved.
        EXPECT_FLOAT_EQ(m_tween.panel2->LocalPosition.y, 0);
    }
}

TEST_F(FlyIn, NothingSuppliedIsZeroPanels)
{
    EXPECT_EQ(m_tween.NumPanels(), 0);
    EXPECT_FALSE(m_tween.Setup().HasValue());
    EXPECT_EQ(m_log.Lines.size(), 1U);
}

TEST_F(FlyIn, TheMovesWaitThenRunTogetherAndFinishOnce)
{
    ASSERT_TRUE(SetPanels(3));
    ASSERT_TRUE(m_tween.Setup().HasValue());
    ASSERT_TRUE(m_tween.Play(m_scene.Counter()).HasValue());
    m_scene.Settle();
    m_scene.Frames(8, 0.05); // 0.4 s: still waiting
    for (Engine::Transform* panel : {m_tween.panel1, m_tween.panel2, m_tween.panel3})
        EXPECT_FLOAT_EQ(panel->LocalPosition.y, 0);
    m_scene.Frames(22, 0.05);
    for (Engine::Transform* panel : {m_tween.panel1, m_tween.panel2, m_tween.panel3})
        EXPECT_NEAR(panel->LocalPosition.y, 100, 0.01);
    // The move is added to the starting position: {0, 100} leaves x at -300, where an absolute
    // target would have brought it to 0.
    EXPECT_FLOAT_EQ(m_tween.panel1->LocalPosition.x, -300);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(FlyIn, ThePanelCountChoosesWhatShowsAndFlies)
{
    struct Case
    {
        std::int32_t Panels;
        bool Panel1Shown, Panel3Shown;
        float Panel1Y, Panel2Y, Panel3Y; // after the moves
    };
    const Case cases[] = {
        {1, false, false, 0, 100, 0},
        {2, false, true, 0, 140, 140}, // raised by yOffset, then moved
        {3, true, true, 100, 100, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Panels);
        // Reset runs before the heights are zeroed, so taking back the raise of the two-panel case
        // cannot shift the new starting heights. In the first pass it also has to succeed on a
        // tween that was never set up.
        ASSERT_TRUE(m_tween.Reset().HasValue());
        for (Engine::Transform* panel : {m_tween.panel1, m_tween.panel2, m_tween.panel3})
            panel->LocalPosition.y = 0;
        ASSERT_TRUE(SetPanels(c.Panels));
        ASSERT_TRUE(m_tween.Setup().HasValue());
        EXPECT_EQ(m_tween.panel1->Owner().ActiveSelf(), c.Panel1Shown);
        EXPECT_EQ(m_tween.panel3->Owner().ActiveSelf(), c.Panel3Shown);
        PlayThrough();
        EXPECT_NEAR(m_tween.panel1->LocalPosition.y, c.Panel1Y, 0.01);
        EXPECT_NEAR(m_tween.panel2->LocalPosition.y, c.Panel2Y, 0.01);
        EXPECT_NEAR(m_tween.panel3->LocalPosition.y, c.Panel3Y, 0.01);
    }
}

TEST_F(FlyIn, TwoSetupsWithTwoPanelsRaiseOnceAndResetLowersThem)
{
    ASSERT_TRUE(SetPanels(2));
    ASSERT_TRUE(m_tween.Setup().HasValue());
    // A raise added by each Setup would put the panels at 80 instead of 40.
    ASSERT_TRUE(m_tween.Setup().HasValue());
    EXPECT_TRUE(m_tween.OffsetsAdded());
    EXPECT_FLOAT_EQ(m_tween.panel2->LocalPosition.y, 40);
    EXPECT_FLOAT_EQ(m_tween.panel3->LocalPosition.y, 40);
    PlayThrough();
    EXPECT_NEAR(m_tween.panel3->LocalPosition.y, 140, 0.01);
    ASSERT_TRUE(m_tween.Reset().HasValue());
    EXPECT_FALSE(m_tween.OffsetsAdded());
    // From 140 back to 0: Reset takes back the 100 of the move as well as the 40 of the raise.
    EXPECT_NEAR(m_tween.panel2->LocalPosition.y, 0, 0.01);
    EXPECT_NEAR(m_tween.panel3->LocalPosition.y, 0, 0.01);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation

// The list scroll: rows up to the threshold never scroll (the list jumps to the top, the finish after the wait);
// row 8 of 20 ends at 1 - 8 / 20 = 0.6, at once with "force_jump"; an index that names no row scrolls nothing,
// with a warning, and the finish still comes after the wait.

#include "ui/controls/tweens/ScrollingListSequence.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Drives the sequence over a view 800 high with a content 4000 high and 20 rows. Positions are
// normalised: 1 is the top of the list and 0 the bottom.
class ListScroll : public testing::Test
{
protected:
    ListScroll()
    {
        // The body may use m_view and m_canvas because the members below are initialised first, in
        // the order of their declaration.
        m_canvas.AddComponent<Engine::Canvas>();
        (void)m_view.AddComponent<Engine::RectTransform>().SetSizeDelta({1000, 800});
        m_scroll = &m_view.AddComponent<Engine::ScrollRect>();
        auto& content = m_scene.Object("content", &m_view);
        m_content = &content.AddComponent<Engine::RectTransform>();
        (void)m_content->SetSizeDelta({1000, 4000});
        m_scroll->SetContent(m_content);
        for (int row = 0; row < 20; ++row)
            m_scene.Object("row" + std::to_string(row), &content).AddComponent<Engine::RectTransform>();
        // Starts at the bottom, so that a jump to the top is a visible change and not the state
        // the list was already in.
        m_scroll->SetVerticalNormalizedPosition(0.0f);
        m_sequence.scrollRect = m_scroll;
    }
    [[nodiscard]] float Position() const { return m_scroll->VerticalNormalizedPosition(); }
    // Plays to row index and returns the time of the finish, in frames of 0.1 s after the play's own frame.
    double PlayToFinish(std::int32_t index, bool jump = false)
    {
        EXPECT_TRUE(m_sequence.SetContextualData({{"scroll_index", index}, {"force_jump", jump}}));
        EXPECT_TRUE(m_sequence.Play(m_scene.Counter()));
        m_scene.Settle();
        // The bound of 100 frames keeps a sequence that does not finish from hanging the test; it
        // then returns 10 s, which fails the comparison. Finished is not reset here, so a second
        // play in one test has to clear it first, or the loop ends at once with 0.
        int frames = 0;
        while (m_scene.Finished == 0 && frames < 100)
        {
            m_scene.Frame(0.1);
            ++frames;
        }
        return frames * 0.1;
    }

    Framework::Testing::GroupLog m_log{ScrollingListSequence::kLogGroup};
    // The order of these members matters: the canvas, the view and the sequence are created from
    // the scene in their initialisers, each needing the one before.
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    Engine::GameObject& m_view = m_scene.Object("view", &m_canvas);
    Engine::ScrollRect* m_scroll = nullptr;
    Engine::RectTransform* m_content = nullptr;
    ScrollingListSequence& m_sequence = m_view.AddComponent<ScrollingListSequence>();
};

TEST_F(ListScroll, RowsUpToTheThresholdJumpToTheTopAndFinishAfterTheWait)
{
    // Makes sure the later position of 1 comes from the play and not from the set-up.
    ASSERT_LT(Position(), 0.01f);
    // Five frames of 0.1 s: the wait alone, with no scrolling time in it.
    EXPECT_NEAR(PlayToFinish(3), 0.5, 1e-6);
    EXPECT_NEAR(Position(), 1.0f, 1e-4f);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(ListScroll, ARowPastTheThresholdScrollsToItsShareOfTheList)
{
    ASSERT_TRUE(m_sequence.SetContextualData({{"scroll_index", std::int32_t{8}}}));
    ASSERT_TRUE(m_sequence.Play(m_scene.Counter()));
    // Before any frame has run the list is already at the top; the scroll to row 8 starts from
    // there.
    EXPECT_NEAR(Position(), 1.0f, 1e-4f);
    m_scene.Settle();
    // Halfway through the scroll, 0.5 s in, the position lies strictly between the start at 1 and
    // the goal at 0.6.
    m_scene.Frames(5, 0.1);
    EXPECT_LT(Position(), 1.0f);
    EXPECT_GT(Position(), 0.6f);
    // After 1.0 s the goal is reached, but the finish is still to come; the next 0.5 s are the
    // wait.
    m_scene.Frames(5, 0.1);
    EXPECT_NEAR(Position(), 0.6f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 0);
    m_scene.Frames(5, 0.1);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(ListScroll, AForcedJumpScrollsAtOnce)
{
    // The finish comes after 0.5 s, as for a short list, because a forced jump takes no scrolling
    // time.
    EXPECT_NEAR(PlayToFinish(8, true), 0.5, 1e-6);
    EXPECT_NEAR(Position(), 0.6f, 1e-3f);
}

TEST_F(ListScroll, AnIndexThatNamesNoRowScrollsNothingWithAWarning)
{
    // 20 is the first index past the last row, 19, and so checks the edge; 1000 is far outside.
    for (const std::int32_t index : {20, 1000})
    {
        SCOPED_TRACE(index);
        // Both are left over from the previous pass: a Finished of 1 would end PlayToFinish at
        // once, and an old warning would break the count of one.
        m_scene.Finished = 0;
        m_log.Lines.clear();
        EXPECT_NEAR(PlayToFinish(index), 0.5, 1e-6);
        // The share formula would give 1 - 20 / 20 = 0, the bottom, so a position of 1 shows that
        // no scroll was made.
        EXPECT_NEAR(Position(), 1.0f, 1e-4f);
        ASSERT_EQ(m_log.Lines.size(), 1U);
        EXPECT_NE(m_log.Lines[0].find(std::to_string(index)), std::string::npos);
    }
}

TEST_F(ListScroll, AStopCompletesWithTheFinish)
{
    ASSERT_TRUE(m_sequence.SetContextualData({{"scroll_index", std::int32_t{8}}}));
    ASSERT_TRUE(m_sequence.Play(m_scene.Counter()));
    m_scene.Settle();
    // Stopped 0.1 s into the scroll. The stop takes the list straight to the goal and raises the
    // finish without another frame.
    m_scene.Frame(0.1);
    ASSERT_TRUE(m_sequence.Stop());
    EXPECT_NEAR(Position(), 0.6f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(ListScroll, WrongTypedValuesFailAndKeepTheLastOnes)
{
    ASSERT_TRUE(m_sequence.SetContextualData({{"scroll_index", std::int32_t{8}}}));
    // A float is refused for the index, though its value is a whole number.
    EXPECT_FALSE(m_sequence.SetContextualData({{"scroll_index", 2.0f}}));
    // Here the index has the right type and the jump flag the wrong one. The whole call fails, so
    // index 2 must not be taken over either.
    EXPECT_FALSE(m_sequence.SetContextualData({{"scroll_index", std::int32_t{2}}, {"force_jump", std::int32_t{1}}}));
    ASSERT_TRUE(m_sequence.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(10, 0.1);
    // 0.6 is the place of row 8, the last accepted index; had 2 been kept, the list would stand at
    // the top.
    EXPECT_NEAR(Position(), 0.6f, 1e-3f);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens

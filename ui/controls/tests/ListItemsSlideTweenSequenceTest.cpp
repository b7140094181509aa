// The list slide: every item goes to the start line at once and the layout is held while the items move; last to
// first over 4 items the last item moves at once and the first after three delays; at the end the layout is back,
// the content on its mark, the blocker hidden and the finish reported once; a stop ends it at once.

#include "ui/controls/tweens/ListItemsSlideTweenSequence.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

class ListSlide : public testing::Test
{
protected:
    ListSlide()
    {
        m_content = &m_contentObject.AddComponent<Engine::RectTransform>();
        m_layout = &m_contentObject.AddComponent<Engine::VerticalLayoutGroup>();
        for (int i = 0; i < 4; ++i)
        {
            auto& item = m_scene.Object("item" + std::to_string(i), &m_contentObject);
            item.GetTransform().LocalPosition = {0.0f, -100.0f * static_cast<float>(i), 0.0f};
            m_items.push_back(&item.GetTransform());
        }
        m_start.GetTransform().LocalPosition = {-500.0f, 300.0f, 0.0f};
        m_end.GetTransform().LocalPosition = {0.0f, 0.0f, 0.0f};
        m_contentEnd.GetTransform().LocalPosition = {20.0f, 40.0f, 0.0f};
        m_slide._content = m_content;
        m_slide._layoutGroup = m_layout;
        m_slide._itemsStartPos = &m_start.GetTransform();
        m_slide._itemsEndPos = &m_end.GetTransform();
        m_slide._contentEndPos = &m_contentEnd.GetTransform();
        m_slide._inputBlocker = &m_blocker;
        m_slide._slideEase = Engine::Ease::Linear;
        m_slide._moveY = false;
        m_blocker.SetActive(false);
    }
    [[nodiscard]] float X(int item) const { return m_items[static_cast<std::size_t>(item)]->Position().x; }

    Testing::SequenceScene m_scene;
    Engine::GameObject& m_root = m_scene.Object("root");
    Engine::GameObject& m_contentObject = m_scene.Object("content", &m_root);
    Engine::GameObject& m_start = m_scene.Object("start", &m_root);
    Engine::GameObject& m_end = m_scene.Object("end", &m_root);
    Engine::GameObject& m_contentEnd = m_scene.Object("content end", &m_root);
    Engine::GameObject& m_blocker = m_scene.Object("blocker", &m_root);
    Engine::RectTransform* m_content = nullptr;
    Engine::LayoutGroup* m_layout = nullptr;
    std::vector<Engine::Transform*> m_items;
    ListItemsSlideTweenSequence& m_slide = m_root.AddComponent<ListItemsSlideTweenSequence>();
};

TEST_F(ListSlide, LastToFirstMovesTheLastItemFirstAndTheFirstAfterThreeDelays)
{
    m_slide._order = ListItemsSlideTweenSequence::ListItemOrder::LastToFirst;
    ASSERT_TRUE(m_slide.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frame(0.5);

    // Everything is on the start line (x only: y kept), the layout held and touches blocked.
    EXPECT_FLOAT_EQ(X(0), -500.0f);
    EXPECT_FLOAT_EQ(X(1), -500.0f);
    EXPECT_FLOAT_EQ(X(2), -500.0f);
    EXPECT_NEAR(X(3), -250.0f, 1e-2f);
    EXPECT_FLOAT_EQ(m_items[1]->Position().y, -100.0f);
    EXPECT_FALSE(m_layout->Enabled());
    EXPECT_TRUE(m_blocker.ActiveSelf());

    m_scene.Frames(6, 0.5); // t = 3.5
    EXPECT_FLOAT_EQ(X(3), 0.0f);
    EXPECT_FLOAT_EQ(X(2), 0.0f);
    EXPECT_FLOAT_EQ(X(1), 0.0f);
    EXPECT_NEAR(X(0), -250.0f, 1e-2f);
    EXPECT_EQ(m_scene.Finished, 0);

    m_scene.Frame(0.5); // t = 4: the first item arrives and the slide ends
    // The content's move to its mark carries the items with it.
    EXPECT_FLOAT_EQ(X(0), 20.0f);
    EXPECT_FLOAT_EQ(X(3), 20.0f);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_TRUE(m_layout->Enabled());
    EXPECT_FALSE(m_blocker.ActiveSelf());
    EXPECT_FLOAT_EQ(m_content->Owner().GetTransform().Position().x, 20.0f);
    // y is not moved.
    EXPECT_FLOAT_EQ(m_content->Owner().GetTransform().Position().y, 0.0f);
}

TEST_F(ListSlide, FirstToLastMovesTheFirstItemFirst)
{
    ASSERT_TRUE(m_slide.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frame(0.5);
    EXPECT_NEAR(X(0), -250.0f, 1e-2f);
    EXPECT_FLOAT_EQ(X(3), -500.0f);
}

// Kill with completion puts every item on the end line but skips the callbacks inside the timeline: the content
// stays and the finish is the control's to report.
TEST_F(ListSlide, AStopEndsTheSlideAtOnce)
{
    ASSERT_TRUE(m_slide.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frame(0.5);
    ASSERT_TRUE(m_slide.Stop());
    EXPECT_EQ(m_scene.Finished, 0);
    EXPECT_FLOAT_EQ(m_content->Owner().GetTransform().Position().x, 0.0f);
    EXPECT_TRUE(m_layout->Enabled());
    EXPECT_FALSE(m_blocker.ActiveSelf());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(X(i), 0.0f);
    }
    m_scene.Frames(10, 0.5);
    EXPECT_EQ(m_scene.Finished, 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens

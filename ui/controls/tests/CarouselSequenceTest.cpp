// The carousel step of five items in five slots, sampled through the step: the next item straight to the front,
// the others one slot down, the old front out to the right gutter, hidden, over to the left one, shown again and
// into the last slot; the final modes at 1.25 D. Also an empty list, a play before any build, a ring built from the
// container's children, an item without a marker for its new slot, and a step that wraps the selected item.

#include "ui/controls/TopCharacterContainer.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/controls/tweens/LoopingTweenSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

using Mode = Controls::TopCharacterContainer::ModeEnum;

class RecordingContainer final : public Controls::TopCharacterContainer
{
public:
    void SetMode(ModeEnum mode) override
    {
        if (Modes.empty() || Modes.back() != mode)
            Modes.push_back(mode);
    }
    void Register(int /*index*/, bool /*selected*/) override {}
    [[nodiscard]] Engine::Vector3 StartingLocation() const override { return Owner().GetTransform().Position(); }
    [[nodiscard]] Mode Current() const { return Modes.empty() ? Mode::STANDBY : Modes.back(); }

    std::vector<ModeEnum> Modes;
};

constexpr float kSlotSpacing = 100.0f;
constexpr double kD = 1.0;

class Carousel : public testing::Test
{
protected:
    explicit Carousel(int items = 5, int slots = 5)
    {
        for (int k = 0; k < slots; ++k)
        {
            auto& slot = m_scene.Object("slot" + std::to_string(k), &m_root);
            slot.GetTransform().LocalPosition = {kSlotSpacing * static_cast<float>(k), 0.0f, 0.0f};
            const float scale = k == 0 ? 1.5f : 1.0f;
            slot.GetTransform().LocalScale = {scale, scale, scale};
            m_carousel._leftSideSlots.push_back(&slot);
        }
        // The ring runs backwards through the slots: the item with starting index b sits in slot (5 - b) % 5, so
        // Item1 (b = 4) is the next one.
        for (int b = 0; b < items; ++b)
        {
            const int slot = (items - b) % items;
            auto& item = m_scene.Object("Item" + std::to_string(slot), &m_content);
            auto& container = item.AddComponent<RecordingContainer>();
            container.SetStartingIndex(b);
            container.SetCurrentSlotIndex(slot);
            item.GetTransform().LocalPosition = {kSlotSpacing * static_cast<float>(slot), 0.0f, 0.0f};
            m_items.push_back(&container);
            m_targets.push_back(&item.GetTransform());
        }
        m_left.GetTransform().LocalPosition = {-300.0f, 0.0f, 0.0f};
        m_right.GetTransform().LocalPosition = {900.0f, 0.0f, 0.0f};
        m_carousel._leftSideGutter = &m_left.GetTransform();
        m_carousel._rightSideGutter = &m_right.GetTransform();
        m_carousel._duration = static_cast<float>(kD);
        m_carousel.SetTargetList(m_targets);
    }
    [[nodiscard]] float X(int item) const { return m_targets[static_cast<std::size_t>(item)]->Position().x; }
    void Step(int selected)
    {
        m_carousel.SetSelectedIndex(selected);
        ASSERT_TRUE(m_carousel.Setup());
        ASSERT_TRUE(m_carousel.Play(m_scene.Counter()));
        m_scene.Settle();
    }

    Framework::Testing::GroupLog m_log{LoopingTweenSequence::kLogGroup};
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_root = m_scene.Object("root");
    Engine::GameObject& m_content = m_scene.Object("content", &m_root);
    Engine::GameObject& m_left = m_scene.Object("left_gutter", &m_root);
    Engine::GameObject& m_right = m_scene.Object("right_gutter", &m_root);
    LoopingTweenSequence& m_carousel = m_scene.Object("carousel", &m_root).AddComponent<LoopingTweenSequence>();
    std::vector<RecordingContainer*> m_items;
    std::vector<Engine::Transform*> m_targets;
};

TEST_F(Carousel, AStepToTheNextItemMovesEveryItemOneSlotDown)
{
    Step(4);
    EXPECT_EQ(m_items[4]->Current(), Mode::TRANSITION);
    struct Sample
    {
        double at;
        float front, next, second, last;
        Mode frontMode;
    };
    // Item1 (b = 4) goes straight from slot 1 to slot 0, Item2 from 2 to 1, Item4 from 4 to 3, linearly; Item0
    // runs to the right gutter (0 to 0.6 D, the library's default ease), hides at 0.5 D, jumps to the left gutter
    // at 0.6 D, shows at 0.65 D and slides into slot 4 from 0.7 D to D.
    auto outQuad = [](double t)
    {
        return static_cast<float>(1.0 - (1.0 - t) * (1.0 - t));
    };
    const Sample samples[] = {
        {0.25, 900.0f * outQuad(0.25 / 0.6), 75.0f, 175.0f, 375.0f, Mode::TRANSITION},
        {0.55, 900.0f * outQuad(0.55 / 0.6), 45.0f, 145.0f, 345.0f, Mode::HIDDEN},
        {0.625, -300.0f, 37.5f, 137.5f, 337.5f, Mode::HIDDEN},
        {0.675, -300.0f, 32.5f, 132.5f, 332.5f, Mode::TRANSITION},
        {0.85, -300.0f + 700.0f * outQuad(0.5), 15.0f, 115.0f, 315.0f, Mode::TRANSITION},
        {1.0, 400.0f, 0.0f, 100.0f, 300.0f, Mode::TRANSITION},
    };
    double now = 0.0;
    for (const Sample& sample : samples)
    {
        while (now < sample.at - 1e-9)
        {
            m_scene.Frame(0.025);
            now += 0.025;
        }
        SCOPED_TRACE(sample.at);
        EXPECT_NEAR(X(0), sample.front, 0.5f);
        EXPECT_NEAR(X(4), sample.next, 0.5f);
        EXPECT_NEAR(X(3), sample.second, 0.5f);
        EXPECT_NEAR(X(1), sample.last, 0.5f);
        EXPECT_EQ(m_items[0]->Current(), sample.frontMode);
        EXPECT_EQ(m_scene.Finished, 0);
    }
    EXPECT_NEAR(m_targets[4]->LocalScale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(m_targets[0]->LocalScale.x, 1.0f, 1e-4f);
    m_scene.Frames(9, 0.025);
    EXPECT_EQ(m_scene.Finished, 0);
    EXPECT_EQ(m_items[4]->Current(), Mode::TRANSITION);
    m_scene.Frame(0.025);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_EQ(m_items[4]->Current(), Mode::SELECTED);
    for (int b : {0, 1, 2, 3})
        EXPECT_EQ(m_items[static_cast<std::size_t>(b)]->Current(), Mode::STANDBY) << b;
    const int slots[] = {4, 3, 2, 1, 0};
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(m_items[static_cast<std::size_t>(b)]->CurrentSlotIndex(), slots[b]) << b;
    // Drawn back to front: the front item last among its siblings, the item in the last slot first.
    EXPECT_EQ(m_targets[4]->GetSiblingIndex(), 4);
    EXPECT_EQ(m_targets[0]->GetSiblingIndex(), 0);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(Carousel, TheNextStepStartsFromTheSlotsTheLastOneLeft)
{
    Step(4);
    m_scene.Frames(60, 0.025);
    ASSERT_EQ(m_scene.Finished, 1);
    Step(3);
    m_scene.Frames(60, 0.025);
    EXPECT_EQ(m_scene.Finished, 2);
    EXPECT_NEAR(X(3), 0.0f, 1e-3f);
    EXPECT_NEAR(X(4), 400.0f, 1e-3f);
    EXPECT_NEAR(X(0), 300.0f, 1e-3f);
    EXPECT_EQ(m_items[3]->Current(), Mode::SELECTED);
}

TEST_F(Carousel, ASelectedItemFromFurtherAwayWrapsThroughTheGutters)
{
    Step(1); // Item4, in slot 4
    m_scene.Frames(4, 0.025);
    EXPECT_NEAR(X(1), 400.0f - 700.0f * 0.64f, 0.5f);
    m_scene.Frames(7, 0.025);
    EXPECT_EQ(m_items[1]->Current(), Mode::HIDDEN);
    m_scene.Frames(10, 0.025);
    EXPECT_EQ(m_items[1]->Current(), Mode::TRANSITION);
    m_scene.Frames(40, 0.025);
    EXPECT_NEAR(X(1), 0.0f, 1e-3f);
    EXPECT_NEAR(X(0), 100.0f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_EQ(m_items[1]->Current(), Mode::SELECTED);
}

TEST_F(Carousel, AnEmptyListPlaysAnEmptyStepToItsFinish)
{
    m_carousel.SetTargetList({});
    Step(0);
    m_scene.Frame(0.025);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(Carousel, PlayBeforeAnyBuildDoesNothing)
{
    ASSERT_TRUE(m_carousel.Play(m_scene.Counter()));
    m_scene.Frames(10, 0.025);
    EXPECT_EQ(m_scene.Finished, 0);
    EXPECT_FALSE(m_carousel.Timeline().IsActive());
}

TEST_F(Carousel, TheRingCanComeFromTheContainersChildrenByTheirStartingIndex)
{
    // The children in reverse order of their places in the ring.
    for (int i = 0; i < 5; ++i)
        m_targets[static_cast<std::size_t>(i)]->SetSiblingIndex(0);
    m_carousel.SetTargetList({});
    m_carousel._getTargetListFromCollection = true;
    m_carousel._targetContainer = &m_content;
    Step(4);
    ASSERT_EQ(m_carousel.TargetList().size(), 5u);
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(m_carousel.TargetList()[static_cast<std::size_t>(b)], m_targets[static_cast<std::size_t>(b)]);
    m_scene.Frames(60, 0.025);
    EXPECT_NEAR(X(4), 0.0f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 1);
}

class ShortCarousel : public Carousel
{
protected:
    ShortCarousel() : Carousel(5, 5) { m_carousel._leftSideSlots[3] = nullptr; }
};

TEST_F(ShortCarousel, AnItemWithoutAMarkerForItsSlotStaysAndTheFinishComes)
{
    Step(4);
    m_scene.Frames(60, 0.025);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(X(1), 400.0f, 1e-3f); // its new slot 3 has no marker
    EXPECT_NEAR(X(2), 200.0f, 1e-3f);
    EXPECT_NEAR(X(4), 0.0f, 1e-3f);
    EXPECT_EQ(m_log.Containing("no marker for slot 3").size(), 1u);
}

TEST_F(Carousel, StopCompletesAndResetRewinds)
{
    Step(4);
    m_scene.Frames(10, 0.025);
    ASSERT_TRUE(m_carousel.Reset());
    EXPECT_NEAR(X(4), 100.0f, 1e-3f);
    m_scene.Frames(10, 0.025);
    EXPECT_NEAR(X(4), 100.0f, 1e-3f);
    ASSERT_TRUE(m_carousel.Stop());
    EXPECT_NEAR(X(4), 0.0f, 1e-3f);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens

// The pedestal layout (the selected item to its place, the others spread by their distance from it), the hero
// button scrolls over three buttons in both directions and over an empty row, and the placeholder dynamic sequence
// whose every operation is refused as not implemented.

#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/controls/tweens/CharacterReplaceSequence.h"
#include "ui/controls/tweens/DynamicPedestalSequence.h"
#include "ui/controls/tweens/IncidentCharacterScrollSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Runs list-driven tween sequences in a SequenceScene and compares the transforms they leave
// behind. The fixtures create the objects and fill in the sequence's fields; a test then plays
// with the scene's counter callback, settles the scene and advances frames of 0.05 s past the
// duration. Finished counts the callbacks, so it shows both that a run ended and how often it
// reported. The pedestal has a separate build step that reads the selected index, while the scroll
// tests go straight to Play.
class Pedestal : public testing::Test
{
protected:
    Pedestal()
    {
        for (int i = 0; i < 4; ++i)
            m_items.push_back(&m_scene.Object("item" + std::to_string(i), &m_root).GetTransform());
        m_slot.GetTransform().LocalPosition = {0, -20, 5};
        m_slot.GetTransform().LocalScale = {1.5f, 1.5f, 1.5f};
        m_pedestal.SetTargetList(m_items);
        m_pedestal.selectedObjectSlot = &m_slot.GetTransform();
        m_pedestal.maxHorizontalOffset = 400.0f;
        m_pedestal.maxVerticalOffset = 40.0f;
        m_pedestal.maxDepthOffset = 80.0f;
        m_pedestal.maxScaleOffset = -0.5f;
        m_pedestal.animationDuration = 0.5f;
    }

    Testing::SequenceScene m_scene;
    // Initialized from m_scene, so it and the references below must stay declared after it.
    Engine::GameObject& m_root = m_scene.Object("root");
    Engine::GameObject& m_slot = m_scene.Object("slot");
    DynamicPedestalSequence& m_pedestal = m_scene.Object("pedestal").AddComponent<DynamicPedestalSequence>();
    std::vector<Engine::Transform*> m_items;
};

TEST_F(Pedestal, TheSelectedItemComesForwardAndTheOthersSpreadByDistance)
{
    // Chosen before the build, since the places depend on it: an item's share is its signed
    // distance from the selected one over the item count, -1/4 for item 0 and 2/4 for item 3.
    m_pedestal.SetSelectedIndex(1);
    ASSERT_TRUE(m_pedestal.BuildSequence());
    ASSERT_TRUE(m_pedestal.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(5, 0.05);
    // Five frames are 0.25 s of 0.5 s, so item 0 is halfway from 0 to -100. This needs a linear
    // move and a settle that uses up none of the duration.
    EXPECT_NEAR(m_items[0]->LocalPosition.x, -0.25f * 400.0f * 0.5f, 0.01f);
    EXPECT_EQ(m_scene.Finished, 0);
    m_scene.Frames(5, 0.05);
    EXPECT_EQ(m_scene.Finished, 1);
    struct Expected
    {
        int item;
        Engine::Vector3 position;
        float scale;
    };
    // x keeps the sign of the share, while y, z and scale use its size: item 0 gets y 0.25 * 40 =
    // 10, z 0.25 * 80 = 20 and scale 0.875. Item 1 takes the slot's values instead.
    const Expected expected[] = {
        {0, {-100.0f, 10.0f, 20.0f}, 1.0f + 0.25f * -0.5f},
        {1, {0.0f, -20.0f, 5.0f}, 1.5f},
        {2, {100.0f, 10.0f, 20.0f}, 1.0f + 0.25f * -0.5f},
        {3, {200.0f, 20.0f, 40.0f}, 1.0f + 0.5f * -0.5f},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.item);
        const Engine::Transform& item = *m_items[static_cast<std::size_t>(e.item)];
        EXPECT_NEAR(item.LocalPosition.x, e.position.x, 1e-3f);
        EXPECT_NEAR(item.LocalPosition.y, e.position.y, 1e-3f);
        EXPECT_NEAR(item.LocalPosition.z, e.position.z, 1e-3f);
        EXPECT_NEAR(item.LocalScale.y, e.scale, 1e-4f);
    }
    // Last of the four siblings, although it was created second.
    EXPECT_EQ(m_items[1]->GetSiblingIndex(), 3);
}

TEST_F(Pedestal, APlayWithNothingBuiltOrAfterTheEndFinishesAtOnce)
{
    ASSERT_TRUE(m_pedestal.Play(m_scene.Counter()));
    EXPECT_EQ(m_scene.Finished, 1);
    ASSERT_TRUE(m_pedestal.BuildSequence());
    m_scene.Settle();
    // 0.6 s outlasts the 0.5 s duration, so the built sequence ends without a Play. The total of 2
    // below shows that this run reported nothing itself.
    m_scene.Frames(12, 0.05);
    ASSERT_TRUE(m_pedestal.Play(m_scene.Counter()));
    EXPECT_EQ(m_scene.Finished, 2);
}

class HeroScroll : public testing::Test
{
protected:
    HeroScroll()
    {
        for (int i = 0; i < 3; ++i)
            m_buttons.push_back(&m_scene.Object("hero" + std::to_string(i), &m_content).GetTransform());
        m_center.GetTransform().LocalPosition = {0, 0, 0};
        m_far.GetTransform().LocalPosition = {120, 0, 0};
        m_far.GetTransform().LocalScale = {0.5f, 0.5f, 0.5f};
        // The two sequences differ in type, so the casts to their base give the list one element
        // type.
        for (IncidentCharacterScrollSequence* scroll : {static_cast<IncidentCharacterScrollSequence*>(&m_back),
                                                        static_cast<IncidentCharacterScrollSequence*>(&m_forward)})
        {
            scroll->animationDuration = 0.25f;
            scroll->centerLocation = &m_center.GetTransform();
            scroll->maxPositiveOffset = &m_far.GetTransform();
            scroll->buttons = m_buttons;
        }
    }
    // Six frames are 0.3 s, enough for the 0.25 s duration. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void PlayToEnd(IncidentCharacterScrollSequence& scroll)
    {
        ASSERT_TRUE(scroll.Play(m_scene.Counter()));
        m_scene.Settle();
        m_scene.Frames(6, 0.05);
    }
    [[nodiscard]] float X(int button) const { return m_buttons[static_cast<std::size_t>(button)]->Position().x; }

    // Declared before the scene, so it listens before the sequences exist and is destroyed after
    // them.
    Framework::Testing::GroupLog m_log{IncidentCharacterScrollSequence::kLogGroup};
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_panel = m_scene.Object("panel");
    Engine::GameObject& m_content = m_scene.Object("Content", &m_panel);
    Engine::GameObject& m_center = m_scene.Object("center", &m_panel);
    Engine::GameObject& m_far = m_scene.Object("far", &m_panel);
    IncidentCharacterScrollBackSequence& m_back =
        m_scene.Object("back", &m_panel).AddComponent<IncidentCharacterScrollBackSequence>();
    IncidentCharacterScrollForwardSequence& m_forward =
        m_scene.Object("forward", &m_panel).AddComponent<IncidentCharacterScrollForwardSequence>();
    std::vector<Engine::Transform*> m_buttons;
};

TEST_F(HeroScroll, ForwardFromTheLastButtonBringsTheFirstToTheFront)
{
    // 2 is the last of three buttons, so a step forward has to wrap to 0.
    m_forward._currentIndex = 2;
    PlayToEnd(m_forward);
    EXPECT_EQ(m_forward._currentIndex, 0);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(X(0), 0.0f, 1e-3f);
    // The others sit at their index times the offset, scaled toward the far scale.
    EXPECT_NEAR(X(1), 120.0f, 1e-3f);
    EXPECT_NEAR(X(2), 240.0f, 1e-3f);
    // The far scale itself: it is not reduced again for the button two steps out.
    EXPECT_NEAR(m_buttons[2]->LocalScale.x, 0.5f, 1e-4f);
    ASSERT_EQ(m_forward.buttons.size(), 3u);
}

TEST_F(HeroScroll, BackFromTheFirstButtonBringsTheLastToTheFront)
{
    PlayToEnd(m_back);
    EXPECT_EQ(m_back._currentIndex, 2);
    EXPECT_NEAR(X(2), 0.0f, 1e-3f);
    // Buttons before the front one go to the negative side.
    EXPECT_NEAR(X(1), -120.0f, 1e-3f);
    // Continues from the index the first play left, 2 to 1. Button 2 now comes after the front
    // one, so it goes to the positive side at 2 * 120.
    PlayToEnd(m_back);
    EXPECT_EQ(m_back._currentIndex, 1);
    EXPECT_NEAR(X(1), 0.0f, 1e-3f);
    EXPECT_NEAR(X(2), 240.0f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 2);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(HeroScroll, ABackScrollOverAnEmptyListMovesNoFrontButtonAndStillFinishes)
{
    // With no buttons, the step back from 0 gives -1 and there is no last button to wrap to. The
    // callback must still run, or a caller waiting for it would wait forever.
    m_back.buttons.clear();
    PlayToEnd(m_back);
    EXPECT_EQ(m_back._currentIndex, -1);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_EQ(m_log.Containing("index -1 names none").size(), 1u);
    // The row was rebuilt from the content, so the next back scroll is in range again.
    PlayToEnd(m_back);
    EXPECT_EQ(m_back._currentIndex, 2);
    EXPECT_EQ(m_scene.Finished, 2);
}

TEST_F(HeroScroll, StopCompletesWithTheFinishAndResetIsNotSupported)
{
    ASSERT_TRUE(m_forward.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frame(0.05);
    // Only 0.05 s of 0.25 s has passed. Stop jumps to the end state, with button 1, one step on
    // from 0, at the center.
    ASSERT_TRUE(m_forward.Stop());
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(X(1), 0.0f, 1e-3f);
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(m_forward.Reset()));
}

TEST(CharacterReplace, EveryOperationIsRefusedAsNotImplemented)
{
    Framework::Testing::GroupLog log{CharacterReplaceSequence::kLogGroup};
    CharacterReplaceSequence sequence;
    int finished = 0;
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.Setup()));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.SetContextualData({{"OPEN", true}})));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.Play([&finished] { ++finished; })));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.Stop()));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.Reset()));
    const auto built = sequence.BuildSequence();
    ASSERT_FALSE(built);
    EXPECT_EQ(built.Error().Code, Core::ErrorCode::Unsupported);
    EXPECT_EQ(finished, 0);
    // One line for each of the six refused calls; choosing an index below is not refused.
    EXPECT_EQ(log.Lines.size(), 6u);
    sequence.SetSelectedIndex(3);
    EXPECT_EQ(sequence.SelectedIndex(), 3);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens

/*
 * Checks how EventSystemComponent switches pointer and selection events on and off for a runtime.
 * The fixture puts one box that can be hit in the middle of the screen, with a recorder that
 * appends event names to a shared list, and keeps one component on the persistent scene as the
 * switch. A test plays a touch script, runs frames by hand and compares the list, so the order of
 * events matters as much as their presence. Flipping the switch between two batches of frames is
 * how a press gets caught halfway.
 */
#include "engine/ui/EventSystemComponent.h"

#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/tests/UiTestScene.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Events = std::vector<std::string>;

// Records the pointer and selection events it gets.
class PressRecorder final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IPointerExitHandler,
                            public ISelectHandler,
                            public IDeselectHandler
{
public:
    explicit PressRecorder(Events& events) : m_events(events) {}
    void OnPointerDown(PointerEventData&) override { m_events.emplace_back("down"); }
    void OnPointerUp(PointerEventData&) override { m_events.emplace_back("up"); }
    void OnPointerClick(PointerEventData&) override { m_events.emplace_back("click"); }
    void OnPointerExit(PointerEventData&) override { m_events.emplace_back("exit"); }
    void OnSelect() override { m_events.emplace_back("select"); }
    void OnDeselect() override { m_events.emplace_back("deselect"); }

private:
    Events& m_events;
};

class EventSystemComponentTest : public UiTestScene
{
protected:
    // The middle of the 1080 x 2340 test screen, where MakeRect puts a rect that is given no
    // position.
    static constexpr Vector2 kCentre{540, 1170};

    // The base SetUp has to run first, since the rest uses Runtime and MakeCanvas.
    void SetUp() override
    {
        UiTestScene::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        canvas.Owner().AddComponent<GraphicRaycaster>();
        // No position is set, so the box stays centred and covers x 440 to 640 and y 1070 to 1270,
        // around kCentre.
        RectTransform& rect = MakeRect("box", canvas.GetRectTransform());
        (void)rect.SetSizeDelta({200, 200});
        rect.Owner().AddComponent<Image>();
        Box = &rect.Owner();
        Box->AddComponent<PressRecorder>(Recorded);
        Switch = &Runtime->CreateObject("EventSystemManager", &Runtime->PersistentScene())
                      .AddComponent<EventSystemComponent>();
    }
    // Steps for frames beyond those run here stay pending, so a test can change the switch and
    // then let the rest of the script happen with further calls to Frame().
    void Play(InputScript script, int frames)
    {
        Runtime->Extension<InputState>().Play(std::move(script));
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    GameObject* Box = nullptr;
    EventSystemComponent* Switch = nullptr;
    Events Recorded;
};

TEST_F(EventSystemComponentTest, WhileEnabledATapClicks)
{
    EXPECT_TRUE(EventSystemComponent::EventsEnabled(*Runtime));
    Play(InputScript().Tap(2, kCentre), 4);
    EXPECT_EQ(Recorded, (Events{"down", "up", "click", "exit"}));
}

TEST_F(EventSystemComponentTest, WhileDisabledNoControlReceivesTouches)
{
    Switch->SetEnabled(false);
    EXPECT_FALSE(EventSystemComponent::EventsEnabled(*Runtime));
    Play(InputScript().Tap(2, kCentre), 4);
    EXPECT_TRUE(Recorded.empty());
    EXPECT_FALSE(Runtime->Extension<EventSystem>().IsPointerOverGameObject(0));

    Switch->SetEnabled(true);
    // Script frames are absolute. Four frames have run by now, so this tap is due in frame 5 and
    // the three frames run here are 5 to 7.
    Play(InputScript().Tap(Runtime->FrameCount() + 1, kCentre), 3);
    EXPECT_EQ(Recorded, (Events{"down", "up", "click", "exit"}));
}

TEST_F(EventSystemComponentTest, SwitchingOffEndsAPressWithoutAClickAndClearsTheSelection)
{
    // Selecting directly records "select" before a frame has run, which is why it comes ahead of
    // "down" in the list.
    Runtime->Extension<EventSystem>().SetSelectedGameObject(Box);
    Play(InputScript().Down(2, 0, kCentre).Up(6, 0), 3); // frames 1 to 3: the finger is down
    ASSERT_EQ(Recorded, (Events{"select", "down"}));
    Switch->SetEnabled(false);
    for (int i = 0; i < 5; ++i)
        Frame(); // the finger goes up while the events are off
    // The pressed box still gets its "up" and "exit", so it is not left looking pressed, but no
    // click. The script's own release in frame 6 adds no second "up".
    EXPECT_EQ(Recorded, (Events{"select", "down", "up", "exit", "deselect"}));
    EXPECT_EQ(Runtime->Extension<EventSystem>().CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemComponentTest, AFingerAlreadyDownWhenTheEventsComeBackPressesNothing)
{
    Switch->SetEnabled(false);
    Play(InputScript().Down(2, 0, kCentre).Up(6, 0), 3);
    Switch->SetEnabled(true);
    for (int i = 0; i < 5; ++i)
        Frame();
    // Just "down" and "click" are ruled out; the test leaves open whether other events arrive for
    // the finger that was already there.
    for (const auto& event : Recorded)
        EXPECT_TRUE(event != "down" && event != "click") << event;
    // The next tap is a press of its own again.
    Recorded.clear();
    Play(InputScript().Tap(Runtime->FrameCount() + 1, kCentre), 3);
    EXPECT_EQ(Recorded, (Events{"down", "up", "click", "exit"}));
}

// The rule has three parts: one active component is enough to keep events on, a component on an
// inactive object counts as off although it is itself enabled, and a runtime with no such
// component has its events on.
TEST_F(EventSystemComponentTest, OneActiveSwitchOfSeveralKeepsTheEventsOnAndNoneLeftRestoresThem)
{
    auto& second = Runtime->CreateObject("Second").AddComponent<EventSystemComponent>();
    Switch->SetEnabled(false);
    EXPECT_TRUE(EventSystemComponent::EventsEnabled(*Runtime));
    second.Owner().SetActive(false);
    EXPECT_FALSE(EventSystemComponent::EventsEnabled(*Runtime));
    Runtime->Destroy(second.Owner());
    Runtime->Destroy(Switch->Owner());
    // The destructions take effect during a frame, so one must pass before the runtime counts as
    // having no switch.
    Frame();
    EXPECT_TRUE(EventSystemComponent::EventsEnabled(*Runtime));
}

} // namespace
} // namespace Ruvadi::Engine

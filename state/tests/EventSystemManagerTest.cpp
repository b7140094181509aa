#include "state/EventSystemManager.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventSystemComponent.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::State::Testing
{
namespace
{

// Members are built in declaration order and destroyed in reverse, and the tests' managers are
// locals, so a manager is gone before the runtime and the systems it was built with.
class EventSystemManagerTest : public testing::Test
{
protected:
    EventSystemManagerTest() : m_swap(Core::Singleton<Core::ISystemManager>::Temp(Systems)) {}

    // A button over the screen's centre on a canvas of the active scene.
    Engine::Button& MakeButton()
    {
        auto& canvas = Runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
        auto& object = Runtime->CreateObject("Button");
        object.GetTransform().SetParent(&canvas.GetTransform());
        (void)object.AddComponent<Engine::RectTransform>().SetSizeDelta({200, 200});
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }
    // Taps the screen's centre and runs the frames of the tap.
    void Tap()
    {
        // The tap is scripted for the frame after the current one, so a test can call this
        // repeatedly without computing frame numbers.
        Runtime->Extension<Engine::InputState>().Play(
            Engine::InputScript().Tap(Runtime->FrameCount() + 1, {540, 1170}));
        // Three frames of 1/30 second, a tenth of a second in all; the clock moves before each
        // tick so the frame sees the new time.
        for (int i = 0; i < 3; ++i)
        {
            Clock->Advance(1.0 / 30);
            Runtime->Tick();
        }
    }

    Core::Testing::LogCapture Console;
    Core::Testing::RecordingSystems Systems;
    // Shared with the runtime, so advancing it here changes the time the runtime reads.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> Runtime =
        std::make_unique<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{});

private:
    // Declared after Systems, so it is destroyed first and never outlives the object it put into
    // the singleton.
    Core::Singleton<Core::ISystemManager>::Restore m_swap;
};

TEST_F(EventSystemManagerTest, RegistersWithoutDependenciesAndItsStepsCompleteAtOnce)
{
    EventSystemManager manager(Runtime.get());
    ASSERT_TRUE(Systems.Systems.contains("eventsystem_manager"));
    EXPECT_FALSE(Systems.Dependencies.contains("eventsystem_manager"));
    EXPECT_EQ(manager.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(manager.Shutdown(0), Core::RepeatCall::Done);
}

TEST_F(EventSystemManagerTest, ItsObjectExistsFromConstructionAndOutlivesSceneChanges)
{
    EventSystemManager manager(Runtime.get());
    auto* object = manager.EventSystemObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "EventSystemManager");
    EXPECT_NE(object->GetComponent<Engine::EventSystemComponent>(), nullptr);
    EXPECT_NE(Runtime->FindExtension<Engine::EventSystem>(), nullptr);

    (void)Runtime->LoadScene("Map", Engine::LoadSceneMode::Single);
    // One frame runs after the single-mode load so that the scene change has taken effect before
    // the pointer is compared.
    Clock->Advance(1.0 / 30);
    Runtime->Tick();
    EXPECT_EQ(manager.EventSystemObject(), object);
}

TEST_F(EventSystemManagerTest, WhileSwitchedOffNoControlReceivesTouches)
{
    EventSystemManager manager(Runtime.get());
    int clicks = 0;
    MakeButton().OnClick().AddListener([&clicks] { ++clicks; });

    manager.ToggleEventSystemActive(false);
    Tap();
    EXPECT_EQ(clicks, 0);

    // The same button is tapped again after switching on. A count of exactly 1 also shows that the
    // earlier tap was dropped and not kept for later.
    manager.ToggleEventSystemActive(true);
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemManagerTest, WithoutItsObjectASwitchIsRefusedWithAnError)
{
    // Without a runtime the manager can still be built and called; it logs errors where a switch
    // would have happened.
    EventSystemManager detached(nullptr);
    detached.ToggleEventSystemActive(false);
    EXPECT_FALSE(Console.Containing("no engine runtime").empty());
    EXPECT_FALSE(Console.Containing("its event system object is gone").empty());

    EventSystemManager manager(Runtime.get());
    // The object is destroyed behind the manager's back, and after a frame the manager must report
    // null and not a stale pointer.
    Runtime->Destroy(*manager.EventSystemObject());
    Clock->Advance(1.0 / 30);
    Runtime->Tick();
    EXPECT_EQ(manager.EventSystemObject(), nullptr);
    manager.ToggleEventSystemActive(false);
    // The log spans the whole test: one message from the detached manager and one from this one
    // make two.
    EXPECT_EQ(Console.Containing("its event system object is gone").size(), 2u);
    // The refused switch must leave the runtime's events as they were, enabled.
    EXPECT_TRUE(Engine::EventSystemComponent::EventsEnabled(*Runtime));
}

} // namespace
} // namespace Ruvadi::State::Testing

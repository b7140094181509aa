/*
 * Tests the back key listeners of InputEventService and the counted input blocker it shows through
 * InputBlockingManager. SetUp puts both components on one object and names a separate object as
 * the blocker's parent; the tests register callbacks made by Hear, play scripted key frames and
 * compare the names collected in Heard. Listeners form a stack whose top one takes the key, and
 * each stays until its receipt is completed. While a blocker shows, the key reaches none of them.
 */
#include "login/gui/InputEventService.h"

#include "engine/ObjectTemplate.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::InputScript;
using Ruvadi::Engine::InputState;

class InputEvents : public Testing::ScreenTestScene
{
protected:
    void SetUp() override
    {
        ScreenTestScene::SetUp();
        GameObject& object = MakeRect("Library").Owner();
        m_blocker = &object.AddComponent<InputBlockingManager>();
        m_service = &object.AddComponent<InputEventService>();
        m_service->SetInputBlockingManager(m_blocker);
        m_parent = &MakeRect("Modals").Owner();
        // A null template selects the default blocker.
        m_service->Initialize(&m_parent->GetTransform(), nullptr);
    }
    // The back key goes down in the next frame and comes up in the one after; true when something heard it then.
    void PressBack() { PlayBack(InputScript().KeyPress(Runtime->FrameCount() + 1, InputState::kBackKey), 2); }
    void PlayBack(InputScript script, int frames)
    {
        // Frame numbers in the script are absolute, so callers build it from the current frame
        // count just before playing it.
        Runtime->Extension<InputState>().Play(std::move(script));
        Step(frames);
    }
    std::function<void()> Hear(std::string name)
    {
        // The name is captured by value because the callback runs long after Hear has returned.
        return [this, name]
        {
            Heard.push_back(name);
        };
    }

    InputBlockingManager* m_blocker = nullptr;
    InputEventService* m_service = nullptr;
    GameObject* m_parent = nullptr;
    std::vector<std::string> Heard;
};

TEST_F(InputEvents, OnlyTheLatestListenerHearsTheBackKeyAndReleasingItUncoversTheOneBelow)
{
    auto a = m_service->ListenForBackButton(Hear("A"));
    auto b = m_service->ListenForBackButton(Hear("B"));
    auto c = m_service->ListenForBackButton(Hear("C"));
    PressBack();
    EXPECT_EQ(Heard, (std::vector<std::string>{"C"}));
    c.Complete();
    PressBack();
    EXPECT_EQ(Heard, (std::vector<std::string>{"C", "B"}));
    // Releasing one from the middle takes exactly that one off.
    auto d = m_service->ListenForBackButton(Hear("D"));
    // Takes B out from under D: the stack A, B, D becomes A, D, and then A once D is released as
    // well.
    b.Complete();
    d.Complete();
    PressBack();
    EXPECT_EQ(Heard, (std::vector<std::string>{"C", "B", "A"}));
    a.Complete();
    PressBack();
    // With the stack empty a key press adds nothing.
    EXPECT_EQ(Heard.size(), 3u);
}

TEST_F(InputEvents, TheKeyCountsWhenReleasedNotWhenPressedOrHeld)
{
    auto a = m_service->ListenForBackButton(Hear("A"));
    // Only a key down is scripted, so the key stays held through all four frames until the
    // separate key up below.
    const std::int64_t next = Runtime->FrameCount() + 1;
    Runtime->Extension<InputState>().Play(InputScript().KeyDown(next, InputState::kBackKey));
    Step(4);
    EXPECT_TRUE(Heard.empty());
    PlayBack(InputScript().KeyUp(Runtime->FrameCount() + 1, InputState::kBackKey), 1);
    EXPECT_EQ(Heard, (std::vector<std::string>{"A"}));
}

TEST_F(InputEvents, ANoneListenerSwallowsTheKey)
{
    auto a = m_service->ListenForBackButton(Hear("A"));
    // An empty function still takes the top place. It hears the key and does nothing, which hides
    // A until its receipt is completed.
    auto none = m_service->ListenForBackButton({});
    PressBack();
    EXPECT_TRUE(Heard.empty());
    none.Complete();
    PressBack();
    EXPECT_EQ(Heard, (std::vector<std::string>{"A"}));
}

TEST_F(InputEvents, NothingHearsTheKeyWhileTheBlockerShows)
{
    auto a = m_service->ListenForBackButton(Hear("A"));
    m_service->EnableInputEvents(false);
    // A press made while blocked is dropped, not kept for later: after unblocking, A is heard
    // once, for the second press only.
    PressBack();
    EXPECT_TRUE(Heard.empty());
    m_service->EnableInputEvents(true);
    PressBack();
    EXPECT_EQ(Heard, (std::vector<std::string>{"A"}));
}

TEST_F(InputEvents, ReceiptsOutliveTheService)
{
    auto a = m_service->ListenForBackButton(Hear("A"));
    Runtime->Destroy(m_service->Owner());
    Step();
    // The receipt must still complete when the service it came from has been destroyed.
    a.Complete();
    EXPECT_TRUE(a.Completed());
}

TEST_F(InputEvents, BlockerCountsPairedShowsAndHides)
{
    m_service->EnableInputEvents(false);
    // Both shows share one blocker object and raise the count to 2, so the first hide leaves it in
    // place and the second removes it.
    m_service->EnableInputEvents(false);
    GameObject* blocker = m_blocker->Instance();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->GetTransform().Parent(), &m_parent->GetTransform());
    EXPECT_EQ(blocker->Name(), InputBlockingManager::kDefaultBlockerName);
    m_service->EnableInputEvents(true);
    EXPECT_TRUE(m_blocker->IsShowing());
    EXPECT_EQ(m_blocker->Instance(), blocker);
    m_service->EnableInputEvents(true);
    EXPECT_FALSE(m_blocker->IsShowing());
    EXPECT_EQ(m_blocker->Instance(), nullptr);
    EXPECT_EQ(PlatformLines("Trying to dismiss blocker when it doesn't exist."), 0);
    // One hide too many is reported in the log and leaves the count at 0 instead of taking it to
    // -1, where the next show would not balance.
    m_service->EnableInputEvents(true);
    EXPECT_EQ(PlatformLines("Trying to dismiss blocker when it doesn't exist."), 1);
    EXPECT_EQ(m_blocker->BlockingCount(), 0);
}

TEST_F(InputEvents, ACustomBlockerTemplateTakesThePlaceOfTheDefault)
{
    auto custom = std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        "Spinner", [](Ruvadi::Engine::Runtime& runtime) -> GameObject& { return runtime.CreateObject("Spinner"); });
    // A second Initialize replaces the null template given in SetUp.
    m_service->Initialize(&m_parent->GetTransform(), custom);
    m_service->EnableInputEvents(false);
    ASSERT_NE(m_blocker->Instance(), nullptr);
    EXPECT_EQ(m_blocker->Instance()->Name(), "Spinner");
    EXPECT_EQ(custom->Instances(), 1);
}

TEST_F(InputEvents, ABlockerThatWentWithItsParentNoLongerSilencesTheKey)
{
    auto a = m_service->ListenForBackButton(Hear("A"));
    m_service->EnableInputEvents(false);
    // The blocker is a child of this object and goes with it, while the show above has not been
    // paired yet.
    Runtime->Destroy(*m_parent);
    Step();
    // This hide finds no blocker and logs so, but the blocking ends all the same; a count left at
    // 1 would keep the back key silent.
    m_service->EnableInputEvents(true);
    EXPECT_EQ(PlatformLines("Trying to dismiss blocker when it doesn't exist."), 1);
    EXPECT_FALSE(m_blocker->IsShowing());
    PressBack();
    EXPECT_EQ(Heard, (std::vector<std::string>{"A"}));
}

} // namespace
} // namespace Corvane::Platform::GuiFrameworkCommon

// The frame-delayed action queue: the whole queue runs together once the engine's frame number differs from the
// newest request's by more than its delay; an action queued during a run waits for the next one; each action runs
// once, and one that fails is written as the frame loop writes a failed step while the rest of its run goes on.

#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateManager.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"
#include "ui/framework/manager/UIRegistries.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/framework/tests/RegistryTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

class DelayedActions : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // Runs frames until the engine's frame number is `frame`, with one update pass in each.
    void RunTo(std::int64_t frame)
    {
        while (m_runtime->FrameCount() < frame)
        {
            m_runtime->Tick();
            m_loop->Frame();
        }
    }
    // An action that notes its name and the frame it ran in.
    std::function<void()> Note(std::string name)
    {
        return [this, name]
        {
            m_ran.push_back(name + "@" + std::to_string(m_runtime->FrameCount()));
        };
    }
    void TearDown() override
    {
        m_registries->BeforeShutdown();
        m_registries->Shutdown();
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime =
        std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{});
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    // One update pass per Frame, run after the runtime's own frame.
    std::shared_ptr<Testing::ReadableFrameLoop> m_loop = std::make_shared<Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<UIRegistries> m_registries = std::make_shared<UIRegistries>();
    std::vector<std::string> m_ran;
};

TEST_F(DelayedActions, ALaterRequestWithAShorterDelayTakesTheEarlierAlong)
{
    RunTo(100);
    m_registries->InvokeActionOnUIControlOnDelay(1, Note("a"));
    RunTo(101);
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("b"));
    RunTo(110);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a@102", "b@102"}));
}

TEST_F(DelayedActions, ALaterRequestWithALongerDelayHoldsTheEarlierBack)
{
    RunTo(100);
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("a"));
    m_registries->InvokeActionOnUIControlOnDelay(3, Note("b"));
    RunTo(110);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a@104", "b@104"}));
}

TEST_F(DelayedActions, NoDelayRunsInTheNextFrameAndTheStepLeavesTheLoop)
{
    RunTo(100);
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("a"));
    EXPECT_TRUE(m_loop->HasStepOf(m_registries.get()));
    m_loop->Frame(); // a pass later in the frame of the request: not yet
    EXPECT_TRUE(m_ran.empty());
    RunTo(101);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a@101"}));
    EXPECT_FALSE(m_loop->HasStepOf(m_registries.get()));
    EXPECT_EQ(m_registries->QueuedActionCount(), 0U);
    RunTo(105);
    EXPECT_EQ(m_ran.size(), 1U) << "each action runs once";
}

TEST_F(DelayedActions, AnActionQueuedWhileTheQueueRunsJoinsTheNextRun)
{
    RunTo(100);
    m_registries->InvokeActionOnUIControlOnDelay(0,
                                                 [this]
                                                 {
                                                     Note("a")();
                                                     m_registries->InvokeActionOnUIControlOnDelay(0, Note("b"));
                                                 });
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("c"));
    RunTo(101);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a@101", "c@101"}));
    EXPECT_TRUE(m_loop->HasStepOf(m_registries.get())) << "the step stays while an action waits";
    RunTo(104);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a@101", "c@101", "b@102"}));
    EXPECT_FALSE(m_loop->HasStepOf(m_registries.get()));
}

TEST_F(DelayedActions, AFailingActionIsWrittenAsAFailedStepAndTheRestOfItsRunRunsOnce)
{
    Core::Testing::LogCapture log;
    RunTo(100);
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("a"));
    m_registries->InvokeActionOnUIControlOnDelay(0, [] { throw std::runtime_error("control gone"); });
    m_registries->InvokeActionOnUIControlOnDelay(0, {}); // an empty entry is skipped
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("b"));
    RunTo(101);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a@101", "b@101"}));
    const auto failures = log.Containing("during IUpdateManager call of");
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(failures[0].find("control gone"), std::string::npos);
    EXPECT_NE(failures[0].find("InvokeActionOnUIControl"), std::string::npos);

    // The next request runs alone: nothing of the failed run is left to run again.
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("c"));
    RunTo(110);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a@101", "b@101", "c@102"}));
}

TEST_F(DelayedActions, ShutdownForgetsTheQueueAndBeforeShutdownTakesTheStepOut)
{
    RunTo(100);
    m_registries->InvokeActionOnUIControlOnDelay(2, Note("a"));
    m_registries->BeforeShutdown();
    m_registries->Shutdown();
    EXPECT_FALSE(m_loop->HasStepOf(m_registries.get()));
    EXPECT_EQ(m_registries->QueuedActionCount(), 0U);
    RunTo(110);
    EXPECT_TRUE(m_ran.empty());

    // A restart queues afresh.
    m_registries->InvokeActionOnUIControlOnDelay(0, Note("b"));
    RunTo(112);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"b@111"}));
}

TEST_F(DelayedActions, RegistriesThatGoTakeTheirPendingStepWithThem)
{
    auto other = std::make_unique<UIRegistries>();
    RunTo(100);
    other->InvokeActionOnUIControlOnDelay(1, Note("a"));
    ASSERT_TRUE(m_loop->HasStepOf(other.get()));
    const void* gone = other.get();
    other.reset();
    EXPECT_FALSE(m_loop->HasStepOf(gone));
    RunTo(105);
    EXPECT_TRUE(m_ran.empty());
}

struct InfoRequestCase
{
    const char* Name = "";
    bool DoDelay = false;
    int FrameDelay = 0;
    std::int64_t AnsweredIn = 0; // requested in frame 100
};

class InfoRequests : public DelayedActions, public testing::WithParamInterface<InfoRequestCase>
{
};

// A control answers a request for its id sent on the channel through the queue, with the request's delay when it
// asks for one; a request for another id is not its to answer.
TEST_P(InfoRequests, TheAnswerWaitsTheRequestedFramesOnlyWhenADelayIsAsked)
{
    const InfoRequestCase& c = GetParam();
    Testing::RecordingControl control("Map_Controller.btn_store");
    Engine::GameObject& object = m_runtime->CreateObject("btn_store");
    const Core::ChList answering = Core::StaticCh<EvtUIControlInfoRequest>::Subscribe(
        [&](const EvtUIControlInfoRequest& request)
        {
            if (request.ElementId() != control.Id())
                return;
            m_registries->InvokeActionOnUIControlOnDelay(request.AnswerDelay(),
                                                         [&control, &object, callback = request.UIInfoUpdateCallback] {
                                                             callback(control.Id(), &control, object, nullptr, nullptr);
                                                         });
        });
    std::vector<std::string> answers;
    const auto ask = [&](std::string id)
    {
        EvtUIControlInfoRequest request(std::move(id), c.DoDelay, c.FrameDelay);
        request.UIInfoUpdateCallback = [&](const std::string& controlId, IUIControl*, Engine::GameObject& sceneObject,
                                           Engine::Camera*, Engine::Component*)
        {
            answers.push_back(controlId + " " + sceneObject.Name() + "@" + std::to_string(m_runtime->FrameCount()));
        };
        Core::StaticCh<EvtUIControlInfoRequest>::Send(request);
    };
    RunTo(100);
    ask("Map_Controller.btn_store");
    ask("Map_Controller.btn_vault");
    RunTo(110);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"Map_Controller.btn_store btn_store@" + std::to_string(c.AnsweredIn)}));
}

INSTANTIATE_TEST_SUITE_P(Requests, InfoRequests,
                         testing::Values(InfoRequestCase{"TutorialAsksOneFrame", true, 1, 102},
                                         InfoRequestCase{"DelayNotAsked", false, 3, 101},
                                         InfoRequestCase{"DelayAskedOfNone", true, 0, 101}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Framework

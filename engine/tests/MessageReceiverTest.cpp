/*
 * Checks that SendMessageToObject posts a message instead of calling the receiver in place, so
 * delivery waits for the next Tick. A Receiver on a named object records each argument it accepts.
 * The tests send, tick once and then compare that record, which also shows that sending from a
 * worker thread works the same way and that undeliverable messages vanish quietly.
 */
#include "engine/MessageReceiver.h"

#include "engine/AppInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class Receiver final : public Component, public IMessageReceiver
{
public:
    bool ReceiveMessage(std::string_view method, const std::string& argument) override
    {
        // Returning false refuses the method and records nothing, so Taken holds accepted messages
        // only.
        if (method != "Take")
            return false;
        Taken.push_back(argument);
        return true;
    }
    std::vector<std::string> Taken;
};

class MessageReceiverTest : public testing::Test
{
protected:
    Runtime m_runtime{std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{}};
};

TEST_F(MessageReceiverTest, DeliversOnTheNextFrameToTheNamedObjectsReceivers)
{
    auto& receiver = m_runtime.CreateObject("Target").AddComponent<Receiver>();
    auto& other = m_runtime.CreateObject("Other").AddComponent<Receiver>();
    SendMessageToObject(m_runtime, "Target", "Take", "one");
    EXPECT_TRUE(receiver.Taken.empty()) << "posted, not called in place";
    m_runtime.Tick();
    EXPECT_EQ(receiver.Taken, std::vector<std::string>{"one"});
    EXPECT_TRUE(other.Taken.empty());
}

TEST_F(MessageReceiverTest, AMessageFromAnotherThreadArrivesOnTheMainThread)
{
    auto& receiver = m_runtime.CreateObject("Target").AddComponent<Receiver>();
    std::thread sender([this] { SendMessageToObject(m_runtime, "Target", "Take", "from a worker"); });
    // Joining first guarantees the message is posted before Tick; otherwise the single Tick could
    // run too early.
    sender.join();
    m_runtime.Tick();
    EXPECT_EQ(receiver.Taken, std::vector<std::string>{"from a worker"});
}

TEST_F(MessageReceiverTest, AMissingObjectOrMethodDropsTheMessage)
{
    auto& receiver = m_runtime.CreateObject("Target").AddComponent<Receiver>();
    SendMessageToObject(m_runtime, "Nobody", "Take", "lost");
    // Here the object exists but its receiver refuses the method; the line before fails earlier,
    // at the name.
    SendMessageToObject(m_runtime, "Target", "Unknown", "lost too");
    m_runtime.Tick();
    EXPECT_TRUE(receiver.Taken.empty());
}

} // namespace
} // namespace Ruvadi::Engine

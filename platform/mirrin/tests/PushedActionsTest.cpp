/*
 * Tests how action batches pushed by the fake servers are parsed and handed to listeners
 * registered per method number. Each test registers listeners on Actions, queues a batch with
 * Push() and runs Frame() to have it delivered. The tests cover grouping and order, the single
 * message type allowed per method, payloads that do not parse, and listeners that throw.
 */
#include "platform/mirrin/IActionManager.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/mirrin/tests/TestMessages.h"

#include <gmock/gmock.h>

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
class PushedActionsTest : public PluginFixture
{
protected:
    // The base SetUp must come first, since it fills and resets Fake before the client starts on
    // it.
    void SetUp() override
    {
        PluginFixture::SetUp();
        Actions = &Start().ActionManager();
    }
    // Sends one batch, numbering its records from 100 in order, so a test can tell from an id
    // which record arrived. An empty list sends a batch of no actions.
    void Push(std::vector<std::pair<std::int32_t, std::string>> records)
    {
        std::vector<Native::KestroFakeAction> actions;
        std::uint64_t id = 100;
        // Iterating by reference matters: the payload pointers aim into the strings held by
        // records, which outlive the PushActions call. A copy per iteration would leave them
        // dangling.
        for (const auto& [method, bytes] : records)
            actions.push_back({method, id++, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               static_cast<std::int32_t>(bytes.size())});
        Fake.PushActions(actions.data(), static_cast<std::int32_t>(actions.size()));
    }
    // Borrowed from the started plug-in; not owned here.
    Rpc::IActionManager* Actions = nullptr;
};

TEST_F(PushedActionsTest, ListenersGetTheirMethodsActionsOncePerBatchInBufferOrder)
{
    std::vector<std::vector<std::int64_t>> batches;
    std::vector<std::uint64_t> ids;
    ASSERT_TRUE(Actions->ListenTo<MutatingRPCRequest>(
        520,
        [&](const std::vector<std::shared_ptr<const Rpc::DownstreamActionOf<MutatingRPCRequest>>>& actions)
        {
            batches.emplace_back();
            for (const auto& action : actions)
            {
                batches.back().push_back(action->Action.TimestampMillis);
                ids.push_back(action->Id);
            }
        }));
    // The records get ids 100, 101 and 102. The listener for 520 is called once with the first and
    // third, while method 7 has no listener and is only logged.
    Push({{520, Request(1)}, {7, Request(2)}, {520, Request(3)}});
    Frame();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_THAT(batches[0], testing::ElementsAre(1, 3));
    EXPECT_THAT(ids, testing::ElementsAre(100u, 102u));
    EXPECT_TRUE(Logged("No listeners for method 7"));
}

// The first registration fixes a method's message type. Another type is refused and logged,
// further listeners of the same type are accepted, and other methods are unaffected.
TEST_F(PushedActionsTest, OneTypePerMethod)
{
    auto none = [](const auto&) {
    };
    EXPECT_TRUE(Actions->ListenTo<MutatingRPCRequest>(520, none));
    EXPECT_FALSE(Actions->ListenTo<MutatingSasUpdate>(520, none));
    EXPECT_TRUE(Logged("Differing types for method 520"));
    EXPECT_TRUE(Actions->ListenTo<MutatingRPCRequest>(520, none));
    EXPECT_TRUE(Actions->ListenTo<MutatingRPCRequest>(521, none));
}

TEST_F(PushedActionsTest, EmptyPayloadIsADefaultMessageAndBadBytesAreSkipped)
{
    std::vector<std::int64_t> stamps;
    Actions->ListenTo<MutatingRPCRequest>(520,
                                          [&](const auto& actions)
                                          {
                                              for (const auto& action : actions)
                                                  stamps.push_back(action->Action.TimestampMillis);
                                          });
    // The empty payload counts as a valid message with default fields, giving stamp 0. The second
    // does not parse, so it is logged and left out while the rest of the batch still arrives.
    Push({{520, ""}, {520, std::string("\x12\x40\x01", 3)}});
    Frame();
    EXPECT_THAT(stamps, testing::ElementsAre(0));
    EXPECT_TRUE(Logged("Unable to parse action for method 520"));
}

TEST_F(PushedActionsTest, ThrowingListenerDoesNotStopTheOthers)
{
    int called = 0;
    Actions->ListenTo<MutatingRPCRequest>(520, [](const auto&) { throw std::runtime_error("push listener broke"); });
    Actions->ListenTo<MutatingRPCRequest>(520, [&](const auto&) { ++called; });
    Push({{520, Request(1)}});
    // A batch without actions calls no listener, so the count stays at 1 after both batches are
    // delivered.
    Push({});
    Frame();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Logged("push listener broke"));
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing

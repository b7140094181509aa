#pragma once
// Tests of the state managers through the whole stack: the game RPC client, the plug-in client, our
// libCorvaneLabsPlugin.so and the fake game server. The system manager is a recorder (the tests call the system
// steps themselves, so every start is explicit), the frame loop is driven by the test, and the runtime's manual
// clock gives the device's time.

#include "core/ISystem.h"
#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "engine/Runtime.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::State::Testing
{

using Core::Testing::RecordingSystems;
using Platform::Network::Testing::ScriptedAnswer;

class StateFixture : public Plugin::FakeGame::Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The fixture's own recording hooks give way to the inventory manager's where a test starts one.
        Client.SetInventoryUpdate({});
        Client.SetInventoryUpdateTime({});
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
        m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(*m_runtime);
        Folder = std::filesystem::path(testing::TempDir()) /
                 ("state-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }

    void TearDown() override
    {
        m_runtimeSwap.Dispose();
        m_systemsSwap.Dispose();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        FakeGameFixture::TearDown();
    }

    // Runs frames (deliveries, the frame loop with frameTime) until done() or the limit.
    template <typename F> bool FramesUntil(F done, int limit = 40, float frameTime = 1.0F / 30)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frame();
            Loop.Frame(frameTime);
        }
        return done();
    }
    // Calls a system's start-up step as the system manager does (0 first, then frameTime) until it is done.
    bool StartSystem(Core::ISystem& system, int limit = 40, float frameTime = 1.0F / 30)
    {
        if (system.Startup(0) == Core::RepeatCall::Done)
            return true;
        return FramesUntil([&] { return system.Startup(frameTime) == Core::RepeatCall::Done; }, limit, frameTime);
    }
    // The methods of every batch sent so far, batch by batch.
    [[nodiscard]] std::vector<std::vector<std::int32_t>> SentBatches() const
    {
        std::vector<std::vector<std::int32_t>> batches;
        for (std::int32_t i = 0; i < Fake.SentRpcCount(); ++i)
        {
            Corvane::Platform::Mirrin::Native::KestroFakeSentRpc sent{};
            if (Fake.GetSentRpc(i, &sent) != 1)
                continue;
            batches.emplace_back(sent.methods, sent.methods + sent.count);
        }
        return batches;
    }

    RecordingSystems Systems;
    Core::Testing::FakeFrameLoop Loop;
    std::filesystem::path Folder;

private:
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
};

} // namespace Ruvadi::State::Testing

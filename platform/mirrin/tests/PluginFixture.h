#pragma once
// Tests of the plug-in client against our own libCorvaneLabsPlugin.so: opens the library exactly as the client
// does, resets its fake through the control export (manual delivery unless a test asks for the plug-in thread),
// starts the plug-in client on an engine Runtime with a queue of the test's own, and drives frames.

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPluginInitializer.h"
#include "platform/mirrin/tests/KestroFakeControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin::Testing
{

// A clock that never moves: every frame's budget covers all queued work, so runs are repeatable.
class FrozenElapsed final : public Tasks::IElapsedTime
{
public:
    [[nodiscard]] double Seconds() const override { return 0; }
    [[nodiscard]] double Milliseconds() const override { return 0; }
};

struct LoggedLine
{
    LogLevelInternal Level;
    std::string Text;
};

class PluginFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto loaded = KestroEntryPoints::LoadApiBindings();
        ASSERT_TRUE(loaded) << loaded.Error().Message;
        auto* getControl = reinterpret_cast<Native::GetKestroFakeControlFn>(
            dlsym(KestroEntryPoints::LibraryHandle(), Native::kGetKestroFakeControlName));
        ASSERT_NE(getControl, nullptr);
        ASSERT_EQ(getControl(&Fake), 0);
        Fake.Reset(Native::kFakeDeliveryManual);
        LogApi::SetLogLevelInternal(LogLevelInternal::Verbose);
        CaptureLog();
    }

    void TearDown() override
    {
        Fake.Reset(Native::kFakeDeliveryManual); // nothing from this test reaches the next one
        m_initializer.reset();
        m_runtime.reset();
        LogApi::SetLogHandler({});
        LogApi::SetLogLevelInternal(LogLevelInternal::Info);
    }

    [[nodiscard]] static PluginStartInfo DefaultStartInfo()
    {
        PluginStartInfo info;
        info.ProductName = "ruvadi-tests";
        info.ProductVersion = "1.0";
        info.DefaultLogLevel = LogLevel::Verbose;
        return info;
    }

    // Starts the plug-in client on the Runtime, as the game's plug-in system does.
    IMirrinPlugin& Start(PluginStartInfo info = DefaultStartInfo())
    {
        m_runtime = std::make_unique<Ruvadi::Engine::Runtime>(m_clock, App, Ruvadi::Engine::DeviceInfo{});
        m_initializer = std::make_unique<MirrinPluginInitializer>(*m_runtime);
        auto plugin = m_initializer->Initialize(std::move(info), Queue);
        EXPECT_TRUE(plugin);
        CaptureLog(); // the plug-in installs its own handler; tests read lines as they are written
        return **plugin;
    }

    // Delivers what the plug-in has pending, then runs one frame (task queue, plug-in update, entity drain).
    void Frame()
    {
        Fake.DeliverPending();
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }

    [[nodiscard]] std::string CallLog() const
    {
        std::string text(static_cast<std::size_t>(Fake.GetCallLog(nullptr, 0)) + 1, '\0');
        Fake.GetCallLog(text.data(), static_cast<std::int32_t>(text.size()));
        text.resize(text.size() - 1);
        return text;
    }

    [[nodiscard]] std::vector<LoggedLine> Lines() const
    {
        std::lock_guard lock(m_linesLock);
        return m_lines;
    }
    [[nodiscard]] bool Logged(std::string_view text) const
    {
        const auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LoggedLine& line) { return line.Text.find(text) != std::string::npos; });
    }
    void ClearLines()
    {
        std::lock_guard lock(m_linesLock);
        m_lines.clear();
    }

    void CaptureLog()
    {
        LogApi::SetLogHandler(
            [this](LogLevelInternal level, const std::string& text)
            {
                std::lock_guard lock(m_linesLock);
                m_lines.push_back({level, text});
            });
    }

    Native::KestroFakeControl Fake{};
    // The facts of the runtime that Start makes (its content folder, for one).
    Ruvadi::Engine::AppInfo App;
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Tasks::AsyncTaskQueueImpl Queue{std::make_shared<FrozenElapsed>(), &Tasks::AsyncTaskQueueImpl::RunInline};
    std::unique_ptr<Ruvadi::Engine::Runtime> m_runtime;
    std::unique_ptr<MirrinPluginInitializer> m_initializer;

private:
    mutable std::mutex m_linesLock;
    std::vector<LoggedLine> m_lines;
};

} // namespace Corvane::Platform::Mirrin::Testing

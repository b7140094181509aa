#pragma once
// Shared set-up of the pre-login tests: the fake web side's HTTPS gateway on 127.0.0.1, a manual clock, the
// telemetry log with every area on and a handler that keeps the lines, the utilities, one virtual timer family and
// an inline executor (each attempt runs on the test's thread, so a test is a plain sequence of calls and timer
// advances), and a fresh folder per test. Test-only.

#include "engine/ManualClock.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeAnalyticsGateway.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualTimerSet.h"
#include "telemetry/PreLoginRpcManager.h"
#include "telemetry/PreLoginTelemetryService.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TimeUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{

// Keeps every finished line of the telemetry log.
class KeptLines final : public Logging::ILogHandler
{
public:
    void LogMessage(Logging::LogLevel, std::string_view message) override
    {
        std::lock_guard lock(m_lock);
        m_lines.emplace_back(message);
    }
    [[nodiscard]] std::vector<std::string> Lines() const
    {
        std::lock_guard lock(m_lock);
        return m_lines;
    }
    [[nodiscard]] bool Contains(std::string_view text) const
    {
        std::lock_guard lock(m_lock);
        for (const auto& line : m_lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

class PreLoginFixture : public testing::Test
{
protected:
    // A key of the GUID's form, made for the test, never a real one.
    static constexpr const char* kKey = "0f3c2a41-7d9e-4b61-a2c5-3e8f90b1d7aa";

    void SetUp() override
    {
        std::filesystem::create_directories(m_root);
        auto started = Ruvadi::Plugin::FakeGame::FakeWebServer::Start((m_root / "cert").string(), m_accounts);
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
        m_web->Analytics().SetKey(kKey);
        m_log->SetEnabledLogOptions(Logging::LogOptions::All);
        m_log->RegisterLogHandler(m_lines);
    }
    void TearDown() override
    {
        m_web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    [[nodiscard]] std::string Endpoint() const { return "https://" + m_web->Host(); }
    [[nodiscard]] Ruvadi::Plugin::FakeGame::FakeAnalyticsGateway& Gateway() { return m_web->Analytics(); }
    [[nodiscard]] std::filesystem::path Folder() const { return m_root / "prelogin-telemetry"; }

    [[nodiscard]] PreLoginTransportOptions TransportOptions(std::int32_t retries = 0) const
    {
        PreLoginTransportOptions options;
        options.EndpointUrl = Endpoint();
        options.Key = kKey;
        options.RetryCount = retries;
        options.CaFile = m_web->CaFile();
        options.ConnectTimeoutMs = 2000;
        options.TotalTimeoutMs = 2000;
        return options;
    }
    [[nodiscard]] std::unique_ptr<PreLoginRpcManager> MakeTransport(PreLoginTransportOptions options)
    {
        return std::make_unique<PreLoginRpcManager>(std::move(options), &Inline, m_timers.Factory(), m_log.get());
    }

    [[nodiscard]] PreLoginServiceHost Host()
    {
        PreLoginServiceHost host;
        host.Log = m_log;
        host.Utilities = &m_utilities;
        host.Time = &m_time;
        host.Executor = &Inline;
        host.Timers = m_timers.Factory();
        host.CaFile = m_web->CaFile();
        host.ConnectTimeoutMs = 2000;
        host.TotalTimeoutMs = 2000;
        return host;
    }
    // A service on the test's gateway and folder; the first settings download runs at the first Advance.
    [[nodiscard]] std::unique_ptr<PreLoginTelemetryService> MakeService()
    {
        return PreLoginTelemetryService::Builder(Endpoint(), Folder().string(), kKey).SetHost(Host()).Build();
    }
    // Moves the clock and the timers on together.
    void Advance(std::int64_t ms)
    {
        m_clock->Advance(static_cast<double>(ms) / 1000.0);
        m_timers.Advance(ms);
    }
    [[nodiscard]] std::size_t StoredFiles() const
    {
        std::size_t count = 0;
        std::error_code error;
        for (std::filesystem::directory_iterator it(Folder(), error), end; !error && it != end; it.increment(error))
            count += it->path().extension() == ".dat" ? 1 : 0;
        return count;
    }

    static void Inline(Corvane::Platform::Mirrin::Tasks::Action work) { work(); }

    static std::string TestFolderName()
    {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (auto& c : name)
            c = c == '/' ? '_' : c;
        return "ruvadi_prelogin_" + std::to_string(::getpid()) + "_" + name;
    }

    std::filesystem::path m_root = std::filesystem::temp_directory_path() / TestFolderName();
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    std::shared_ptr<Ruvadi::Plugin::FakeGame::FakeAccountStore> m_accounts =
        Ruvadi::Plugin::FakeGame::FakeAccountStore::Open({}, *m_clock);
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeWebServer> m_web;
    std::shared_ptr<Logging::LogService> m_log = std::make_shared<Logging::LogService>();
    std::shared_ptr<KeptLines> m_lines = std::make_shared<KeptLines>();
    Utils::TimeUtil m_time{*m_clock};
    TelemetryRecorderUtilities m_utilities{m_time, m_log.get()};
    ManualTimerSet m_timers;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Testing

#pragma once
// Shared set-up of the fake web side's tests: a server started over an in-memory account store on a manual clock,
// and one request sent at a time (blocking on the transfer, then one frame). Test-only.

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame::Testing
{

class FakeWebFixture : public testing::Test
{
protected:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    explicit FakeWebFixture(std::string apiKey)
        : m_accounts(FakeAccountStore::Open({}, *m_clock, std::move(apiKey), {}))
    {
    }

    void SetUp() override
    {
        auto started = FakeWebServer::Start(m_folder.string(), m_accounts);
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
    }
    void TearDown() override
    {
        m_web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Sends one request to the fake and returns its answer (blocking on the transfer, then one frame).
    Engine::WebResponse Send(const std::string& method, const std::string& path, const std::string& body,
                             const std::string& contentType = "application/protobuf", std::string caFile = {},
                             const Headers& headers = {})
    {
        auto request =
            Engine::WebRequest::Create(method, "https://" + (m_sendHost.empty() ? m_web->Host() : m_sendHost) + path);
        if (!contentType.empty())
            request->SetRequestHeader("Content-Type", contentType);
        for (const auto& [name, value] : headers)
            request->SetRequestHeader(name, value);
        request->SetUploadBody(body);
        request->SetCaCertificateFile(caFile.empty() ? m_web->CaFile() : std::move(caFile));
        std::optional<Engine::WebResponse> answer;
        request->Send(m_runtime, [&](const Engine::WebResponse& response) { answer = response; });
        request->Wait();
        m_runtime.Tick();
        return answer.value_or(Engine::WebResponse{});
    }

    // Where Send goes ("host:port"): the fake's Host() when empty.
    std::string m_sendHost;
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_fake_web_" + std::to_string(::getpid()));
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<FakeAccountStore> m_accounts;
    std::unique_ptr<FakeWebServer> m_web;
};

} // namespace Ruvadi::Plugin::FakeGame::Testing

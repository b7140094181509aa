// The fake delete-account ticket service on the fake web side: what it creates, what it refuses, its scripts.

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace Ruvadi::FakeGame
{
namespace
{
using Fault = FakeWebAnswer::Fault;

nlohmann::ordered_json Ticket(bool isDevAccount)
{
    return {{"email", "ada@example.com"},   {"username", "Ada"},
            {"productName", "Ruvadi"},      {"languageShortCode", "en"},
            {"isDevAccount", isDevAccount}, {"authToken", "AppToken000000000001"}};
}

class FakeWebTicketTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto started = FakeWebServer::Start(m_folder.string(), FakeAccountStore::Open({}, *m_clock));
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
    }
    void TearDown() override
    {
        m_web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    Engine::WebResponse Put(const std::string& path, const std::string& body,
                            const std::string& accept = "application/json", const std::string& method = "PUT")
    {
        auto request = Engine::WebRequest::Create(method, "https://" + m_web->Host() + path);
        request->SetRequestHeader("Content-Type", "application/json");
        if (!accept.empty())
            request->SetRequestHeader("Accept", accept);
        request->SetUploadBody(body);
        request->SetCaCertificateFile(m_web->CaFile());
        std::optional<Engine::WebResponse> answer;
        request->Send(m_runtime, [&](const Engine::WebResponse& response) { answer = response; });
        request->Wait();
        m_runtime.Tick();
        return answer.value_or(Engine::WebResponse{});
    }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_fake_ticket_" + std::to_string(::getpid()));
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::unique_ptr<FakeWebServer> m_web;
};

TEST_F(FakeWebTicketTest, CreatesATicketOnTheEndpointOfItsAccountKind)
{
    const auto release = Put(FakeWebServer::kDeleteTicketPath, Ticket(false).dump());
    const auto development = Put(FakeWebServer::kDeleteTicketDevPath, Ticket(true).dump());
    EXPECT_EQ(release.StatusCode, 201);
    EXPECT_EQ(development.StatusCode, 201);
    EXPECT_EQ(nlohmann::json::parse(release.Body)["ticketId"], "fake-ticket-1");
    EXPECT_EQ(nlohmann::json::parse(development.Body)["ticketId"], "fake-ticket-2");
    EXPECT_EQ(m_web->TakeRequestLines(),
              (std::vector<std::string>{"fake web: PUT /crm/delete-account-ticket -> 201",
                                        "fake web: PUT /crm/dev/delete-account-ticket -> 201"}));
}

struct RefusalCase
{
    const char* Name;
    std::function<std::string()> Body;
    const char* Path;
    const char* Accept;
    const char* Method;
    long Status;
};

class FakeWebTicketRefusal : public FakeWebTicketTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FakeWebTicketRefusal, RefusesWhatIsNotAnAppsTicket)
{
    const auto& row = GetParam();
    EXPECT_EQ(Put(row.Path, row.Body(), row.Accept, row.Method).StatusCode, row.Status);
}

INSTANTIATE_TEST_SUITE_P(Requests, FakeWebTicketRefusal,
                         testing::Values(RefusalCase{"NoAccept", [] { return Ticket(false).dump(); },
                                                     FakeWebServer::kDeleteTicketPath, "", "PUT", 406},
                                         RefusalCase{"AcceptsText", [] { return Ticket(false).dump(); },
                                                     FakeWebServer::kDeleteTicketPath, "text/plain", "PUT", 406},
                                         RefusalCase{"Post", [] { return Ticket(false).dump(); },
                                                     FakeWebServer::kDeleteTicketPath, "application/json", "POST", 405},
                                         RefusalCase{"NotJson", [] { return std::string("{\"email\": "); },
                                                     FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400},
                                         RefusalCase{"MissingMember",
                                                     []
                                                     {
                                                         auto ticket = Ticket(false);
                                                         ticket.erase("username");
                                                         return ticket.dump();
                                                     },
                                                     FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400},
                                         RefusalCase{"FlagAsText",
                                                     []
                                                     {
                                                         auto ticket = Ticket(false);
                                                         ticket["isDevAccount"] = "false";
                                                         return ticket.dump();
                                                     },
                                                     FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400},
                                         RefusalCase{"OtherToken",
                                                     []
                                                     {
                                                         auto ticket = Ticket(false);
                                                         ticket["authToken"] = "short";
                                                         return ticket.dump();
                                                     },
                                                     FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 401},
                                         RefusalCase{"DevelopmentTicketOnTheReleaseEndpoint",
                                                     [] { return Ticket(true).dump(); },
                                                     FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct ScriptCase
{
    const char* Name;
    FakeWebAnswer Answer;
    long Status;
};

class FakeWebTicketScript : public FakeWebTicketTest, public testing::WithParamInterface<ScriptCase>
{
};

TEST_P(FakeWebTicketScript, AnswersTheScriptOnceThenCreatesAgain)
{
    m_web->Script(FakeWebServer::kDeleteTicketPath, {GetParam().Answer});
    EXPECT_EQ(Put(FakeWebServer::kDeleteTicketPath, Ticket(false).dump()).StatusCode, GetParam().Status);
    EXPECT_EQ(Put(FakeWebServer::kDeleteTicketPath, Ticket(false).dump()).StatusCode, 201);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FakeWebTicketScript,
                         testing::Values(ScriptCase{"Ok", FakeWebAnswer::WithHttpStatus(200), 200},
                                         ScriptCase{"ServerError", FakeWebAnswer::WithFault(Fault::HttpError), 500}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeWebTicketTest, AStalledTicketGetsNoAnswer)
{
    m_web->Script(FakeWebServer::kDeleteTicketDevPath, {FakeWebAnswer::WithFault(Fault::Stall)});
    auto request = Engine::WebRequest::Create("PUT", "https://" + m_web->Host() + FakeWebServer::kDeleteTicketDevPath);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("Accept", "application/json");
    request->SetUploadBody(Ticket(true).dump());
    request->SetCaCertificateFile(m_web->CaFile());
    bool completed = false;
    request->Send(m_runtime, [&](const Engine::WebResponse&) { completed = true; });
    for (int spin = 0; spin < 50'000'000 && m_web->StalledRequests() == 0; ++spin)
        std::this_thread::yield();
    ASSERT_EQ(m_web->StalledRequests(), 1u);
    m_runtime.Tick();
    EXPECT_FALSE(completed);
    request->Abort();
    m_web.reset();
}

} // namespace
} // namespace Ruvadi::FakeGame

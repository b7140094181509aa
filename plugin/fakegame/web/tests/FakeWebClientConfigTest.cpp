#include "core/BuildConstants.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Fault = FakeWebAnswer::Fault;
using Headers = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kQuery = R"({"clientOs":"android","clientVersion":"0.12.0"})";

Headers ClientHeaders()
{
    return {{"Content-Type", "application/json"}, {"charset", "utf-8"}};
}

class FakeWebClientConfigTest : public Testing::FakeWebFixture
{
protected:
    FakeWebClientConfigTest() : FakeWebFixture(std::string(Core::BuildConstants::GuestLoginAPIKey())) {}

    // One query to "/ccs" as given (blocking on the transfer, then one frame).
    Engine::WebResponse Query(const std::string& body = kQuery, const Headers& headers = ClientHeaders(),
                              const std::string& method = "POST")
    {
        return Send(method, FakeWebServer::kClientConfigPath, body, "", {}, headers);
    }
};

TEST_F(FakeWebClientConfigTest, NamesItselfByItsServerNameAsTheActiveServerByDefault)
{
    const auto response = Query();
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, 200);
    const auto answer = nlohmann::json::parse(response.Body);
    EXPECT_EQ(answer.at("serverURL"), "fake-servers.ruvadi.test:" + std::to_string(m_web->Port()));
    EXPECT_EQ(answer.at("serverStatus"), "ACTIVE");
    EXPECT_EQ(answer.at("message"), "");
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: POST /ccs -> 200"});
}

TEST_F(FakeWebClientConfigTest, AnswersAtItsServerNameThroughTheResolveListWithItsOwnCertificate)
{
    struct Reset
    {
        ~Reset() { Engine::WebRequest::SetResolveList({}); }
    } reset;
    ASSERT_TRUE(Engine::WebRequest::SetResolveList({{.Host = FakeWebServer::kServerHostName, .Address = "127.0.0.1"}}));
    m_sendHost = m_web->ServerHost();
    const auto response = Query();
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: POST /ccs -> 200"});
}

struct CcsScriptCase
{
    const char* Name;
    FakeWebAnswer Script;
    long HttpStatus;
    std::optional<std::string> ServerUrl; // none: the fake's own server name
    std::string ServerStatus;             // for a 200 JSON answer
    bool HasMessage;
};

class FakeWebClientConfigScripts : public FakeWebClientConfigTest, public testing::WithParamInterface<CcsScriptCase>
{
};

TEST_P(FakeWebClientConfigScripts, AnswersTheScriptOnceThenActive)
{
    const auto& row = GetParam();
    m_web->Script(FakeWebServer::kClientConfigPath, {row.Script});
    const auto response = Query();
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, row.HttpStatus);
    if (row.HttpStatus == 200 && !row.ServerStatus.empty())
    {
        const auto answer = nlohmann::json::parse(response.Body);
        EXPECT_EQ(answer.at("serverURL"), row.ServerUrl.value_or(m_web->ServerHost()));
        EXPECT_EQ(answer.at("serverStatus"), row.ServerStatus);
        EXPECT_EQ(!answer.at("message").get<std::string>().empty(), row.HasMessage);
    }
    else if (row.HttpStatus == 200)
    {
        EXPECT_TRUE(nlohmann::json::parse(response.Body, nullptr, false).is_discarded()) << response.Body;
    }

    EXPECT_EQ(nlohmann::json::parse(Query().Body).at("serverStatus"), "ACTIVE");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeWebClientConfigScripts,
    testing::Values(
        CcsScriptCase{"LowerCaseActive", FakeWebAnswer::WithStatusText("active"), 200, std::nullopt, "active", false},
        CcsScriptCase{"StatusNumber", FakeWebAnswer::WithStatusText("1"), 200, std::nullopt, "1", false},
        CcsScriptCase{"Offline", FakeWebAnswer::WithStatus(2), 200, std::nullopt, "OFFLINE", true},
        CcsScriptCase{"UpgradeClient", FakeWebAnswer::WithStatus(3), 200, std::nullopt, "UPGRADE_CLIENT", true},
        CcsScriptCase{"NotSet", FakeWebAnswer::WithStatus(0), 200, std::nullopt, "NOT_SET", false},
        CcsScriptCase{"UnnamedStatus", FakeWebAnswer::WithStatus(9), 200, std::nullopt, "9", false},
        CcsScriptCase{"ServerUrlNotAHost", FakeWebAnswer::WithValue(1, "https://evil.example/x"), 200,
                      "https://evil.example/x", "ACTIVE", false},
        CcsScriptCase{"EmptyServerUrl", FakeWebAnswer::WithStatus(1, true), 200, "", "ACTIVE", false},
        CcsScriptCase{"HttpError", FakeWebAnswer::WithFault(Fault::HttpError), 500, std::nullopt, "", false},
        CcsScriptCase{"NotJson", FakeWebAnswer::WithFault(Fault::Unparsable), 200, std::nullopt, "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeWebClientConfigTest, AnEmptyStatusTextIsSentAsIs)
{
    m_web->Script(FakeWebServer::kClientConfigPath, {FakeWebAnswer::WithStatusText("")});
    EXPECT_EQ(nlohmann::json::parse(Query().Body).at("serverStatus"), "");
}

struct CcsRefusalCase
{
    const char* Name;
    const char* Method;
    std::string Body;
    Headers RequestHeaders;
    long HttpStatus;
};

class FakeWebClientConfigRefusal : public FakeWebClientConfigTest, public testing::WithParamInterface<CcsRefusalCase>
{
};

TEST_P(FakeWebClientConfigRefusal, RefusesAQueryThatIsNotTheClients)
{
    const auto& row = GetParam();
    const auto response = Query(row.Body, row.RequestHeaders, row.Method);
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, row.HttpStatus);
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: " + std::string(row.Method) + " /ccs -> " +
                                                                  std::to_string(row.HttpStatus)});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeWebClientConfigRefusal,
    testing::Values(
        CcsRefusalCase{"Get", "GET", kQuery, ClientHeaders(), 405},
        CcsRefusalCase{"FormBody",
                       "POST",
                       kQuery,
                       {{"Content-Type", "application/x-www-form-urlencoded"}, {"charset", "utf-8"}},
                       415},
        CcsRefusalCase{"ContentTypeWithParameters",
                       "POST",
                       kQuery,
                       {{"Content-Type", "application/json; charset=utf-8"}, {"charset", "utf-8"}},
                       400},
        CcsRefusalCase{"NoCharsetHeader", "POST", kQuery, {{"Content-Type", "application/json"}}, 400},
        CcsRefusalCase{
            "OtherCharset", "POST", kQuery, {{"Content-Type", "application/json"}, {"charset", "latin1"}}, 400},
        CcsRefusalCase{"MembersInTheOtherOrder", "POST", R"({"clientVersion":"0.12.0","clientOs":"android"})",
                       ClientHeaders(), 400},
        CcsRefusalCase{"SpacedJson", "POST", R"({"clientOs": "android", "clientVersion": "0.12.0"})", ClientHeaders(),
                       400},
        CcsRefusalCase{"OtherVersion", "POST", R"({"clientOs":"android","clientVersion":"0.11.0"})", ClientHeaders(),
                       400}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Plugin::FakeGame

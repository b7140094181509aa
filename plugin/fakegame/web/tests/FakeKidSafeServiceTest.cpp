#include "plugin/fakegame/web/FakeKidSafeService.h"

#include "engine/FixtureTokens.h"
#include "engine/WebRequest.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Fault = FakeWebAnswer::Fault;
using Kid = FakeKidSafeService;

constexpr const char* kForm = "application/x-www-form-urlencoded";
constexpr const char* kJson = "application/json";
constexpr const char* kClientId = "astrelle-valorgrid";
constexpr const char* kSecret = "kid-client-secret";
constexpr const char* kSso = "c3NvLWNsaWVudDpzc28tc2VjcmV0";
// The ManualClock's start: 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kNowSeconds = 1'700'000'000;

std::string Base64(const std::string& bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

const std::string kClientBasic = "Basic " + Base64(std::string(kClientId) + ":" + kSecret);
const std::string kSsoBasic = std::string("Basic ") + kSso;

nlohmann::json Claims(const std::string& token)
{
    const auto payload = Engine::FixtureTokens::JwtPayload(token);
    return payload ? nlohmann::json::parse(*payload, nullptr, false) : nlohmann::json();
}

class FakeKidSafeServiceTest : public Testing::FakeWebFixture
{
protected:
    FakeKidSafeServiceTest() : FakeWebFixture("api-key") {}
    void SetUp() override
    {
        FakeWebFixture::SetUp();
        m_web->KidSafe().SetClient({kClientId, kSecret, kSso});
    }

    Engine::WebResponse ChildAge(const std::string& dob)
    {
        return Send("GET",
                    std::string(FakeWebServer::kKidSafeChildAgePath) + "?" +
                        Engine::WebRequest::EncodeFields({{"dob", dob}}),
                    "", "", "");
    }
    Engine::WebResponse PostForm(const char* path, const Engine::WebRequest::Fields& fields,
                                 const std::string& authorization)
    {
        return Send("POST", path, Engine::WebRequest::EncodeFields(fields), kForm, {},
                    {{"Authorization", authorization}});
    }
    Engine::WebResponse PasswordGrant(std::string_view user, std::string_view password,
                                      const std::string& authorization = kClientBasic)
    {
        return PostForm(FakeWebServer::kKidSafeTokenPath,
                        {{"client_id", kClientId},
                         {"client_secret", kSecret},
                         {"grant_type", "password"},
                         {"username", std::string(user)},
                         {"password", std::string(password)}},
                        authorization);
    }
    // The access token of a 200 token answer; empty otherwise.
    static std::string AccessToken(const Engine::WebResponse& response)
    {
        const auto json = nlohmann::json::parse(response.Body, nullptr, false);
        return response.StatusCode == 200 && json.is_object() && json.contains("access_token")
                   ? json["access_token"].get<std::string>()
                   : std::string();
    }
    Engine::WebResponse Authorise(const std::string& token, const std::string& redirect = "https://web.test/app")
    {
        return PostForm(FakeWebServer::kKidSafeAuthorisePath,
                        {{"response_type", "code"}, {"redirect_uri", redirect}, {"client_id", kClientId}},
                        "Bearer " + token);
    }
    Engine::WebResponse
    Activate(std::int64_t userId, const std::string& token,
             const std::string& body = R"({"appName":"astrelle-valorgrid","permissions":["location"]})")
    {
        return Send("POST", "/v1/users/" + std::to_string(userId) + "/apps", body, kJson, {},
                    {{"Authorization", "Bearer " + token}});
    }
    Engine::WebResponse CodeGrant(const std::string& code, const std::string& redirect = "https://web.test/app")
    {
        return PostForm(FakeWebServer::kKidSafeTokenPath,
                        {{"client_id", kClientId},
                         {"client_secret", kSecret},
                         {"grant_type", "authorization_code"},
                         {"code", code},
                         {"redirect_uri", redirect}},
                        kClientBasic);
    }
};

TEST_F(FakeKidSafeServiceTest, TheChildAgeQueryReadsTheDobDecodedAndAnswersTheCountry)
{
    const auto response = ChildAge("11/14/2013 22:13:20");
    ASSERT_EQ(response.StatusCode, 200) << response.Body;
    const auto json = nlohmann::json::parse(response.Body);
    EXPECT_EQ(json["country"], "NL");
    EXPECT_EQ(json["consentAgeForCountry"], 16);
    EXPECT_EQ(json["age"], 10);
    EXPECT_EQ(json["isMinor"], true);
    EXPECT_FALSE(json.contains("code") || json.contains("codeMeaning") || json.contains("errorMessage"));
    EXPECT_EQ(m_web->KidSafe().LastDob(), "11/14/2013 22:13:20");
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: GET /v1/countries/child-age -> 200"});
}

struct ChildAgeCase
{
    const char* Name;
    std::optional<FakeWebAnswer> Script;
    const char* Dob;
    long HttpStatus;
    std::vector<std::string> Members; // the members of the answer
};

class FakeKidSafeChildAge : public FakeKidSafeServiceTest, public testing::WithParamInterface<ChildAgeCase>
{
};

TEST_P(FakeKidSafeChildAge, AnswersTheCountryOrTheErrorMembers)
{
    const auto& row = GetParam();
    if (row.Script)
        m_web->Script(FakeWebServer::kKidSafeChildAgePath, {*row.Script});
    const auto response = ChildAge(row.Dob);
    EXPECT_EQ(response.StatusCode, row.HttpStatus);
    const auto json = nlohmann::json::parse(response.Body, nullptr, false);
    std::vector<std::string> members;
    if (json.is_object())
        for (const auto& [key, value] : json.items())
            members.push_back(key);
    EXPECT_EQ(members, row.Members);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeKidSafeChildAge,
    testing::Values(
        ChildAgeCase{
            "Adult", std::nullopt, "01/31/1990 08:00:00", 200, {"age", "consentAgeForCountry", "country", "isMinor"}},
        ChildAgeCase{"IsoDate", std::nullopt, "2013-11-14T22:13:20", 400, {"code", "codeMeaning", "errorMessage"}},
        ChildAgeCase{"NoTime", std::nullopt, "11/14/2013", 400, {"code", "codeMeaning", "errorMessage"}},
        ChildAgeCase{"NoSuchDay", std::nullopt, "02/30/2013 00:00:00", 400, {"code", "codeMeaning", "errorMessage"}},
        ChildAgeCase{"ScriptedError",
                     FakeWebAnswer::WithStatus(5),
                     "11/14/2013 22:13:20",
                     200,
                     {"code", "codeMeaning", "errorMessage"}},
        ChildAgeCase{
            "OnlyCodeMeaning", FakeWebAnswer::WithStatus(1, true), "11/14/2013 22:13:20", 200, {"codeMeaning"}},
        ChildAgeCase{"Status429", FakeWebAnswer::WithHttpStatus(429), "11/14/2013 22:13:20", 429, {}},
        ChildAgeCase{"Unparsable", FakeWebAnswer::WithFault(Fault::Unparsable), "11/14/2013 22:13:20", 200, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct BasicCase
{
    const char* Name;
    std::string Authorization;
    long HttpStatus;
};

class FakeKidSafeBasic : public FakeKidSafeServiceTest, public testing::WithParamInterface<BasicCase>
{
};

TEST_P(FakeKidSafeBasic, TheTokenEndpointTakesTheClientOrTheSingleSignOnCredential)
{
    const auto response = PasswordGrant(Kid::kChildUser, Kid::kChildPassword, GetParam().Authorization);
    EXPECT_EQ(response.StatusCode, GetParam().HttpStatus) << response.Body;
    EXPECT_EQ(AccessToken(response).empty(), GetParam().HttpStatus != 200);
}

INSTANTIATE_TEST_SUITE_P(Rows, FakeKidSafeBasic,
                         testing::Values(BasicCase{"Client", kClientBasic, 200},
                                         BasicCase{"SingleSignOn", kSsoBasic, 200},
                                         BasicCase{"WrongSecret", "Basic " + Base64("astrelle-valorgrid:other"), 401},
                                         BasicCase{"Bearer", "Bearer x", 401}, BasicCase{"None", "", 401}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeKidSafeServiceTest, ThePasswordGrantIssuesAnUnsignedTokenWithTheClaims)
{
    const auto response = PasswordGrant(Kid::kChildUser, Kid::kChildPassword);
    const std::string token = AccessToken(response);
    ASSERT_FALSE(token.empty()) << response.Body;
    EXPECT_EQ(nlohmann::json::parse(response.Body)["expires_in"], Kid::kTokenLifetimeSeconds);
    const auto claims = Claims(token);
    EXPECT_EQ(claims["userId"], Kid::kChildUserId);
    EXPECT_EQ(claims["isMinor"], true);
    EXPECT_EQ(claims["parentVerified"], true);
    EXPECT_EQ(claims["appPermissions"], nlohmann::json::array({"location"}));
    EXPECT_EQ(claims["exp"], kNowSeconds + Kid::kTokenLifetimeSeconds);
    EXPECT_EQ(m_accounts->CheckWebToken("super_awesome", token).State, FakeWebTokenState::Valid);
    EXPECT_NE(AccessToken(PasswordGrant(Kid::kChildUser, Kid::kChildPassword)), token) << "each token is new";

    const auto unverified =
        Claims(AccessToken(PasswordGrant(Kid::kUnverifiedChildUser, Kid::kUnverifiedChildPassword)));
    EXPECT_EQ(unverified["parentVerified"], false);
    const auto adult = Claims(AccessToken(PasswordGrant(Kid::kAdultUser, Kid::kAdultPassword)));
    EXPECT_EQ(adult["isMinor"], false);
    const auto inactive = Claims(AccessToken(PasswordGrant(Kid::kInactiveChildUser, Kid::kInactiveChildPassword)));
    EXPECT_EQ(inactive["appPermissions"], nlohmann::json::array()) << "no permissions before the app is active";
}

struct GrantCase
{
    const char* Name;
    Engine::WebRequest::Fields Form;
    long HttpStatus;
};

class FakeKidSafeGrant : public FakeKidSafeServiceTest, public testing::WithParamInterface<GrantCase>
{
};

TEST_P(FakeKidSafeGrant, RefusesWhatIsNoValidGrant)
{
    const auto response = PostForm(FakeWebServer::kKidSafeTokenPath, GetParam().Form, kClientBasic);
    EXPECT_EQ(response.StatusCode, GetParam().HttpStatus) << response.Body;
    EXPECT_TRUE(AccessToken(response).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeKidSafeGrant,
    testing::Values(
        GrantCase{
            "WrongPassword",
            {{"client_id", kClientId}, {"grant_type", "password"}, {"username", "fixture-kid"}, {"password", "x"}},
            401},
        GrantCase{"UnknownUser",
                  {{"client_id", kClientId}, {"grant_type", "password"}, {"username", "nobody"}, {"password", "x"}},
                  401},
        GrantCase{"EmptyPassword",
                  {{"client_id", kClientId}, {"grant_type", "password"}, {"username", "fixture-kid"}, {"password", ""}},
                  400},
        GrantCase{"OtherClient",
                  {{"client_id", "other"},
                   {"grant_type", "password"},
                   {"username", "fixture-kid"},
                   {"password", "fixture-kid-password"}},
                  400},
        GrantCase{
            "UnknownCode",
            {{"client_id", kClientId}, {"grant_type", "authorization_code"}, {"code", "c"}, {"redirect_uri", "r"}},
            400},
        GrantCase{"RefreshGrant", {{"client_id", kClientId}, {"grant_type", "refresh_token"}}, 400}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeKidSafeServiceTest, AnInactiveAccountIsRefusedUntilActivatedThenTradesItsCode)
{
    const std::string token =
        AccessToken(PasswordGrant(Kid::kInactiveChildUser, Kid::kInactiveChildPassword, kSsoBasic));
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Authorise(token).StatusCode, 403);
    EXPECT_EQ(Activate(Kid::kInactiveChildUserId, token).StatusCode, 201);
    EXPECT_EQ(Activate(Kid::kInactiveChildUserId, token).StatusCode, 409);

    const auto authorised = Authorise(token);
    ASSERT_EQ(authorised.StatusCode, 200) << authorised.Body;
    const auto answer = nlohmann::json::parse(authorised.Body);
    EXPECT_EQ(answer["redirectUri"], "https://web.test/app");
    const std::string code = answer["code"].get<std::string>();
    EXPECT_EQ(CodeGrant(code, "https://other.test/app").StatusCode, 400) << "the code is bound to its address";
    const auto traded = CodeGrant(code);
    EXPECT_EQ(Claims(AccessToken(traded))["appPermissions"], nlohmann::json::array({"location"}));
    EXPECT_EQ(CodeGrant(code).StatusCode, 400) << "a code is used once";

    const auto lines = m_web->TakeRequestLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "fake web: POST /v1/users/1004/apps -> 201"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "fake web: POST /v1/users/1004/apps -> 409"), lines.end());
}

struct ActivationCase
{
    const char* Name;
    std::int64_t PathUserId;
    std::string Body;
    long HttpStatus;
};

class FakeKidSafeActivation : public FakeKidSafeServiceTest, public testing::WithParamInterface<ActivationCase>
{
};

TEST_P(FakeKidSafeActivation, RefusesAnotherUserOrABadBody)
{
    const std::string token = AccessToken(PasswordGrant(Kid::kInactiveChildUser, Kid::kInactiveChildPassword));
    EXPECT_EQ(Activate(GetParam().PathUserId, token, GetParam().Body).StatusCode, GetParam().HttpStatus);
    EXPECT_EQ(Authorise(token).StatusCode, 403) << "nothing was activated";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeKidSafeActivation,
    testing::Values(ActivationCase{"AnotherUser", Kid::kChildUserId, R"({"appName":"astrelle-valorgrid"})", 403},
                    ActivationCase{"AnotherApp", Kid::kInactiveChildUserId, R"({"appName":"other-app"})", 400},
                    ActivationCase{"NotJson", Kid::kInactiveChildUserId, "appName=astrelle-valorgrid", 400},
                    ActivationCase{"PermissionsNotAList", Kid::kInactiveChildUserId,
                                   R"({"appName":"astrelle-valorgrid","permissions":"location"})", 400}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeKidSafeServiceTest, TokensExpireByTheStoresClockAndUnknownOnesAreRefused)
{
    const std::string token = AccessToken(PasswordGrant(Kid::kChildUser, Kid::kChildPassword));
    EXPECT_EQ(Authorise(token).StatusCode, 200);
    m_clock->Advance(static_cast<double>(Kid::kTokenLifetimeSeconds));
    EXPECT_EQ(m_accounts->CheckWebToken("super_awesome", token).State, FakeWebTokenState::Expired);
    EXPECT_EQ(Authorise(token).StatusCode, 401);
    EXPECT_EQ(Authorise(Engine::FixtureTokens::MakeUnsignedJwt(R"({"userId":1001})")).StatusCode, 401)
        << "a token the fake did not issue";
}

TEST_F(FakeKidSafeServiceTest, AScriptedTokenWithoutPermissionsAndEmptyAnswersAreTheScriptsOnly)
{
    m_web->Script(FakeWebServer::kKidSafeTokenPath,
                  {FakeWebAnswer::WithStatus(Kid::kTokenWithoutAppPermissions), FakeWebAnswer::WithStatus(1, true)});
    EXPECT_EQ(Claims(AccessToken(PasswordGrant(Kid::kChildUser, Kid::kChildPassword)))["appPermissions"],
              nlohmann::json::array());
    const auto empty = PasswordGrant(Kid::kChildUser, Kid::kChildPassword);
    EXPECT_EQ(empty.StatusCode, 200);
    EXPECT_TRUE(AccessToken(empty).empty());
    EXPECT_EQ(Claims(AccessToken(PasswordGrant(Kid::kChildUser, Kid::kChildPassword)))["appPermissions"],
              nlohmann::json::array({"location"}));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame

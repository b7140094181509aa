#include "plugin/fakegame/web/FakeKidSafeService.h"

#include "core/BuildConstants.h"
#include "engine/Base64.h"
#include "engine/FixtureTokens.h"
#include "plugin/fakegame/FakeProviderIds.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using AuthProviderIds = Ruvadi::Plugin::FakeGame::FakeProviderIds;

constexpr std::string_view kUsersPrefix = "/v1/users/";
constexpr std::string_view kAppsSuffix = "/apps";

FakeWebReply Json(int status, const nlohmann::json& body)
{
    return FakeWebReply{status, body.dump()};
}

FakeWebReply OAuthError(int status, std::string_view error)
{
    return Json(status, {{"error", error}});
}

std::string Hex(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes)
    {
        text += kHex[static_cast<unsigned char>(c) >> 4];
        text += kHex[static_cast<unsigned char>(c) & 15];
    }
    return text;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// The digits at [at, at + count) of the text as a number; none when one is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    if (error != std::errc() || end != text.data() + at + count)
        return std::nullopt;
    return value;
}

// A date and time written "MM/dd/yyyy HH:mm:ss"; none for any other text.
std::optional<std::chrono::year_month_day> ReadDob(std::string_view text)
{
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto month = Digits(text, 0, 2);
    const auto day = Digits(text, 3, 2);
    const auto year = Digits(text, 6, 4);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

int YearsBetween(std::chrono::year_month_day from, std::chrono::year_month_day to)
{
    int years = static_cast<int>(to.year()) - static_cast<int>(from.year());
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return std::max(years, 0);
}

// The user id of "/v1/users/{id}/apps"; none when the segment is not a whole number.
std::optional<std::int64_t> PathUserId(std::string_view path)
{
    if (!path.starts_with(kUsersPrefix) || !path.ends_with(kAppsSuffix) ||
        path.size() <= kUsersPrefix.size() + kAppsSuffix.size())
        return std::nullopt;
    const std::string_view id =
        path.substr(kUsersPrefix.size(), path.size() - kUsersPrefix.size() - kAppsSuffix.size());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (error != std::errc() || end != id.data() + id.size())
        return std::nullopt;
    return value;
}

} // namespace

FakeKidSafeService::FakeKidSafeService(std::shared_ptr<FakeAccountStore> accounts)
    : FakeKidSafeService(std::move(accounts), Client{std::string(Core::BuildConstants::CorvaneKidsClientId),
                                                     std::string(Core::BuildConstants::CorvaneKidsApiKey()),
                                                     std::string(Core::BuildConstants::SsoAuthKey())})
{
}

FakeKidSafeService::FakeKidSafeService(std::shared_ptr<FakeAccountStore> accounts, Client client)
    : m_accounts(std::move(accounts)), m_client(std::move(client)),
      m_kids{{kChildUser, kChildPassword, kChildUserId, true, true, {"location"}, true},
             {kUnverifiedChildUser, kUnverifiedChildPassword, 1002, true, false, {}, true},
             {kAdultUser, kAdultPassword, 1003, false, true, {}, true},
             {kInactiveChildUser, kInactiveChildPassword, kInactiveChildUserId, true, true, {"location"}, false}}
{
}

void FakeKidSafeService::SetClient(Client client)
{
    std::lock_guard lock(m_mutex);
    m_client = std::move(client);
}

std::optional<std::string> FakeKidSafeService::LastDob() const
{
    std::lock_guard lock(m_mutex);
    return m_lastDob;
}

std::vector<std::string> FakeKidSafeService::IssuedSecrets() const
{
    std::lock_guard lock(m_mutex);
    return m_issued;
}

FakeWebReply FakeKidSafeService::AnswerChildAge(const httplib::Request& request, const FakeWebAnswer& script)
{
    const std::string dob = request.get_param_value("dob");
    {
        std::lock_guard lock(m_mutex);
        m_lastDob = dob;
    }
    if (script.Status != 1)
        return Json(200, {{"code", std::to_string(script.Status)},
                          {"codeMeaning", "scripted"},
                          {"errorMessage", "a scripted error of the child-age query"}});
    if (script.EmptyValue)
        return Json(200, {{"codeMeaning", "scripted"}});
    const auto birth = ReadDob(dob);
    if (!birth)
        return Json(400, {{"code", "400"},
                          {"codeMeaning", "validation"},
                          {"errorMessage", "dob must be a date and time written MM/dd/yyyy HH:mm:ss"}});
    const std::chrono::sys_days today = std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds(std::chrono::seconds(m_accounts->NowUnixSeconds())));
    const int age = YearsBetween(*birth, std::chrono::year_month_day(today));
    return Json(
        200,
        {{"country", kCountry}, {"consentAgeForCountry", kConsentAge}, {"age", age}, {"isMinor", age < kConsentAge}});
}

FakeKidSafeService::BasicCredential FakeKidSafeService::CheckBasic(const httplib::Request& request) const
{
    const std::string header = request.get_header_value("Authorization");
    if (!std::string_view(header).starts_with("Basic"))
        return BasicCredential::None;
    const std::string_view value = Trimmed(std::string_view(header).substr(5));
    if (value == Trimmed(m_client.SsoAuthKey))
        return BasicCredential::SingleSignOn;
    if (value == Engine::Base64Encode(m_client.Id + ":" + m_client.Secret))
        return BasicCredential::Client;
    return BasicCredential::None;
}

FakeKidSafeService::KidAccount* FakeKidSafeService::AccountById(std::int64_t userId)
{
    const auto found =
        std::find_if(m_kids.begin(), m_kids.end(), [userId](const KidAccount& kid) { return kid.UserId == userId; });
    return found == m_kids.end() ? nullptr : &*found;
}

FakeKidSafeService::KidAccount* FakeKidSafeService::BearerAccount(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    if (!std::string_view(header).starts_with("Bearer "))
        return nullptr;
    const auto check = m_accounts->CheckWebToken(AuthProviderIds::SuperAwesome, Trimmed(header.substr(7)));
    std::int64_t userId = 0;
    if (check.State != FakeWebTokenState::Valid ||
        std::from_chars(check.Subject.data(), check.Subject.data() + check.Subject.size(), userId).ec != std::errc())
        return nullptr;
    return AccountById(userId);
}

FakeWebReply FakeKidSafeService::IssueToken(const KidAccount& account, bool withoutAppPermissions, bool emptyValue)
{
    nlohmann::json answer = {{"token_type", "bearer"}, {"expires_in", kTokenLifetimeSeconds}};
    if (emptyValue)
        return Json(200, answer);
    const std::int64_t now = m_accounts->NowUnixSeconds();
    const bool granted = account.ActiveForApp && !withoutAppPermissions;
    const nlohmann::ordered_json claims = {
        {"userId", account.UserId},
        {"isMinor", account.IsMinor},
        {"parentVerified", account.ParentVerified},
        {"appPermissions", granted ? account.GrantedPermissions : std::vector<std::string>{}},
        {"iat", now},
        {"exp", now + kTokenLifetimeSeconds},
        // Each token differs from the last, also within one second.
        {"jti", ++m_serial},
    };
    std::string token = Engine::FixtureTokens::MakeUnsignedJwt(claims.dump());
    m_accounts->IssueWebToken(AuthProviderIds::SuperAwesome, std::to_string(account.UserId), token,
                              now + kTokenLifetimeSeconds);
    m_issued.push_back(token);
    answer["access_token"] = std::move(token);
    return Json(200, answer);
}

FakeWebReply FakeKidSafeService::AnswerToken(const httplib::Request& request, const FakeWebAnswer& script)
{
    std::lock_guard lock(m_mutex);
    const BasicCredential basic = CheckBasic(request);
    if (basic == BasicCredential::None)
        return OAuthError(401, "invalid_client");
    if (request.get_param_value("client_id") != m_client.Id)
        return OAuthError(400, "invalid_request");
    const std::string grant = request.get_param_value("grant_type");
    const bool withoutPermissions = script.Status == kTokenWithoutAppPermissions;
    if (grant == "password")
    {
        const std::string user = request.get_param_value("username");
        const std::string password = request.get_param_value("password");
        if (user.empty() || password.empty())
            return OAuthError(400, "invalid_request");
        const auto kid = std::find_if(m_kids.begin(), m_kids.end(),
                                      [&](const KidAccount& account)
                                      { return account.User == user && account.Password == password; });
        if (kid == m_kids.end())
            return OAuthError(401, "invalid_grant");
        return IssueToken(*kid, withoutPermissions, script.EmptyValue);
    }
    if (grant == "authorization_code")
    {
        // A code is the client's own: the single-sign-on credential does not redeem it.
        if (basic != BasicCredential::Client)
            return OAuthError(401, "invalid_client");
        const auto code = m_codes.find(request.get_param_value("code"));
        if (code == m_codes.end() || code->second.RedirectUri != request.get_param_value("redirect_uri"))
            return OAuthError(400, "invalid_grant");
        const std::int64_t userId = code->second.UserId;
        m_codes.erase(code);
        const KidAccount* kid = AccountById(userId);
        if (kid == nullptr)
            return OAuthError(400, "invalid_grant");
        return IssueToken(*kid, withoutPermissions, script.EmptyValue);
    }
    return OAuthError(400, "unsupported_grant_type");
}

FakeWebReply FakeKidSafeService::AnswerAuthorise(const httplib::Request& request, const FakeWebAnswer& script)
{
    std::lock_guard lock(m_mutex);
    const KidAccount* kid = BearerAccount(request);
    if (kid == nullptr)
        return OAuthError(401, "invalid_token");
    const std::string redirect = request.get_param_value("redirect_uri");
    if (request.get_param_value("response_type") != "code" || request.get_param_value("client_id") != m_client.Id ||
        redirect.empty())
        return OAuthError(400, "invalid_request");
    if (!kid->ActiveForApp)
        return OAuthError(403, "the account is not active for this app");
    nlohmann::json answer = {{"redirectUri", redirect}};
    if (!script.EmptyValue)
    {
        std::string code = Hex(m_accounts->NewSecret());
        m_codes[code] = Code{kid->UserId, redirect};
        m_issued.push_back(code);
        answer["code"] = std::move(code);
    }
    return Json(200, answer);
}

FakeWebReply FakeKidSafeService::AnswerActivate(const httplib::Request& request, const FakeWebAnswer&)
{
    std::lock_guard lock(m_mutex);
    KidAccount* kid = BearerAccount(request);
    if (kid == nullptr)
        return OAuthError(401, "invalid_token");
    const auto userId = PathUserId(request.path);
    if (!userId || *userId != kid->UserId)
        return OAuthError(403, "the token is not this user's");
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("appName") || !body["appName"].is_string() ||
        body["appName"].get_ref<const std::string&>() != m_client.Id ||
        (body.contains("permissions") && !body["permissions"].is_array()))
        return OAuthError(400, "invalid_request");
    if (kid->ActiveForApp)
        return OAuthError(409, "the app is active for this user already");
    kid->ActiveForApp = true;
    return Json(201, {{"userId", kid->UserId}, {"appName", m_client.Id}});
}

} // namespace Ruvadi::Plugin::FakeGame

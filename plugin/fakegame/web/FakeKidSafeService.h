#pragma once
// The kid-safe account service of the fake web side: the child-age query of the age gate, the OAuth token endpoint
// (password and code grants, the client's Basic credential or the single-sign-on credential), the authorisation of
// an account for the app and the account's activation for it. Its access tokens are unsigned JWTs with "userId",
// "isMinor", "parentVerified", "appPermissions" and "exp", kept in the account store (as digests) until they expire
// by the store's clock, so the fake session accepts them. The fixture accounts live in memory: an activation lasts
// for the server's life. Answers run on the server's threads; every call is locked.
//
//     FakeKidSafeService kidSafe(accounts);        // the build's client id, secret and single-sign-on credential
//     const FakeWebReply reply = kidSafe.AnswerToken(request, script);

#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebReply.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib
{
struct Request;
}

namespace Ruvadi::Plugin::FakeGame
{

struct FakeWebAnswer;

class FakeKidSafeService
{
public:
    // The country and age of consent of every child-age answer.
    static constexpr std::string_view kCountry = "NL";
    static constexpr std::int32_t kConsentAge = 16;
    // How long an access token lasts, in seconds of the store's clock.
    static constexpr std::int64_t kTokenLifetimeSeconds = 60 * 60;
    // A scripted status of the token endpoint: the token carries no app permissions, as one of an account that is
    // not active for the app.
    static constexpr std::int32_t kTokenWithoutAppPermissions = 2;

    // The fixture accounts: a child whose parent verified the account and granted "location", active for the app;
    // a child whose parent has not verified it yet; an adult; and a verified child with "location" granted that has
    // not been activated for the app yet.
    static constexpr std::string_view kChildUser = "fixture-kid";
    static constexpr std::string_view kChildPassword = "fixture-kid-password";
    static constexpr std::int64_t kChildUserId = 1001;
    static constexpr std::string_view kUnverifiedChildUser = "fixture-kid-unverified";
    static constexpr std::string_view kUnverifiedChildPassword = "fixture-kid-unverified-password";
    static constexpr std::string_view kAdultUser = "fixture-adult";
    static constexpr std::string_view kAdultPassword = "fixture-adult-password";
    static constexpr std::string_view kInactiveChildUser = "fixture-kid-new";
    static constexpr std::string_view kInactiveChildPassword = "fixture-kid-new-password";
    static constexpr std::int64_t kInactiveChildUserId = 1004;

    // The client the service knows: its id, its secret, and the single-sign-on credential (Base64 text, sent as
    // is after "Basic "). Empty values are accepted as they are.
    struct Client
    {
        std::string Id;
        std::string Secret;
        std::string SsoAuthKey;
    };

    // The build's client (BuildConstants).
    explicit FakeKidSafeService(std::shared_ptr<FakeAccountStore> accounts);
    FakeKidSafeService(std::shared_ptr<FakeAccountStore> accounts, Client client);
    FakeKidSafeService(const FakeKidSafeService&) = delete;
    FakeKidSafeService& operator=(const FakeKidSafeService&) = delete;

    void SetClient(Client client);

    // GET "/v1/countries/child-age": "dob" must arrive decoded as "MM/dd/yyyy HH:mm:ss" (400 otherwise). A
    // scripted status other than 1 answers the error members with that code; 1 without value only "codeMeaning".
    [[nodiscard]] FakeWebReply AnswerChildAge(const httplib::Request& request, const FakeWebAnswer& script);
    // POST "/oauth/token".
    [[nodiscard]] FakeWebReply AnswerToken(const httplib::Request& request, const FakeWebAnswer& script);
    // POST "/oauth/authorise": 200 with the redirect address and a code, or 403 when the account is not active for
    // the app.
    [[nodiscard]] FakeWebReply AnswerAuthorise(const httplib::Request& request, const FakeWebAnswer& script);
    // POST "/v1/users/{id}/apps": 201 when the app is activated now, 409 when it was active already.
    [[nodiscard]] FakeWebReply AnswerActivate(const httplib::Request& request, const FakeWebAnswer& script);

    // The "dob" of the last child-age query, as the service read it (decoded); none before the first.
    [[nodiscard]] std::optional<std::string> LastDob() const;
    // Every access token and authorisation code issued so far, for tests that check no log line shows one.
    [[nodiscard]] std::vector<std::string> IssuedSecrets() const;

private:
    struct KidAccount
    {
        std::string_view User;
        std::string_view Password;
        std::int64_t UserId = 0;
        bool IsMinor = false;
        bool ParentVerified = false;
        std::vector<std::string> GrantedPermissions; // what the parent granted
        bool ActiveForApp = false;
    };
    struct Code
    {
        std::int64_t UserId = 0;
        std::string RedirectUri;
    };

    enum class BasicCredential
    {
        None,
        Client,
        SingleSignOn,
    };
    [[nodiscard]] BasicCredential CheckBasic(const httplib::Request& request) const; // under m_mutex
    // The account of a Bearer token the service issued and that has not expired; none otherwise.
    [[nodiscard]] KidAccount* BearerAccount(const httplib::Request& request); // under m_mutex
    [[nodiscard]] KidAccount* AccountById(std::int64_t userId);               // under m_mutex
    [[nodiscard]] FakeWebReply IssueToken(const KidAccount& account, bool withoutAppPermissions,
                                          bool emptyValue); // under m_mutex

    std::shared_ptr<FakeAccountStore> m_accounts;
    mutable std::mutex m_mutex;
    Client m_client;
    std::vector<KidAccount> m_kids;
    std::map<std::string, Code> m_codes; // unused authorisation codes
    std::optional<std::string> m_lastDob;
    std::vector<std::string> m_issued;
    std::int64_t m_serial = 0;
};

} // namespace Ruvadi::Plugin::FakeGame

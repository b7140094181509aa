#pragma once
// The fake social service behind the platform action 5012: the social proxy's envelope with its routing host and
// ban, and every social action the client sends, answered from the fixture "Social" (the session's player, fourteen
// other accounts, their relations, settings, cross-game records, game invites, feature flags, the inbox, a photo)
// and changed as a server would change it: an accepted invite makes a friend, a removed friend goes, saved settings
// are read back, a nickname is kept, a submitted photo is listed. Each account that logs in (the login server's
// session account at the time of the envelope) has a player world of its own, grown from the fixture on its first
// envelope, so one session's friends, settings and photos never show in another's; the scripts of the next replies,
// the storage host and the clock are the server's, for every session. Each family of actions answers in a file of its
// own (FakeSocialActions.h); the server looks every action up by its code in one table (FakeSocialActionTable). The
// stand-in calls it on the thread that sends the RPC; the state is locked.
//
//     FakeSocialServer social(control, *FakeSocialServer::LoadFixture(dataFolder), world, &login);
//     social.Install();
//     social.UseWebSide("https://127.0.0.1:4443/", web->Photos());   // the photo addresses and their storage
//     social.DenyAccessFrom(3, 1);                                     // the third envelope: ACCESS_DENIED
//
// Envelopes: a request without a host is answered COMPLETED_AND_REASSIGNED with the host "social-1"; one that
// carries "social-1", COMPLETED; one that carries any other host, ASSIGNMENT_ERROR. An action the fake does not
// answer gets ACTION_NOT_FOUND, an inner request that does not parse BAD_REQUEST; all of these without payload.

#include "core/Result.h"
#include "plugin/fakegame/FakePhotoStore.h"
#include "plugin/fakegame/FakeProxyServer.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialClientFeatures.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer;
class FakeSocialActionTable;
class FakeWorld;
struct FakeSocialCommon;
struct FakeSocialState;

class FakeSocialServer
{
public:
    static constexpr std::int32_t kSocialProxyAction = 5012;
    static constexpr const char* kAssignedHost = "social-1";
    static constexpr const char* kFixtureFile = "Social.bin";
    // More ids than this in one friend-details request, or contacts in one upload, are refused as a server would.
    static constexpr std::size_t kMaxFriendsPerQuery = 100;
    static constexpr std::size_t kMaxContactsPerQuery = 500;
    // The longest nickname the fake keeps.
    static constexpr std::size_t kMaxNicknameLength = 20;
    using Proxy = FakeProxyServer<Corvane::Platform::Internal::Protos::ProxyRequestProto,
                                  Corvane::Platform::Internal::Protos::ProxyResponseProto>;
    using EnvelopeStatus = Corvane::Platform::Internal::Protos::ProxyResponseProto::Types::Status;
    using FeatureType = Corvane::Platform::Internal::Protos::SocialClientFeatures::Types::
        CrossGameSocialClientSettingsProto::Types::FeatureType;
    using TutorialType = Corvane::Platform::Internal::Protos::SocialSettings::Types::TutorialType;

    // The serialized fixture (a ruvadi.plugin.fake_game.FakeSocialFixture) of the data folder; fails when it is missing
    // or does not parse.
    [[nodiscard]] static Core::Result<std::string> LoadFixture(const std::string& dataFolder);

    // fixture: the serialized fixture; every session starts empty (no accounts) when it does not parse. Given a
    // world, a session's relations (friends, invites, nicknames) are the ones kept there for its account, and each
    // answer keeps them. login: whose session account an envelope belongs to; null: every envelope is one anonymous
    // session's ("").
    FakeSocialServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, std::string_view fixture,
                     std::shared_ptr<FakeWorld> world = nullptr, FakeLoginServer* login = nullptr);
    ~FakeSocialServer();
    FakeSocialServer(const FakeSocialServer&) = delete;
    FakeSocialServer& operator=(const FakeSocialServer&) = delete;

    void Install() { m_proxy.Install(); }
    // The envelope faults of the next calls (any status, named or a bare number; an empty or unparsable payload; an
    // envelope that does not parse); they come before the host and the ban.
    [[nodiscard]] Proxy& ProxyServer() { return m_proxy; }

    // The fake web side's address ("https://127.0.0.1:{port}/") for the signed upload and the transient photo
    // addresses, and its photo storage. Until it is given, GET_SIGNED_URL answers ERROR_UNKNOWN.
    void UseWebSide(std::string baseUrl, std::shared_ptr<FakePhotoStore> photos);
    // The server's clock, Unix milliseconds (the system clock unless set): photo times and address expiries.
    void SetClock(std::function<std::int64_t()> nowMillis);

    // The next replies of the social action code carry only this result number (Status of a game invite), whatever
    // the request, and change nothing. Replies without a result (the feature flags, the contact-list info, the
    // opt-out) are answered as usual.
    void ScriptResults(std::uint32_t code, std::vector<std::int32_t> results);
    // The contact invitations (SEND_CONTACT_LIST_FRIEND_INVITE_V2 and REFER_CONTACT_LIST_FRIEND_V2) per contact: a
    // contact is an e-mail address or phone number exactly as a request carries it (the friend request's lists, the
    // referral's ContactInfo). The next invitations of the code that name the contact are answered with these result
    // numbers in turn and change nothing; invitations naming other contacts are answered as usual. A result scripted
    // for the whole code (ScriptResults) comes first.
    void ScriptContactResults(std::uint32_t code, std::string contact, std::vector<std::int32_t> results);
    // A rate limit of the code per contact: once `accepted` invitations naming a contact have succeeded, every later
    // one naming it is answered with the result number and changes nothing. A limit of 0 lifts it (the counts stay).
    void LimitContactInvites(std::uint32_t code, std::uint32_t accepted, std::int32_t result);
    // The envelopes numbered first .. first + count - 1 (1-based, counted as Calls counts; count 0: every one from
    // first on) are answered ACCESS_DENIED without payload and change nothing.
    void DenyAccessFrom(std::uint32_t first, std::uint32_t count = 0);
    // The features the feature-flag replies of every session switch off from now on, as the wire numbers them (the
    // fixture switches none off); an empty list switches them all on again. The rest of the flags stays as the fixture
    // has it.
    void ScriptDisabledFeatures(std::vector<FeatureType> features);
    // The introductions every session's player has completed from now on, in place of the fixture's (the friend
    // list's): the player settings' completed tutorials, which a later save replaces as usual. The rest of the settings
    // stays as the fixture has it.
    void ScriptCompletedTutorials(std::vector<TutorialType> completed);

    // Envelopes that reached the service so far (a scripted envelope fault does not), refusals included.
    [[nodiscard]] std::uint32_t Calls() const;
    // The inner request bytes of the last envelope of the code; none before one came.
    [[nodiscard]] std::optional<std::string> LastRequest(std::uint32_t code) const;
    // The current session's player's friends and pending invites, by account id, in the order they came about.
    [[nodiscard]] std::vector<std::string> Friends() const;
    [[nodiscard]] std::vector<std::string> IncomingInvites() const;
    [[nodiscard]] std::vector<std::string> OutgoingInvites() const;
    // The contact uploads of the current session: each page's contact count, in order.
    [[nodiscard]] std::vector<std::size_t> ContactPagesReceived() const;

    // The name of the world's record of an account's relations: "social.relations" for the anonymous session,
    // "social.relations/{account}" for a logged-in one.
    [[nodiscard]] static std::string RelationsRecord(std::string_view account);

    // The reply envelope to a request envelope that parsed.
    [[nodiscard]] Corvane::Platform::Internal::Protos::ProxyResponseProto
    AnswerEnvelope(const Corvane::Platform::Internal::Protos::ProxyRequestProto& request);

private:
    [[nodiscard]] bool Denied(std::uint32_t call) const;
    [[nodiscard]] std::string SessionAccount() const;
    // The session's state, grown from the fixture (and the world's record of its relations) on first use.
    [[nodiscard]] FakeSocialState& Session(const std::string& account) const;

    mutable std::mutex m_mutex;
    std::shared_ptr<FakeSocialCommon> m_common;
    std::string m_fixture; // serialized; each session parses its own copy
    mutable std::map<std::string, std::unique_ptr<FakeSocialState>> m_sessions; // by session account
    std::unique_ptr<const FakeSocialActionTable> m_actions; // every action the service answers, by code
    std::shared_ptr<FakeWorld> m_world;                     // keeps the relations; none: the run's only
    FakeLoginServer* m_login;                               // none: one anonymous session
    std::map<std::uint32_t, std::string> m_lastRequests;
    std::uint32_t m_calls = 0;
    std::uint32_t m_denyFirst = 0;
    std::uint32_t m_denyCount = 0;
    Proxy m_proxy; // last: the stand-in must not call in while the members above are made or gone
};

} // namespace Ruvadi::Plugin::FakeGame

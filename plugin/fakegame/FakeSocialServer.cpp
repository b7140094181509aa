/*
 * Runs the social service: it takes proxy envelopes, checks the ban and the host, and hands the
 * inner action to the table together with the state of the logged-in account. A session's state is
 * built from the fixture on first use, then overlaid with the scripts in the shared
 * FakeSocialCommon and the relations kept in the world. After each completed action the relations
 * are written back to the world. Public methods that touch shared state take m_mutex; the private
 * helpers rely on their caller holding it.
 */
#include "plugin/fakegame/FakeSocialServer.h"

#include "engine/FileStore.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "plugin/fakegame/FakeSocialState.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/fakegame/FakeWorld.msg.h"
#include "protocol/fakegame/SocialFixture.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;

// The server record of the anonymous session's relations in the world, a FakeWorldSocialRelations; a logged-in
// session's carries its account after a '/'.
constexpr std::string_view kRelationsRecord = "social.relations";

// Gathers the part of a session that outlives it in the world. Session() reads the same five
// fields back, so a field added here must be restored there too. Settings, photos and game invites
// are not part of it.
FakeWorldSocialRelations RelationsOf(const FakeSocialState& state)
{
    FakeWorldSocialRelations relations;
    relations.Friends = state.Friends;
    relations.Incoming = state.Incoming;
    relations.Outgoing = state.Outgoing;
    for (const auto& [account, nickname] : state.Nicknames)
        relations.Nicknames.Set(account, nickname);
    for (const auto& [account, since] : state.FriendsSinceMs)
        relations.FriendsSinceMs.Set(account, since);
    return relations;
}

// Every family of actions the service answers.
std::unique_ptr<const FakeSocialActionTable> AllActions()
{
    // One table serves every session, because the handlers are given the state on each call and
    // the table is const once built.
    auto table = std::make_unique<FakeSocialActionTable>();
    AddFriendInviteActions(*table);
    AddFriendListActions(*table);
    AddFacebookActions(*table);
    AddSettingsActions(*table);
    AddNotificationActions(*table);
    AddPhotoActions(*table);
    AddProfileActions(*table);
    AddGameInviteActions(*table);
    AddContactActions(*table);
    return table;
}

} // namespace

// Parses the fixture only to check it and returns the raw bytes, because each session later parses
// a copy of its own. A failed read is reported as NotFound with the reader's message, and bytes
// that do not parse as Corrupt.
Core::Result<std::string> FakeSocialServer::LoadFixture(const std::string& dataFolder)
{
    auto read = Engine::FileStore::ReadContent(dataFolder + "/" + kFixtureFile, Engine::FileStore::kMaxFileBytes);
    if (!read.Result.Ok())
        return Core::Result<std::string>::Fail(Core::ErrorCode::NotFound, read.Result.Message);
    if (!FakeSocialFixture::ParseFrom(read.Bytes))
        return Core::Result<std::string>::Fail(Core::ErrorCode::Corrupt,
                                               "Social.bin is not the fake social service's fixture");
    return std::move(read.Bytes);
}

// The fixture is copied, so the caller's buffer may go once this returns. The login server is held
// by plain pointer and must outlive this object. The proxy's callback captures this, which ties it
// to the object's address.
FakeSocialServer::FakeSocialServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                                   std::string_view fixture, std::shared_ptr<FakeWorld> world, FakeLoginServer* login)
    : m_common(std::make_shared<FakeSocialCommon>()), m_fixture(fixture), m_actions(AllActions()),
      m_world(std::move(world)), m_login(login),
      m_proxy(control, kSocialProxyAction, EnvelopeStatus::COMPLETED, EnvelopeStatus::BAD_REQUEST,
              Proxy::EnvelopeAnswer([this](const Corvane::Platform::Internal::Protos::ProxyRequestProto& request)
                                    { return AnswerEnvelope(request); }))
{
}

// The account "42" gives "social.relations/42", an empty one "social.relations" without the slash.
std::string FakeSocialServer::RelationsRecord(std::string_view account)
{
    std::string name(kRelationsRecord);
    if (!account.empty())
        name.append("/").append(account);
    return name;
}

// Asked anew for each envelope and getter, so a login or logout in between switches the session.
// Without a login server it is always the empty account.
std::string FakeSocialServer::SessionAccount() const
{
    return m_login != nullptr ? m_login->SessionAccount() : std::string();
}

// The caller must hold m_mutex, which is not recursive, so this must not lock it again. The
// returned reference stays valid when other sessions are added, since each state is owned by a
// pointer of its own.
FakeSocialState& FakeSocialServer::Session(const std::string& account) const
{
    auto& slot = m_sessions[account];
    if (slot)
        return *slot;
    // The slot is filled before parsing, so a fixture that does not parse leaves an empty session
    // that later calls reuse. That path also returns before the kept relations are read.
    slot = std::make_unique<FakeSocialState>(m_common);
    auto& state = *slot;
    auto parsed = FakeSocialFixture::ParseFrom(m_fixture);
    if (!parsed)
        return state;
    state.Player = std::move(*parsed->Player);
    state.Others = std::move(parsed->Others);
    state.Friends = std::move(parsed->Friends);
    state.Incoming = std::move(parsed->IncomingInvites);
    state.Outgoing = std::move(parsed->OutgoingInvites);
    state.PlayerSettings = *parsed->PlayerSettings;
    // Scripts given before this session existed are applied here; the script methods themselves
    // only reach sessions that are already there.
    if (m_common->CompletedTutorials)
        state.PlayerSettings.CompletedTutorials = *m_common->CompletedTutorials;
    state.AccountSettings = *parsed->AccountSettings;
    state.GameInvites = std::move(parsed->GameInvites);
    state.FeatureFlags = *parsed->FeatureFlags;
    if (m_common->DisabledFeatures)
        state.FeatureFlags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().DisabledFeatures =
            *m_common->DisabledFeatures;
    state.Inbox = *parsed->Inbox;
    for (auto& photo : parsed->Photos)
    {
        // Must come before the next statement, which moves the image bytes out of the parsed
        // photo. The Has test keeps a photo already in the store from being replaced.
        if (m_common->PhotoStore != nullptr && !photo.Png.empty() && !m_common->PhotoStore->Has(photo.PhotoId))
            m_common->PhotoStore->Put(photo.PhotoId, photo.Png);
        state.Photos[photo.PhotoId] = FakeSocialState::Photo{photo.Submitted, photo.CreatedMs, std::move(photo.Png)};
    }
    // The relations as the account left them in a kept world, over the fixture's.
    const auto kept = m_world ? m_world->ServerRecord(RelationsRecord(account)) : std::nullopt;
    // With no world or no record for this account, the fixture's relations stand.
    if (!kept)
        return state;
    // A record that does not parse is passed over and the fixture's relations stay. One that does
    // replaces them whole: the maps are cleared first, so a nickname missing from the record does
    // not linger.
    if (auto relations = FakeWorldSocialRelations::ParseFrom(*kept))
    {
        state.Friends = std::move(relations->Friends);
        state.Incoming = std::move(relations->Incoming);
        state.Outgoing = std::move(relations->Outgoing);
        state.Nicknames.clear();
        for (const auto& entry : relations->Nicknames)
            state.Nicknames[entry.Key] = entry.Value;
        state.FriendsSinceMs.clear();
        for (const auto& entry : relations->FriendsSinceMs)
            state.FriendsSinceMs[entry.Key] = entry.Value;
    }
    return state;
}

// Defined here because the header only declares the state and table types, and the unique_ptr
// members need them complete to delete them.
FakeSocialServer::~FakeSocialServer() = default;

void FakeSocialServer::UseWebSide(std::string baseUrl, std::shared_ptr<FakePhotoStore> photos)
{
    std::lock_guard lock(m_mutex);
    auto& common = *m_common;
    common.WebBase = std::move(baseUrl);
    // Ensures the trailing slash, so that paths can be appended directly. An empty address stays
    // empty, since GET_SIGNED_URL takes that to mean there is no web side.
    if (!common.WebBase.empty() && common.WebBase.back() != '/')
        common.WebBase += '/';
    common.PhotoStore = std::move(photos);
    if (common.PhotoStore == nullptr)
        return;
    // The storage host checks the addresses' expiry on the clock they are counted in.
    common.PhotoStore->SetClock(common.Now);
    // The fixture's photos are on the storage host from the start, whichever session lists them.
    if (auto parsed = FakeSocialFixture::ParseFrom(m_fixture))
        for (auto& photo : parsed->Photos)
            if (!photo.Png.empty() && !common.PhotoStore->Has(photo.PhotoId))
                common.PhotoStore->Put(photo.PhotoId, std::move(photo.Png));
}

// Hands the clock on to a store that is already there, while UseWebSide does so for one that comes
// later, so the two may be called in either order.
void FakeSocialServer::SetClock(std::function<std::int64_t()> nowMillis)
{
    std::lock_guard lock(m_mutex);
    m_common->Now = std::move(nowMillis);
    if (m_common->PhotoStore != nullptr)
        m_common->PhotoStore->SetClock(m_common->Now);
}

// Adds to the end of the code's queue: scripting 2 and then 3 in two calls leaves 2, 3.
void FakeSocialServer::ScriptResults(std::uint32_t code, std::vector<std::int32_t> results)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_common->Results[code];
    script.insert(script.end(), results.begin(), results.end());
}

void FakeSocialServer::ScriptContactResults(std::uint32_t code, std::string contact, std::vector<std::int32_t> results)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_common->ContactInvites[code].Scripted[std::move(contact)];
    script.insert(script.end(), results.begin(), results.end());
}

// Sets only the limit and its result. Results scripted for single contacts under the same code
// stay queued.
void FakeSocialServer::LimitContactInvites(std::uint32_t code, std::uint32_t accepted, std::int32_t result)
{
    std::lock_guard lock(m_mutex);
    auto& rules = m_common->ContactInvites[code];
    rules.Limit = accepted;
    rules.LimitResult = result;
}

void FakeSocialServer::DenyAccessFrom(std::uint32_t first, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    m_denyFirst = first;
    m_denyCount = count;
}

// The list is kept for sessions still to come and also written into those that exist. Doing only
// one of the two would leave some sessions with the old flags.
void FakeSocialServer::ScriptDisabledFeatures(std::vector<FeatureType> features)
{
    std::lock_guard lock(m_mutex);
    m_common->DisabledFeatures = std::move(features);
    for (auto& [account, session] : m_sessions)
        session->FeatureFlags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().DisabledFeatures =
            *m_common->DisabledFeatures;
}

void FakeSocialServer::ScriptCompletedTutorials(std::vector<TutorialType> completed)
{
    std::lock_guard lock(m_mutex);
    m_common->CompletedTutorials = std::move(completed);
    for (auto& [account, session] : m_sessions)
        session->PlayerSettings.CompletedTutorials = *m_common->CompletedTutorials;
}

std::uint32_t FakeSocialServer::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// Returns a copy made under the lock, so a later envelope cannot change it in the caller's hands.
std::optional<std::string> FakeSocialServer::LastRequest(std::uint32_t code) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_lastRequests.find(code);
    if (found == m_lastRequests.end())
        return std::nullopt;
    return found->second;
}

// Builds the session if the account has sent no envelope yet, so the fixture's or the kept friends
// are there from the start.
std::vector<std::string> FakeSocialServer::Friends() const
{
    std::lock_guard lock(m_mutex);
    return Session(SessionAccount()).Friends;
}

std::vector<std::size_t> FakeSocialServer::ContactPagesReceived() const
{
    std::lock_guard lock(m_mutex);
    return Session(SessionAccount()).ContactPages;
}

std::vector<std::string> FakeSocialServer::IncomingInvites() const
{
    std::lock_guard lock(m_mutex);
    return Session(SessionAccount()).Incoming;
}

std::vector<std::string> FakeSocialServer::OutgoingInvites() const
{
    std::lock_guard lock(m_mutex);
    return Session(SessionAccount()).Outgoing;
}

// A first of 0 means no ban, as calls are numbered from 1. Subtracting avoids the overflow that
// first + count could run into. With first 3 and count 1, call 3 gives 0 < 1 and is denied, call 4
// gives 1 < 1 and is not.
bool FakeSocialServer::Denied(std::uint32_t call) const
{
    if (m_denyFirst == 0 || call < m_denyFirst)
        return false;
    return m_denyCount == 0 || call - m_denyFirst < m_denyCount;
}

Corvane::Platform::Internal::Protos::ProxyResponseProto
FakeSocialServer::AnswerEnvelope(const Corvane::Platform::Internal::Protos::ProxyRequestProto& request)
{
    std::lock_guard lock(m_mutex);
    P::ProxyResponseProto reply;
    // Counted and recorded before any check, so denied and misrouted envelopes also show in Calls
    // and LastRequest.
    const std::uint32_t call = ++m_calls;
    m_lastRequests[request.Action] = request.Payload;
    // A banned player is refused whatever host the request names.
    if (Denied(call))
    {
        reply.Status = EnvelopeStatus::ACCESS_DENIED;
        return reply;
    }
    if (!request.Host.empty() && request.Host != kAssignedHost)
    {
        reply.Status = EnvelopeStatus::ASSIGNMENT_ERROR;
        return reply;
    }
    // Read once and used for both the state and the record name below, so the relations are saved
    // under the account they belong to.
    const std::string account = SessionAccount();
    auto& state = Session(account);
    auto inner = m_actions->Answer(state, request.Action, request.Payload);
    if (inner.Status != EnvelopeStatus::COMPLETED)
    {
        reply.Status = inner.Status;
        return reply;
    }
    // The action has already run at this point, with or without a host. The client gets its
    // payload along with the host to use next, and sending the request again would carry it out
    // twice.
    if (request.Host.empty())
    {
        reply.Status = EnvelopeStatus::COMPLETED_AND_REASSIGNED;
        reply.AssignedHost = kAssignedHost;
    }
    else
        reply.Status = EnvelopeStatus::COMPLETED;
    reply.Payload = std::move(inner.Payload);
    // The world keeps the relations the answer left (a record as it was is not written again).
    if (m_world)
        m_world->PutServerRecord(RelationsRecord(account), RelationsOf(state).ToByteArray());
    return reply;
}

} // namespace Ruvadi::Plugin::FakeGame

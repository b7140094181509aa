#include "plugin/fakegame/FakeSocialServer.h"

#include "engine/FileStore.h"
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

// The server record of the player's relations in the world, a FakeWorldSocialRelations.
constexpr std::string_view kRelationsRecord = "social.relations";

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

FakeSocialServer::FakeSocialServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                                   std::string_view fixture, std::shared_ptr<FakeWorld> world)
    : m_state(std::make_unique<FakeSocialState>()), m_actions(AllActions()), m_world(std::move(world)),
      m_proxy(control, kSocialProxyAction, EnvelopeStatus::COMPLETED, EnvelopeStatus::BAD_REQUEST,
              Proxy::EnvelopeAnswer([this](const Corvane::Platform::Internal::Protos::ProxyRequestProto& request)
                                    { return AnswerEnvelope(request); }))
{
    auto parsed = FakeSocialFixture::ParseFrom(fixture);
    if (!parsed)
        return;
    auto& state = *m_state;
    state.Player = std::move(*parsed->Player);
    state.Others = std::move(parsed->Others);
    state.Friends = std::move(parsed->Friends);
    state.Incoming = std::move(parsed->IncomingInvites);
    state.Outgoing = std::move(parsed->OutgoingInvites);
    state.PlayerSettings = *parsed->PlayerSettings;
    state.AccountSettings = *parsed->AccountSettings;
    state.GameInvites = std::move(parsed->GameInvites);
    state.FeatureFlags = *parsed->FeatureFlags;
    state.Inbox = *parsed->Inbox;
    for (auto& photo : parsed->Photos)
        state.Photos[photo.PhotoId] = FakeSocialState::Photo{photo.Submitted, photo.CreatedMs, std::move(photo.Png)};
    // The relations as the player left them in a kept world, over the fixture's.
    const auto kept = m_world ? m_world->ServerRecord(kRelationsRecord) : std::nullopt;
    if (!kept)
        return;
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
}

FakeSocialServer::~FakeSocialServer() = default;

void FakeSocialServer::UseWebSide(std::string baseUrl, std::shared_ptr<FakePhotoStore> photos)
{
    std::lock_guard lock(m_mutex);
    auto& state = *m_state;
    state.WebBase = std::move(baseUrl);
    if (!state.WebBase.empty() && state.WebBase.back() != '/')
        state.WebBase += '/';
    state.PhotoStore = std::move(photos);
    if (state.PhotoStore == nullptr)
        return;
    for (const auto& [id, photo] : state.Photos)
        if (!photo.FixturePng.empty() && !state.PhotoStore->Has(id))
            state.PhotoStore->Put(id, photo.FixturePng);
}

void FakeSocialServer::SetClock(std::function<std::int64_t()> nowMillis)
{
    std::lock_guard lock(m_mutex);
    m_state->Now = std::move(nowMillis);
}

void FakeSocialServer::ScriptResults(std::uint32_t code, std::vector<std::int32_t> results)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_state->Results[code];
    script.insert(script.end(), results.begin(), results.end());
}

void FakeSocialServer::ScriptContactResults(std::uint32_t code, std::string contact, std::vector<std::int32_t> results)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_state->ContactInvites[code].Scripted[std::move(contact)];
    script.insert(script.end(), results.begin(), results.end());
}

void FakeSocialServer::LimitContactInvites(std::uint32_t code, std::uint32_t accepted, std::int32_t result)
{
    std::lock_guard lock(m_mutex);
    auto& rules = m_state->ContactInvites[code];
    rules.Limit = accepted;
    rules.LimitResult = result;
}

void FakeSocialServer::DenyAccessFrom(std::uint32_t first, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    m_denyFirst = first;
    m_denyCount = count;
}

void FakeSocialServer::ScriptDisabledFeatures(std::vector<FeatureType> features)
{
    std::lock_guard lock(m_mutex);
    m_state->FeatureFlags.FeatureFlags.Mutable().CrossGameSocialSettings.Mutable().DisabledFeatures =
        std::move(features);
}

std::uint32_t FakeSocialServer::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::optional<std::string> FakeSocialServer::LastRequest(std::uint32_t code) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_lastRequests.find(code);
    if (found == m_lastRequests.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> FakeSocialServer::Friends() const
{
    std::lock_guard lock(m_mutex);
    return m_state->Friends;
}

std::vector<std::size_t> FakeSocialServer::ContactPagesReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_state->ContactPages;
}

std::vector<std::string> FakeSocialServer::IncomingInvites() const
{
    std::lock_guard lock(m_mutex);
    return m_state->Incoming;
}

std::vector<std::string> FakeSocialServer::OutgoingInvites() const
{
    std::lock_guard lock(m_mutex);
    return m_state->Outgoing;
}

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
    auto inner = m_actions->Answer(*m_state, request.Action, request.Payload);
    if (inner.Status != EnvelopeStatus::COMPLETED)
    {
        reply.Status = inner.Status;
        return reply;
    }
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
        m_world->PutServerRecord(kRelationsRecord, RelationsOf(*m_state).ToByteArray());
    return reply;
}

} // namespace Ruvadi::Plugin::FakeGame

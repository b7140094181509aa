#include "plugin/fakegame/FakeGameServer.h"

#include "core/Format.h"
#include "core/Utf8.h"
#include "engine/FileStore.h"
#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeAllowanceHandlers.h"
#include "plugin/fakegame/FakeAvatarHandlers.h"
#include "plugin/fakegame/FakeCampaignHandlers.h"
#include "plugin/fakegame/FakeChoiceHandlers.h"
#include "plugin/fakegame/FakeCinematicHandlers.h"
#include "plugin/fakegame/FakeCombatHandlers.h"
#include "plugin/fakegame/FakeCraftHandlers.h"
#include "plugin/fakegame/FakeEconomyHandlers.h"
#include "plugin/fakegame/FakeExperienceQueueHandlers.h"
#include "plugin/fakegame/FakeHeroHandlers.h"
#include "plugin/fakegame/FakeHeroicChoiceHandlers.h"
#include "plugin/fakegame/FakeIncidentHandlers.h"
#include "plugin/fakegame/FakeLocalMapHandlers.h"
#include "plugin/fakegame/FakeMessageHandlers.h"
#include "plugin/fakegame/FakeMissionHandlers.h"
#include "plugin/fakegame/FakePlayerSettingsHandlers.h"
#include "plugin/fakegame/FakeRiftRescueHandlers.h"
#include "plugin/fakegame/FakeStoreSlotHandlers.h"
#include "plugin/fakegame/FakeTeamUpHandlers.h"
#include "plugin/fakegame/FakeTutorialHandlers.h"
#include "plugin/fakegame/FakeVaultHandlers.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/FakeWorldFile.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "plugin/fakegame/WireShape.h"
#include "protocol/core/RuvadiClientSettings.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/GameGmtActions.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/GamePlayerActions.msg.h"
#include "protocol/platform/SettingsAction.msg.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
namespace Platform = Corvane::Platform::Internal::Protos;
namespace Native = Corvane::Platform::Mirrin::Native;

using Corvane::Platform::Mirrin::Rpc::RpcStatus;

// The RPC status only says whether the call itself went through. A refusal by the game's rules
// travels inside the reply, under RPC success.
constexpr auto kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr auto kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
constexpr auto kRpcServerError = static_cast<std::int32_t>(RpcStatus::ServerError);
constexpr auto kSasUpdate = static_cast<std::int32_t>(Method::SAS_UPDATE);
constexpr auto kGetOrCreatePlayer = static_cast<std::int32_t>(Method::GET_OR_CREATE_PLAYER);
constexpr auto kSetCodename = static_cast<std::int32_t>(Method::SET_CODENAME);
constexpr auto kDownloadSettings = static_cast<std::int32_t>(Method::DOWNLOAD_SETTINGS);
constexpr auto kDownloadTemplates =
    static_cast<std::int32_t>(Platform::GameGmTemplatesAction::DOWNLOAD_GAME_MASTER_TEMPLATES);
constexpr auto kGetInventory = static_cast<std::int32_t>(Platform::GamePlayerAction::GET_INVENTORY);
constexpr std::size_t kMinCodename = 3;
constexpr std::size_t kMaxCodename = 15;
// The server record of the player in the world, a ClientPlayerProto; absent until the player is made.
constexpr std::string_view kPlayerRecord = "player";

// The fixtures are shipped with the build and only read: links are followed, but a FIFO or device is never opened.
Core::Result<std::string> ReadFile(const std::string& path)
{
    auto read = Engine::FileStore::ReadContent(path, Engine::FileStore::kMaxFileBytes);
    // Whatever made the read fail, the caller gets NotFound; the cause survives only in the
    // message.
    if (!read.Result.Ok())
        return Core::Result<std::string>::Fail(Core::ErrorCode::NotFound, read.Result.Message);
    return std::move(read.Bytes);
}

// The player the fake makes, before it has a code name.
ClientPlayerProto NewPlayer()
{
    ClientPlayerProto player;
    // Id and creation time are constants, so a newly made player differs between runs only by the
    // code name it is given.
    player.PlayerId = FakeGameServer::kFakePlayerId;
    player.CreationTimeMs = 1700000000000;
    return player;
}

// Counts bytes, not characters: 3 to 15 of them, each a letter or digit. "Ab1" passes, "Ab" is too
// short and "a_b" fails on the underscore. The lambda takes unsigned char because isalnum is
// undefined for a negative char.
bool ValidCodename(std::string_view name)
{
    return name.size() >= kMinCodename && name.size() <= kMaxCodename &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

GlobalSettingsProto Settings(const std::string& portraitCdnUrlBase)
{
    GlobalSettingsProto settings;
    // A player's portrait is PortraitCdnUrlBase, the bucket, the player's path and the suffix twice (the client keeps
    // the CDN's own form): the fake web side answers "/portraits/{path}.png" with a picture.
    settings.PortraitCdnUrlBase = portraitCdnUrlBase;
    settings.PortraitBucket = std::string(FakeGameServer::kPortraitBucket);
    settings.PortraitSuffix = std::string(FakeGameServer::kPortraitSuffix);
    settings.AssetsCdnUrlBase = "https://cdn.localhost/assets/";
    settings.KillSwitchSettings.Mutable().SwitchesMap.Set("feature.team_up", false);
    return settings;
}

// A record as it goes out: the data files name the pictures of away missions' places on the placeholder host
// (kDefaultPortraitCdnUrlBase), which nothing serves; once the backend knows its web side, such an address is
// answered on that side's portraits path instead. The world keeps the record as it was.
std::string OnTheWebSide(std::string record, const std::string& portraitCdnUrlBase)
{
    const std::string placeholder =
        std::string(FakeGameServer::kDefaultPortraitCdnUrlBase) + FakeGameServer::kPortraitBucket + "/";
    // Two ways out before the parse: with the default base there is nothing to rewrite, and a
    // record whose bytes do not hold the placeholder cannot have an address that starts with it.
    if (portraitCdnUrlBase == FakeGameServer::kDefaultPortraitCdnUrlBase ||
        record.find(placeholder) == std::string::npos)
        return record;
    auto parsed = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(record);
    if (!parsed || parsed->TypeCase() != Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::AwayMissionStatus)
        return record;
    // A reference into the parsed copy, so the assignment below changes what is serialized at the
    // end. A placeholder found anywhere but at the start of this path leaves the record's bytes as
    // they came in.
    auto& path = parsed->MutableAwayMissionStatus().PoiImagePath;
    if (path.rfind(placeholder, 0) != 0)
        return record;
    // Only the base is exchanged. The bucket and whatever follows the placeholder, such as
    // "a.png", stay the same.
    path = portraitCdnUrlBase + FakeGameServer::kPortraitBucket + "/" + path.substr(placeholder.size());
    return parsed->ToByteArray();
}
} // namespace

std::string FakeGameData::DefaultFolder()
{
    return RUVADI_FAKEGAME_DATA_DIR;
}

Core::Result<FakeGameData> FakeGameData::Load(const std::string& folder)
{
    // Both files are read before either is parsed, so an unreadable Inventory.bin is reported
    // ahead of a corrupt Templates.bin.
    const auto templatesBytes = ReadFile(folder + "/Templates.bin");
    if (!templatesBytes)
        return templatesBytes.Error();
    const auto inventoryBytes = ReadFile(folder + "/Inventory.bin");
    if (!inventoryBytes)
        return inventoryBytes.Error();
    const auto templates = Ruvadi::Protos::Gmt::UploadGameMasterTemplateRequest::ParseFrom(*templatesBytes);
    if (!templates)
        return Core::Result<FakeGameData>::Fail(Core::ErrorCode::Corrupt, "Templates.bin is not a template list");
    const auto inventory = Rpc::DevChangeInventoryItemsRequestProto::ParseFrom(*inventoryBytes);
    if (!inventory)
        return Core::Result<FakeGameData>::Fail(Core::ErrorCode::Corrupt, "Inventory.bin is not a record list");
    FakeGameData data;
    // Each entry is kept serialized, with its id beside it, so that paging, replacing and deleting
    // templates need no parse.
    for (const auto& entry : templates->Template)
        data.Templates.push_back({entry.TemplateId, entry.ToByteArray()});
    for (const auto& item : inventory->Items)
        data.InventoryItems.push_back(item.ToByteArray());
    return data;
}

// Install registers the callback for each method listed here. A handler set for a code that is
// neither in this list nor among the five plain methods is not reached through that registration.
std::span<const Method> FakeGameServer::MutatingMethods()
{
    // Every game method that changes the player's records, and so carries the client's inventory time and answers
    // with a delta.
    static constexpr Method kMethods[] = {
        Method::RESOLVE_LANDING_SCREEN,
        Method::UPDATE_PLAYER_LOCATION,
        Method::WEBSOCKET_POI_CONSTRUCTION,
        Method::FACTION_BASE_ATTACK,
        Method::RESOLVE_INCIDENT,
        Method::START_COMBAT,
        Method::RESOLVE_COMBAT,
        Method::ABILITY_USED_COMBAT,
        Method::CONSUME_MESSAGE,
        Method::DELETE_MESSAGE,
        Method::CONSUME_MESSAGES,
        Method::GET_LOCAL_MAP_OBJECTS,
        Method::POI_BASIC_INTERACTION,
        Method::POI_ENCOUNTER_INTERACTION,
        Method::RESOLVE_CAMPAIGN_MISSION,
        Method::ACTIVATE_CAMPAIGN_MISSION,
        Method::RESOLVE_RIFTRESCUE,
        Method::PLAYER_SHOT,
        Method::COMPLETE_TUTORIAL,
        Method::RESOLVE_PLAYER_EXPERIENCE_QUEUE,
        Method::DISCARD_VAULT_ITEM,
        Method::PURCHASE_VAULT_EXPANSION,
        Method::RESOLVE_AWAY_MISSION,
        Method::START_AWAY_MISSION,
        Method::UPDATE_DAILY_MISSION_SLOTS,
        Method::REFRESH_DAILY_MISSION_SLOTS,
        Method::RESOLVE_DAILY_MISSION,
        Method::START_DAILY_MISSION,
        Method::UPDATE_STORE_SLOTS,
        Method::PURCHASE_STORE_SLOT,
        Method::OPEN_BRIEFCASE,
        Method::COMPLETE_TRAINING_NODE_TIER,
        Method::UPDATE_LOADOUT_ABILITY,
        Method::UPDATE_LOADOUT_EQUIPMENT,
        Method::UPDATE_LOADOUT_CHARACTER,
        Method::CONSUME_ITEMS,
        Method::TRIGGER_BEACON,
        Method::RESET_COMBAT_EQUIPABLE_USES,
        Method::RESET_COMBAT_ABILITY_USES,
        Method::RESET_COMBAT_CHARACTER_USES,
        Method::ADD_QUEST,
        Method::REMOVE_QUEST,
        Method::CLAIM_QUEST_REWARD,
        Method::SWITCH_REALITY,
        Method::RESOLVE_HEROIC_ENCOUNTER,
        Method::REJOIN_TEAM_UP,
        Method::CREATE_TEAM_UP,
        Method::UPDATE_AVATAR,
        Method::SET_ALIAS,
        Method::SET_PRESET_INDEX,
        Method::UPDATE_PRESET,
        Method::CRAFT_BLUEPRINT,
        Method::CONSUME_INBOX_MESSAGE,
        Method::PLAYER_SETTINGS,
        Method::CINE_COMPLETE,
        Method::UPDATE_ALL_ALLOWANCE_TRACKERS,
        Method::UPDATE_ALLOWANCE_TRACKER_BY_ID,
        Method::COLLECT_ALL_ALLOWANCES,
        Method::COLLECT_ALLOWANCE_BY_ID,
        Method::UPDATE_LOCAL_NOTIFICATION,
        Method::DEV_CHANGE_INVENTORY_ITEMS,
        Method::DEV_CHANGE_POI_STATE,
        Method::DEV_UNLOCK_CHARACTER,
        Method::DEV_SET_CHARACTER_LEVEL,
        Method::DEV_SET_ENTITLEMENT_VALUE,
        Method::DEV_UNLOCK_CAMPAIGN,
        Method::DEV_SPIN_BOX,
        Method::DEV_INCREMENT_PLAYER_STATS,
        Method::DEV_COMPLETE_CAMPAIGN,
        Method::DEV_RESET_CAMPAIGN_PROGRESS,
        Method::DEV_FULLY_HEAL_PLAYER,
        Method::DEV_COMPLETE_TRAINING_NODE_TIER,
        Method::DEV_UNLOCK_ALL_ABILITIES,
        Method::DEV_UNLOCK_ALL_AVATAR_COLLECTABLES,
        Method::DEV_SWITCH_REALITY,
    };
    return kMethods;
}

// Without a world of the caller's, the server makes its own from the data's records. That reads
// m_data, not the moved-from parameter, so m_data has to be declared before m_world in the class:
// members are initialized in the order of their declaration.
FakeGameServer::FakeGameServer(const Native::KestroFakeControl& control, FakeGameData data,
                               std::shared_ptr<FakeWorld> world)
    : m_control(control), m_data(std::move(data)),
      m_world(world ? std::move(world) : std::make_shared<FakeWorld>(m_data.InventoryItems))
{
}

FakeGameServer::~FakeGameServer()
{
    // The stand-in must not call into a server that is gone, nor lose the calls of the next one.
    for (const auto code : m_installed)
        m_control.SetRpcHandler(code, nullptr, nullptr);
    // Loops over a copy, because SetUnanswered erases the code from m_unanswered, which would
    // invalidate the iterator of a loop over the set itself.
    for (const auto code : std::set<std::int32_t>(m_unanswered))
        SetUnanswered(code, false);
}

void FakeGameServer::Install()
{
    // The five methods that Answer reads as plain requests; the codes added after them take the
    // mutating envelope.
    std::vector<std::int32_t> codes{kGetOrCreatePlayer, kSetCodename, kDownloadSettings, kDownloadTemplates,
                                    kGetInventory};
    for (const auto method : MutatingMethods())
        codes.push_back(static_cast<std::int32_t>(method));
    for (const auto code : codes)
    {
        m_control.SetRpcHandler(code, &FakeGameServer::Answer, this);
        m_installed.push_back(code);
    }
    // Player location (38) answers success with no change to the records.
    SetMutatingHandler(static_cast<std::int32_t>(Method::UPDATE_PLAYER_LOCATION),
                       [this](std::int32_t, std::string_view request)
                       {
                           MutatingAnswer answer;
                           Rpc::UpdatePlayerLocationResponseProto reply;
                           const auto parsed = Rpc::UpdatePlayerLocationRequestProto::ParseFrom(request);
                           // An unreadable request is answered with ERR and pushes nothing, but it
                           // still counts as a location update below.
                           reply.Success = parsed.HasValue();
                           answer.Status = reply.Success ? StatusCode::SUCCESS : StatusCode::ERR;
                           answer.TypedReply = reply.ToByteArray();
                           int updates = 0;
                           {
                               std::lock_guard lock(m_lock);
                               updates = ++m_locationUpdates;
                           }
                           if (parsed.HasValue())
                               PushTeamMateLocations(*parsed, updates);
                           return answer;
                       });
    m_heroes = FakeHeroHandlers::Install(*this, m_data);
    m_messages = FakeMessageHandlers::Install(*this, m_data);
    m_choices = FakeChoiceHandlers::Install(*this, m_data);
    m_cinematics = FakeCinematicHandlers::Install(*this, m_data);
    m_allowances = FakeAllowanceHandlers::Install(*this, m_data);
    m_playerSettings = FakePlayerSettingsHandlers::Install(*this, m_data);
    m_teamUp = FakeTeamUpHandlers::Install(*this, m_control, m_data);
    m_localMap = FakeLocalMapHandlers::Install(*this, m_data);
    m_combat = FakeCombatHandlers::Install(*this, m_data);
    m_avatars = FakeAvatarHandlers::Install(*this, m_data);
    m_crafts = FakeCraftHandlers::Install(*this, m_data);
    m_tutorials = FakeTutorialHandlers::Install(*this, m_data);
    m_campaigns = FakeCampaignHandlers::Install(*this, m_data);
    m_experienceQueues = FakeExperienceQueueHandlers::Install(*this, m_data);
    // A settled fight of a campaign mission completes its node.
    m_combat->SetCampaignSettle(
        [campaigns = m_campaigns](const Protos::Common::EncounterSource& source, Rpc::SuccessLevel level)
        { return campaigns->SettleEncounter(source, level); });
    m_economy = FakeEconomyHandlers::Install(*this, m_data);
    m_vaultScreens = FakeVaultHandlers::Install(*this, m_data);
    m_storeSlots = FakeStoreSlotHandlers::Install(*this, m_data);
    m_heroicChoices = FakeHeroicChoiceHandlers::Install(*this, m_data);
    m_incidents = FakeIncidentHandlers::Install(*this, m_data);
    // After the choices' handlers, whose consumption it passes on for every item that is not an away mission's.
    m_missions = FakeMissionHandlers::Install(*this, m_data);
    m_riftRescues = FakeRiftRescueHandlers::Install(*this, m_data);
}

void FakeGameServer::AddCallLine(std::string_view method, std::string_view id, std::string_view status)
{
    // The id is the request's, which may be anything the client was asked to send.
    std::string line("fake game: ");
    line.append(method).append(" ").append(Core::Echo(id)).append(" -> ").append(status);
    std::lock_guard lock(m_callLinesLock);
    m_callLines.push_back(std::move(line));
}

std::vector<std::string> FakeGameServer::TakeCallLines()
{
    std::lock_guard lock(m_callLinesLock);
    std::vector<std::string> lines;
    // Swapping under the lock hands out the lines and empties the list in one step: a line added
    // meanwhile is in this result or in the next, never in both and never lost.
    lines.swap(m_callLines);
    return lines;
}

void FakeGameServer::PushTeamMateLocations(const Rpc::UpdatePlayerLocationRequestProto& player, int updateNumber)
{
    // The team-mates walk beside the player, east of each reported position, facing the same way.
    constexpr double kMetresPerDegree = 6378137.0 * 3.14159265358979323846 / 180.0;
    // A degree of longitude shrinks with the cosine of the latitude. One degree is about 111319 m
    // on the equator and about 55660 m at latitude 60, so 10 m east there is about 0.00018
    // degrees. At a pole the cosine is next to 0, and the offset becomes 0 instead of a huge
    // quotient.
    const double cosLat = std::cos(player.LatDegrees * 3.14159265358979323846 / 180.0);
    const double eastDegrees = cosLat > 1e-9 ? kTeamMateEastM / (kMetresPerDegree * cosLat) : 0.0;
    std::vector<MutatingSasUpdate> updates;
    const auto broadcast = [&](const std::string& playerId, double lngDegrees)
    {
        Rpc::TeamMateLocationBroadcastProto message;
        message.PlayerId = playerId;
        // One millisecond later with each update: the third carries 1700000000003, so a later
        // broadcast always has the newer time.
        message.UpdatedTimeMs = 1'700'000'000'000 + updateNumber;
        message.PlayerLocation.Mutable().LatDegrees = player.LatDegrees;
        message.PlayerLocation.Mutable().LonDegrees = lngDegrees;
        message.Heading = player.Heading;
        MutatingSasUpdate update;
        update.Status = StatusCode::SUCCESS;
        update.RpcMethod = Method::TEAM_UP_BROADCAST_LOCATION;
        update.Message = message.ToByteArray();
        updates.push_back(std::move(update));
    };
    // Each team-mate of the player's team-up now, one more step east than the one before.
    const auto mates = m_teamUp != nullptr ? m_teamUp->TeamMateIds() : std::vector<std::string>();
    for (std::size_t i = 0; i < mates.size(); ++i)
        broadcast(mates[i], player.LngDegrees + eastDegrees * static_cast<double>(i + 1));
    // Once, the server's broadcast names the player: the client must not make a team-mate of the player.
    if (updateNumber == kOwnIdBroadcastAt)
        broadcast(kFakePlayerId, player.LngDegrees);
    Push(updates);
}

void FakeGameServer::SetUnanswered(std::int32_t code, bool unanswered)
{
    // More time-outs than the plug-in retries: every attempt of the call is lost.
    constexpr std::int32_t kLostAttempts = 4;
    constexpr std::int32_t kNoStatus = 0;
    {
        std::lock_guard lock(m_lock);
        if (unanswered)
            m_unanswered.insert(code);
        else
            m_unanswered.erase(code);
    }
    // The fault is set for a number of attempts, not for good: after four lost ones the code is
    // answered again although it is still in m_unanswered. A count of 0 withdraws the fault.
    m_control.SetRpcFault(code, kNoStatus, unanswered ? kLostAttempts : 0, 0);
}

void FakeGameServer::SetMutatingHandler(std::int32_t code, MutatingHandler handler)
{
    std::lock_guard lock(m_lock);
    // The last handler set for a code wins. One that wants to pass calls on must fetch the earlier
    // handler with Handler before it is replaced here, which makes the order of the installs
    // matter. A call that has already copied the old handler finishes with it.
    m_handlers[code] = std::move(handler);
}

void FakeGameServer::Push(const std::vector<MutatingSasUpdate>& updates)
{
    // The actions hold raw pointers into these strings, so every payload is in place before the
    // first pointer is taken, and the vector lives until PushActions has returned. Adding a string
    // later could move the others, and a short string's bytes move with it.
    std::vector<std::string> payloads;
    payloads.reserve(updates.size());
    for (const auto& update : updates)
        payloads.push_back(update.ToByteArray());
    std::vector<Native::KestroFakeAction> actions;
    // The second field counts 1, 2, 3 within one push and starts again at 1 in the next.
    for (std::size_t i = 0; i < payloads.size(); ++i)
        actions.push_back({kSasUpdate, static_cast<std::uint64_t>(i + 1),
                           reinterpret_cast<const std::uint8_t*>(payloads[i].data()),
                           static_cast<std::int32_t>(payloads[i].size())});
    m_control.PushActions(actions.data(), static_cast<std::int32_t>(actions.size()));
}

void FakeGameServer::PushRecords(const std::vector<std::string>& items, const std::vector<std::string>& deletedKeys,
                                 MutatingSasUpdate update)
{
    // The status and, below, the inventory delta are set here whatever the caller put in them; the
    // update's other fields go out as given.
    update.Status = StatusCode::SUCCESS;
    {
        FakeWorld::Batch batch(*m_world);
        std::lock_guard lock(m_lock);
        // Against the last time the server sent: the client applies the push on top of what it holds.
        update.InventoryDelta = Delta(m_world->InventoryTime(), items, deletedKeys);
    }
    Push({update});
}

FakeGameData FakeGameServer::Data() const
{
    // Returns a copy made under the lock, so a template batch published later does not change what
    // the caller holds.
    std::lock_guard lock(m_lock);
    return m_data;
}

std::int64_t FakeGameServer::InventoryTime() const
{
    return m_world->InventoryTime();
}

std::string FakeGameServer::Codename() const
{
    std::lock_guard lock(m_lock);
    // Before the player is made this is the name a scripted answer assigned, or empty if there was
    // none.
    const auto player = PlayerLocked();
    return player ? player->Codename : m_unmadeCodename;
}

// The caller holds m_lock. The player lives in the world as bytes and is parsed anew on each call,
// so a change to the result counts only once it is written back with PutServerRecord. A record
// that does not parse is treated as no player, and AnswerPlayer may then write a new one over it.
std::optional<ClientPlayerProto> FakeGameServer::PlayerLocked() const
{
    const auto bytes = m_world->ServerRecord(kPlayerRecord);
    if (!bytes)
        return std::nullopt;
    auto player = ClientPlayerProto::ParseFrom(*bytes);
    return player ? std::optional<ClientPlayerProto>(std::move(*player)) : std::nullopt;
}

std::int32_t FakeGameServer::LocationUpdates() const
{
    std::lock_guard lock(m_lock);
    return m_locationUpdates;
}

std::int32_t FakeGameServer::Answer(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                    Native::KestroFakeWriteFn write, void* writeContext)
{
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            {
                                // The user pointer is the this that Install registered. The batch
                                // is opened around the member Answer, so it ends after the reply
                                // has been built and before the lambda hands the status back.
                                auto& self = *static_cast<FakeGameServer*>(user);
                                // Whatever the answer changed is written once it is given.
                                FakeWorld::Batch batch(*self.m_world);
                                return self.Answer(method, request, reply);
                            });
}

std::int32_t FakeGameServer::RefusedCalls() const
{
    std::lock_guard lock(m_lock);
    return m_refused;
}

std::int32_t FakeGameServer::Refuse()
{
    std::lock_guard lock(m_lock);
    ++m_refused;
    return kRpcActionError;
}

std::int32_t FakeGameServer::Answer(std::int32_t method, std::string_view body, std::string& reply)
{
    // The request type each plain answer reads; every other installed method takes the mutating envelope.
    const Protocol::MessageInfo* plainType = nullptr;
    // This first switch only picks the type to check the body against. A plain method added to the
    // second switch needs its case here too, or its requests are measured against the mutating
    // envelope.
    switch (method)
    {
    case kDownloadSettings:
        plainType = &Platform::DownloadSettingsActionProto::kMessageInfo;
        break;
    case kGetOrCreatePlayer:
        plainType = &Rpc::GetOrCreatePlayerRequestProto::kMessageInfo;
        break;
    case kSetCodename:
        plainType = &Rpc::SetCodenameRequestProto::kMessageInfo;
        break;
    case kDownloadTemplates:
        plainType = &Platform::DownloadGmTemplatesRequestProto::kMessageInfo;
        break;
    case kGetInventory:
        plainType = &Platform::GetInventoryProto::kMessageInfo;
        break;
    default:
        break;
    }
    // Comes before any answer, so a refused call changes nothing but the refusal count: no
    // scripted status is used up, no player is made and no handler runs.
    if (!MatchesShape(plainType != nullptr ? *plainType : MutatingRPCRequest::kMessageInfo, body))
        return Refuse();
    switch (method)
    {
    case kDownloadSettings:
        reply = AnswerSettings(body);
        return kRpcSuccess;
    case kGetOrCreatePlayer:
        reply = AnswerPlayer(body);
        return kRpcSuccess;
    case kSetCodename:
        reply = AnswerCodename(body);
        return kRpcSuccess;
    case kDownloadTemplates:
        reply = AnswerTemplates(body);
        return kRpcSuccess;
    case kGetInventory:
        reply = AnswerInventory();
        return kRpcSuccess;
    // The one branch with a status of its own, because a handler may ask for a failure in
    // transport; the plain answers put their refusals into the reply.
    default:
        return AnswerMutating(method, body, reply);
    }
}

std::string FakeGameServer::AnswerSettings(std::string_view body) const
{
    Platform::DownloadSettingsResponseProto reply;
    const auto request = Platform::DownloadSettingsActionProto::ParseFrom(body);
    if (!request)
    {
        reply.Error = "malformed request";
        return reply.ToByteArray();
    }
    reply.Sha1 = kSettingsSha1;
    // A client that already holds this hash is sent the hash alone. The hash is a constant and
    // does not follow the portrait base, so the base has to be set before the client first
    // downloads its settings.
    if (request->Sha1 != kSettingsSha1)
        reply.Values = Settings(PortraitCdnUrlBase()).ToByteArray();
    return reply.ToByteArray();
}

void FakeGameServer::SetPortraitCdnUrlBase(std::string base)
{
    std::lock_guard lock(m_lock);
    m_portraitCdnUrlBase = std::move(base);
}

std::string FakeGameServer::PortraitCdnUrlBase() const
{
    std::lock_guard lock(m_lock);
    return m_portraitCdnUrlBase;
}

std::string FakeGameServer::AnswerPlayer(std::string_view body)
{
    using Reason = Rpc::GetOrCreatePlayerResponseProto::Types::Reason;
    Rpc::GetOrCreatePlayerResponseProto reply;
    const auto request = Rpc::GetOrCreatePlayerRequestProto::ParseFrom(body);
    // Held from the lookup to the write, so two calls at once cannot both find no player and make
    // one each.
    std::lock_guard lock(m_lock);
    auto player = PlayerLocked();
    if (!request || (!player && !request->CreateIfNeeded))
    {
        reply.Reason = request ? Reason::PLAYER_NOT_FOUND_AND_NOT_REQUESTED : Reason::EXISTING_PLAYER_FAILED;
        return reply.ToByteArray();
    }
    // Has to be taken before the block below fills player in; after it the answer would be false
    // for a new player too.
    reply.WasCreated = !player;
    if (!player)
    {
        player = NewPlayer();
        // Takes over the name a script assigned earlier and clears it, so that from here on the
        // name is kept only in the player's record.
        player->Codename = std::exchange(m_unmadeCodename, {});
        m_world->PutServerRecord(kPlayerRecord, player->ToByteArray());
    }
    reply.Success = true;
    reply.Player = *player;
    return reply.ToByteArray();
}

std::string FakeGameServer::AnswerCodename(std::string_view body)
{
    using Status = Rpc::SetCodenameResponseProto::Types::Status;
    Rpc::SetCodenameResponseProto reply;
    const auto request = Rpc::SetCodenameRequestProto::ParseFrom(body);
    std::lock_guard lock(m_lock);
    auto player = PlayerLocked();
    // Expects m_lock to be held and works on the player looked up above, so the new name goes into
    // the record as it stands now and the other fields are kept.
    const auto assign = [&](const std::string& codename)
    {
        // A script may assign a name before the player is made: the player is then made with it.
        if (!player)
        {
            m_unmadeCodename = codename;
            return;
        }
        player->Codename = codename;
        m_world->PutServerRecord(kPlayerRecord, player->ToByteArray());
    };
    // The script goes ahead of every rule, and each call uses up one entry, even when its request
    // does not parse. With a player made and the script INVALID, ASSIGNED, three calls asking for
    // "Abc" answer INVALID, then ASSIGNED with the name stored, then UNCHANGED by the rules.
    if (!m_codenameScript.empty())
    {
        reply.Status = m_codenameScript.front();
        m_codenameScript.erase(m_codenameScript.begin());
        // A scripted ASSIGNED takes the name without ValidCodename, so "a_b" is stored as well.
        // Asked for again after the script has run out it is INVALID, not UNCHANGED, since
        // validity is tested first.
        if (reply.Status == Status::ASSIGNED && request)
            assign(request->DesiredCodename);
    }
    else if (!player)
        reply.Status = Status::PLAYER_NONEXISTENT;
    else if (!request || !ValidCodename(request->DesiredCodename))
        reply.Status = Status::INVALID;
    else if (request->DesiredCodename == player->Codename)
        reply.Status = Status::UNCHANGED;
    else
    {
        assign(request->DesiredCodename);
        reply.Status = Status::ASSIGNED;
    }
    return reply.ToByteArray();
}

std::string FakeGameServer::AnswerTemplates(std::string_view body) const
{
    using Result = Platform::DownloadGmTemplatesResponseProto::Types::Result;
    Platform::DownloadGmTemplatesResponseProto reply;
    const auto request = Platform::DownloadGmTemplatesRequestProto::ParseFrom(body);
    if (!request)
        return reply.ToByteArray(); // UNSET: the client tells a refused request by the result
    std::lock_guard lock(m_lock);
    reply.ExperimentId = m_experiments;
    // Batch 0 asks for whichever batch is live. A client that names its batch on every page is
    // refused once another is published, so its download cannot mix two batches.
    if (request->BatchId != 0 && request->BatchId != m_templateBatchId)
    {
        reply.Result = Result::BATCH_ID_NOT_LIVE;
        return reply.ToByteArray();
    }
    // Set before the basis is looked at, so that an up-to-date client's empty COMPLETE still names
    // the live batch. The branch for an unknown basis sets it back to 0.
    reply.BatchId = static_cast<std::uint64_t>(m_templateBatchId);
    // What this basis lacks: everything from 0, the last batch's changes from the batch before it.
    const std::vector<FakeGameData::Template>* list = nullptr;
    const std::vector<std::string>* deleted = nullptr;
    // With batch 7 published over 6, basis 0 gets all templates, 7 gets none, 6 gets the changes
    // and deletions of 7, and 5 is an invalid basis.
    if (request->BasisBatchId == 0)
        list = &m_data.Templates;
    else if (request->BasisBatchId == m_templateBatchId)
    {
        reply.Result = Result::COMPLETE;
        return reply.ToByteArray();
    }
    else if (request->BasisBatchId == m_previousTemplateBatchId)
    {
        list = &m_batchChanged;
        deleted = &m_batchDeleted;
    }
    else
    {
        reply.BatchId = 0;
        reply.Result = Result::INVALID_BASIS_BATCH_ID;
        return reply.ToByteArray();
    }
    const auto total = static_cast<std::int32_t>(list->size());
    // An offset equal to the total is allowed. A batch that only deletes has no changed templates,
    // so offset 0 meets total 0 and the reply is an empty COMPLETE page that carries the
    // deletions.
    if (request->PageOffset < 0 || request->PageOffset > total)
    {
        reply.Result = Result::BATCH_ID_NOT_LIVE;
        return reply.ToByteArray();
    }
    const auto end =
        static_cast<std::int32_t>(TemplatePageEnd(*list, static_cast<std::size_t>(request->PageOffset), m_pageSize));
    for (auto i = request->PageOffset; i < end; ++i)
    {
        Platform::ClientGameMasterTemplateProto entry;
        entry.TemplateId = (*list)[static_cast<std::size_t>(i)].TemplateId;
        entry.Data = (*list)[static_cast<std::size_t>(i)].Data;
        reply.Template.push_back(std::move(entry));
    }
    // The offset at which the next page starts, for the client to send back. Five templates at two
    // a page answer 2, 4 and 5: MORE_RESULTS twice, then COMPLETE.
    reply.PageOffset = end;
    reply.Result = end < total ? Result::MORE_RESULTS : Result::COMPLETE;
    // Deletions go out with the last page only, so a paged download receives them once, after all
    // the changed templates.
    if (reply.Result == Result::COMPLETE && deleted != nullptr)
        reply.DeletedTemplate = *deleted;
    return reply.ToByteArray();
}

void FakeGameServer::SetTemplatePageSize(TemplatePageSize size)
{
    std::lock_guard lock(m_lock);
    // May change in the middle of a download: pages are asked for by offset, so the next one
    // starts where the last ended and only its length differs.
    m_pageSize = size;
}

TemplatePageSize FakeGameServer::PageSize() const
{
    std::lock_guard lock(m_lock);
    return m_pageSize;
}

// Returns the index after the page's last template, counting the bytes of id and data but not what
// the reply's encoding adds. With MaxBytes 100 and templates of 60, 50 and 10 bytes, the page from
// 0 ends at 1, since 50 is more than the 40 left, and the page from 1 ends at 3.
std::size_t FakeGameServer::TemplatePageEnd(std::span<const FakeGameData::Template> list, std::size_t offset,
                                            TemplatePageSize size)
{
    // A limit of 0 or less counts as 1; otherwise the page would stay empty and the offset would
    // never move on.
    const auto maxTemplates = static_cast<std::size_t>(std::max(size.MaxTemplates, 1));
    std::size_t end = offset;
    std::size_t bytes = 0;
    while (end < list.size() && end - offset < maxTemplates)
    {
        // The subtraction below is unsigned. When a first template of 150 bytes has overrun a
        // limit of 100, the min makes the room left 0 instead of letting it wrap round to a huge
        // number.
        const auto entryBytes = list[end].TemplateId.size() + list[end].Data.size();
        // The first template of a page always goes, however large: a page that held nothing would never end.
        if (end > offset && entryBytes > size.MaxBytes - std::min(bytes, size.MaxBytes))
            break;
        bytes += entryBytes;
        ++end;
    }
    return end;
}

// Steps with the same TemplatePageEnd as the answers, so it gives the number of replies a full
// download takes. It starts at 1 because an empty list is still answered with one page. Templates
// of 60, 50 and 10 bytes at 100 bytes a page make 2.
std::size_t FakeGameServer::TemplatePageCount(std::span<const FakeGameData::Template> list, TemplatePageSize size)
{
    std::size_t pages = 1;
    for (std::size_t offset = TemplatePageEnd(list, 0, size); offset < list.size();
         offset = TemplatePageEnd(list, offset, size))
        ++pages;
    return pages;
}

void FakeGameServer::PublishTemplateBatch(TemplateBatch batch)
{
    std::lock_guard lock(m_lock);
    // Copied into the full set rather than moved, because the same list is kept below as the
    // changes of this batch. A known id is replaced in its place and a new one goes to the end, so
    // the other templates keep their order.
    for (auto& changed : batch.Changed)
    {
        const auto found =
            std::find_if(m_data.Templates.begin(), m_data.Templates.end(),
                         [&](const FakeGameData::Template& t) { return t.TemplateId == changed.TemplateId; });
        if (found != m_data.Templates.end())
            *found = changed;
        else
            m_data.Templates.push_back(changed);
    }
    // Runs after the changes, so an id named in both lists ends up out of the full set.
    for (const auto& id : batch.Deleted)
        std::erase_if(m_data.Templates, [&](const FakeGameData::Template& t) { return t.TemplateId == id; });
    // Must come before the live id is overwritten. Only one step back is kept: after 6, 7 and 8, a
    // client on 6 gets an invalid basis and has to start from 0.
    m_previousTemplateBatchId = m_templateBatchId;
    m_templateBatchId = batch.BatchId;
    m_batchChanged = std::move(batch.Changed);
    m_batchDeleted = std::move(batch.Deleted);
    m_experiments = std::move(batch.Experiments);
}

void FakeGameServer::FollowTemplatesInWorld(bool earlierWorldExisted)
{
    // Ids and data go in as separate parts and in list order, as input to the digest that stands
    // for this template set in the world's record.
    std::vector<std::string> parts;
    parts.reserve(m_data.Templates.size() * 2);
    for (const auto& entry : m_data.Templates)
    {
        parts.push_back(entry.TemplateId);
        parts.push_back(entry.Data);
    }
    const auto digest = FakeWorldFile::FixtureId(parts);
    std::lock_guard lock(m_lock);
    // The batch if the world has no record of one. A world that existed earlier starts one past
    // the first batch, as its client may already hold the first batch with other templates.
    auto batch = earlierWorldExisted ? kFirstTemplateBatchId + 1 : kFirstTemplateBatchId;
    if (const auto kept = m_world->ServerRecord(kTemplateBatchRecord))
    {
        // "<batch> <digest>"; a record that does not read is the next batch, as a change would be.
        std::int64_t keptBatch = 0;
        // With no space in the record, substr takes all of it as the number, and the npos test
        // below then rejects the record.
        const auto space = kept->find(' ');
        const auto number = std::string_view(*kept).substr(0, space);
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), keptBatch);
        // The number has to be read to its end: "12x" stops at the x and does not count as 12. A
        // record that reads as batch n keeps n while the digest is the same and gives n + 1 when
        // it differs.
        const bool reads = space != std::string::npos && error == std::errc() && end == number.data() + number.size() &&
                           keptBatch >= kFirstTemplateBatchId;
        if (!reads)
            batch = kFirstTemplateBatchId + 1;
        else if (kept->substr(space + 1) == digest)
            batch = keptBatch;
        else
            batch = keptBatch + 1;
    }
    m_templateBatchId = batch;
    m_previousTemplateBatchId = -1; // a changed set carries no list of its changes
    // Written back even when unchanged. The next start with the same templates finds the same
    // digest and keeps the batch, so a client that holds it has nothing to download.
    m_world->PutServerRecord(kTemplateBatchRecord, std::to_string(batch) + " " + digest);
}

std::int64_t FakeGameServer::TemplateBatchId() const
{
    std::lock_guard lock(m_lock);
    return m_templateBatchId;
}

std::string FakeGameServer::AnswerInventory() const
{
    Platform::GetInventoryResponseProto reply;
    reply.Success = true;
    auto& delta = reply.InventoryDelta.Mutable();
    // Covers both the time and the records. Delta changes the records and moves the time on under
    // the same lock, so the two belong together here.
    std::lock_guard lock(m_lock);
    const auto time = m_world->InventoryTime();
    delta.OriginalTimestamp = 0; // a complete inventory
    delta.NewTimestamp = time;
    for (const auto& item : m_world->Records())
    {
        Platform::InventoryItemProto entry;
        entry.ModifiedTimestamp = time;
        entry.SetItem(OnTheWebSide(item, m_portraitCdnUrlBase));
        delta.InventoryItem.push_back(std::move(entry));
    }
    return reply.ToByteArray();
}

// A request whose envelope does not parse is still an RPC success, with ERR in the reply. Only
// FailInTransport turns into an RPC error.
std::int32_t FakeGameServer::AnswerMutating(std::int32_t code, std::string_view body, std::string& bytes)
{
    MutatingRPCResponse reply;
    const auto envelope = MutatingRPCRequest::ParseFrom(body);
    if (!envelope)
    {
        reply.Status = StatusCode::ERR;
        bytes = reply.ToByteArray();
        return kRpcSuccess;
    }
    // Copied out so that it runs without m_lock: handlers take that lock themselves, as the one
    // for the player's location does. A code without a handler is answered with a default
    // MutatingAnswer.
    MutatingHandler handler;
    {
        std::lock_guard lock(m_lock);
        if (const auto found = m_handlers.find(code); found != m_handlers.end())
            handler = found->second;
    }
    MutatingAnswer answer;
    if (handler)
        answer = handler(code, envelope->RpcRequest);
    // Left before Delta, so the changed items and deleted keys of such an answer are dropped and
    // the world does not take them.
    if (answer.FailInTransport)
        return kRpcServerError;
    reply.Status = answer.Status;
    reply.RpcResponse = std::move(answer.TypedReply);
    // Changes reach the world through this branch alone: those returned with another status, or
    // with OmitDelta set, are not applied here.
    if (answer.Status == StatusCode::SUCCESS && !answer.OmitDelta)
    {
        std::lock_guard lock(m_lock);
        // The basis is the time the client sent in its envelope; 0 there gets the whole inventory
        // back.
        reply.InventoryDelta = Delta(envelope->TimestampMillis, answer.ChangedItems, answer.DeletedKeys);
    }
    bytes = reply.ToByteArray();
    return kRpcSuccess;
}

FakeGameServer::MutatingHandler FakeGameServer::Handler(std::int32_t code) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_handlers.find(code);
    // Gives a copy, or an empty function when the code has no handler, which the caller has to
    // test before calling it.
    return found != m_handlers.end() ? found->second : MutatingHandler();
}

// Both callers hold m_lock, which keeps the change, its time and the portrait base together. It
// changes the world as well as describing the change, so it must run once per change.
std::string FakeGameServer::Delta(std::int64_t sinceMillis, const std::vector<std::string>& items,
                                  const std::vector<std::string>& deletedKeys)
{
    Platform::InventoryDeltaProto delta;
    // The client's records and the world's change together: the world takes the change as it goes out.
    m_world->Apply(items, deletedKeys);
    // Only a real change moves the time on. With no items and no keys the delta carries the
    // current time, so a client that is up to date sees its own time again.
    const bool changed = !items.empty() || !deletedKeys.empty();
    const auto time = changed ? m_world->NextInventoryTime() : m_world->InventoryTime();
    // Against 0, the whole inventory: the world's records, the change among them, and after them what of the change
    // the world does not keep.
    std::vector<std::string> records = items;
    // For any other basis only this change goes out, however old the basis is.
    if (sinceMillis == 0)
    {
        records = m_world->Records();
        // Items the world keeps are already among its records after Apply, and adding them again
        // would send them twice.
        for (const auto& item : items)
            if (const auto record = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(item);
                record && !FakeWorld::Keeps(record->TypeCase()))
                records.push_back(item);
    }
    delta.OriginalTimestamp = sinceMillis;
    delta.NewTimestamp = time;
    for (const auto& item : records)
    {
        Platform::InventoryItemProto entry;
        entry.ModifiedTimestamp = time;
        entry.SetItem(OnTheWebSide(item, m_portraitCdnUrlBase));
        delta.InventoryItem.push_back(std::move(entry));
    }
    // Deletions follow the records, also in a whole inventory, each as an entry with a key and no
    // item.
    for (const auto& key : deletedKeys)
    {
        Platform::InventoryItemProto entry;
        entry.ModifiedTimestamp = time;
        entry.SetDeletedItemKey(key);
        delta.InventoryItem.push_back(std::move(entry));
    }
    return delta.ToByteArray();
}

void FakeGameServer::ScriptCodenameStatuses(std::vector<Rpc::SetCodenameResponseProto_Status> statuses)
{
    std::lock_guard lock(m_lock);
    // Replaces what is left of an earlier script; statuses not yet answered are dropped.
    m_codenameScript = std::move(statuses);
}

} // namespace Ruvadi::Plugin::FakeGame

/*
 * Fetches or creates the player's account during start-up, then serves its data and reports its
 * position while the game runs. Startup sends the request and stays unfinished until
 * OnReceivedResponse accepts a player; failures arm a retry timer that Startup ticks. A new or
 * nameless player is then given a generated code name through SendCodename, which
 * SetPlayerCodename shares. AfterStartup adds the location reports to the update loop and
 * BeforeShutdown takes them out. Player-related replies hold only a weak handle taken from m_self,
 * so one that comes after the manager is gone does nothing.
 */
#include "state/PlayerManager.h"

#include "boot/login/api/IHelpshiftManager.h"
#include "core/BuildConstants.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/heroes/AvatarCollectable.msg.h"
#include "protocol/inventory/AccountRecords.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtCodenameTried.h"
#include "state/api/EvtLocationReport.h"
#include "state/api/EvtPlayerReport.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/StateChannels.h"

#include <limits>
#include <memory>
#include <random>

namespace Ruvadi::State
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;
namespace Rpc = Protos::Rpc;
using CodenameStatus = Rpc::SetCodenameResponseProto_Status;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.player_manager", Core::LogLevel::Error);
    return s_log;
}

// The code sent for each system language index of the engine; Belarusian is "by", Hebrew "iw", Indonesian "in".
constexpr std::array<std::string_view, 43> kLanguageCodes = {
    "af", "ar", "eu", "by", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr",
    "de", "el", "iw", "hu", "is", "in", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh", "en",
};

// The count of each gear attribute type, by its number (Might 1 to Charisma 6; None 0 has none).
constexpr std::array<std::int32_t Protos::Gmt::HeroAttributesProto::*, 7> kAttributePoints = {
    nullptr,
    &Protos::Gmt::HeroAttributesProto::MightAttributeSkillpoints,
    &Protos::Gmt::HeroAttributesProto::DurabilitySkillpoints,
    &Protos::Gmt::HeroAttributesProto::AgilitySkillpoints,
    &Protos::Gmt::HeroAttributesProto::PerceptionSkillpoints,
    &Protos::Gmt::HeroAttributesProto::GeniusSkillpoints,
    &Protos::Gmt::HeroAttributesProto::CharismaSkillpoints,
};

// Text views string literals, so it stays valid however long the outcome is kept.
struct CodenameOutcome
{
    bool Success;
    std::string_view Text;
};

// Only ASSIGNED is a success. UNCHANGED counts as a failure although the player does hold that
// name, so the initial naming loop would try another one.
CodenameOutcome OutcomeOf(CodenameStatus status)
{
    switch (status)
    {
    case CodenameStatus::ASSIGNED:
        return {true, "Updated Nickname!"};
    case CodenameStatus::UNCHANGED:
        return {false, "This is your current Nickname"};
    case CodenameStatus::TOO_MANY_CHANGES:
        return {false, "No more nickname changes left"};
    case CodenameStatus::INVALID:
        return {false, "Please select a different Nickname"};
    case CodenameStatus::PLAYER_NONEXISTENT:
        return {false, "Player account does not exist"};
    case CodenameStatus::ERROR:
        return {false, "Unable to change Nickname"};
    // Catches status numbers that have no case here, so the caller still gets a text to show.
    default:
        return {false, "Unable to set Nickname"};
    }
}

Mirrin::IDeviceManager* DeviceManager()
{
    auto* plugin = Core::Singleton<Mirrin::IMirrinPlugin>::Get(); // Get: no plug-in, no device facts
    return plugin == nullptr ? nullptr : &plugin->DeviceManager();
}

// Read once, when the manager is constructed; a language changed later is not noticed. Without an
// engine the facts keep their default values.
PlayerManager::DeviceFacts RuntimeDevice()
{
    PlayerManager::DeviceFacts facts;
    if (const auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: tests run without an engine
    {
        facts.OperatingSystem = runtime->Device().OperatingSystem;
        facts.Model = runtime->Device().Model;
        facts.SystemLanguage = runtime->Device().SystemLanguage;
    }
    return facts;
}

PlayerManager::RandomFn DeviceRandom()
{
    // Held by shared pointer so that copies of the lambda draw from one sequence instead of each
    // repeating the same numbers, and so that the const lambda can advance it.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine]
    {
        // Both bounds are inclusive, so the draw runs from 0 to 2147483646.
        std::uniform_int_distribution<std::int32_t> draw(0, std::numeric_limits<std::int32_t>::max() - 1);
        return draw(*engine);
    };
}
} // namespace

PlayerManager::PlayerManager() : PlayerManager(RuntimeDevice(), DeviceRandom()) {}

// Takes the device facts and the random source from outside, so a caller can supply fixed ones and
// get predictable requests and code names.
PlayerManager::PlayerManager(DeviceFacts device, RandomFn random)
    : m_device(std::move(device)), m_random(std::move(random))
{
    Core::SystemHelper::Register(*this, "player_manager");
    Core::SystemHelper::AddDependency(*this, "auth_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
    // Subscribed in the constructor and left alone by Shutdown, so a profile that arrives before
    // the player reply is kept. Each record replaces the previous one whole.
    m_chList.Move(StateChannels::SubscribeRecords<Protos::PlayerProfileProto>(
        [this](const Protos::PlayerProfileProto& profile) { m_playerProfile = profile; }));
}

// Repeats the removal in BeforeShutdown for a manager destroyed without it; the loop would
// otherwise call into a dead object.
PlayerManager::~PlayerManager()
{
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&PlayerManager::UpdatePlayerLocation>(*this));
}

void PlayerManager::Create()
{
    Core::Singleton<IPlayerManager>::Set(std::make_shared<PlayerManager>());
}

// The profile's alias wins over the code name, an empty alias counts as none, and with neither
// source the result is an empty string.
std::string PlayerManager::PlayerAlias() const
{
    if (m_playerProfile && m_playerProfile->AvatarData && !m_playerProfile->AvatarData->Alias.empty())
        return m_playerProfile->AvatarData->Alias;
    if (m_player)
        return m_player->Codename;
    return {};
}

std::optional<std::string> PlayerManager::PlayerCodename() const
{
    return m_player ? std::optional(m_player->Codename) : std::nullopt;
}

std::int32_t PlayerManager::PlayerLevel() const
{
    const auto* inventory = Core::Singleton<IInventoryManager>::Get(); // Get: installed after this one: level 1
    const auto* entitlement =
        inventory == nullptr
            ? nullptr
            : inventory->Get<Protos::Inventory::PlayerEntitlement>(Protos::Inventory::kPlayerLevelEntitlement);
    const auto level = Protos::Inventory::PlayerLevel(entitlement);
    // The level is computed in 64 bits and capped before it is narrowed: 3000000000 becomes
    // 2147483647 instead of wrapping to a negative number.
    return static_cast<std::int32_t>(std::min<std::int64_t>(level, std::numeric_limits<std::int32_t>::max()));
}

// Empty until the server's reply has been accepted, and again after Shutdown; the code name and
// Helpshift id follow the same rule.
std::optional<std::string> PlayerManager::PlayerId() const
{
    return m_player ? std::optional(m_player->PlayerId) : std::nullopt;
}

std::optional<std::string> PlayerManager::HelpshiftPlayerId() const
{
    return m_player ? std::optional(m_player->HelpshiftUserId) : std::nullopt;
}

// Zero also stands for "no profile yet", so a caller cannot tell that from a player whose active
// preset is 0.
std::uint32_t PlayerManager::PresetIndex() const
{
    return m_playerProfile ? m_playerProfile->ActivePresetIndex : 0;
}

// The position in the table is the engine's index, so its entries must not be reordered: 14 gives
// "fr" and 15 gives "de". Valid indexes run from 0 to 42; anything else, such as -1 or 43, falls
// back to "en".
std::string_view PlayerManager::LanguageCode(std::int32_t index) noexcept
{
    if (index < 0 || static_cast<std::size_t>(index) >= kLanguageCodes.size())
        return "en";
    return kLanguageCodes[static_cast<std::size_t>(index)];
}

// Without a device manager the country and time zone stay at their defaults, but the language is
// always filled in.
Protos::PlayerLocaleProto PlayerManager::GetLocale() const
{
    Protos::PlayerLocaleProto locale;
    if (const auto* device = DeviceManager())
    {
        locale.Country = device->CountryCode();
        locale.Timezone = device->Timezone();
    }
    locale.Language = std::string(LanguageCode(m_device.SystemLanguage));
    return locale;
}

Core::RepeatCall PlayerManager::Startup(float deltaTime)
{
    // The first call sends the request at once. Later calls only tick the retry timer, and only
    // while no request is under way, so two are not open together.
    if (!m_started)
    {
        m_started = true;
        m_playerReceived = false;
        m_retry.Reset();
        RequestPlayer();
    }
    else if (!m_playerReceived && !m_requestInFlight && m_retry.Tick(deltaTime))
        RequestPlayer();
    // Again keeps this system's start-up pending until a player is there, however many tries that
    // takes.
    return m_playerReceived ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

void PlayerManager::RequestPlayer()
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client is a failed request, retried
    if (rpc == nullptr)
    {
        OnPlayerFailed("no game RPC client");
        return;
    }
    Rpc::GetOrCreatePlayerRequestProto request;
    request.CreateIfNeeded = true;
    request.PlayerLocale = GetLocale();
    auto& device = request.DeviceInfo.Mutable();
    device.DeviceOs = m_device.OperatingSystem;
    device.DeviceType = m_device.Model;
    device.ClientVersion = std::string(Core::BuildConstants::BuildVersion);
    const std::weak_ptr<PlayerManager*> self = m_self;
    // Set before Send, because a handler that ran inside that call would clear it; setting it
    // afterwards would then leave Startup waiting for an answer that had already come.
    m_requestInFlight = true;
    const auto sent = rpc->Send<Rpc::GetOrCreatePlayerResponseProto>(
        request,
        [self](const Rpc::GetOrCreatePlayerResponseProto& response)
        {
            if (const auto manager = self.lock())
                (*manager)->OnReceivedResponse(response);
        },
        [self](const Platform::Network::RpcException& failure)
        {
            if (const auto manager = self.lock())
                (*manager)->OnPlayerFailed(failure.what());
        });
    // A refused send is treated like a failed answer, so it too arms the retry.
    if (!sent)
        OnPlayerFailed(sent.Error().Message);
}

void PlayerManager::OnPlayerFailed(std::string_view why)
{
    // Must be cleared here, since Startup does not tick the retry timer while a request counts as
    // under way.
    m_requestInFlight = false;
    const auto pause = m_retry.Arm();
    Log().Error("get-or-create player failed ({0}); asking again in {1} s", why, pause);
}

void PlayerManager::OnReceivedResponse(const Rpc::GetOrCreatePlayerResponseProto& response)
{
    m_requestInFlight = false;
    // A refusal, or a reply without a player, is no player: the system comes up only with a real one.
    if (!response.Success || !response.Player)
    {
        OnPlayerFailed(response.Success ? "no player in the reply" : "the server did not succeed");
        return;
    }
    const auto& player = response.Player.Get();
    // Only the first flag that is set gets logged, and none of them stops the start-up.
    if (player.ShowWarning)
        Log().Error("This player is punished with a warning!");
    else if (player.Suspended)
        Log().Error("This player is punished with a suspension!");
    else if (player.Banned)
        Log().Error("This player is punished with a ban!");
    // Stored before the steps below, because ReportPlayer, the code name handler and the published
    // record all read m_player. It has to be a copy, as the response belongs to the caller.
    m_player = player;
    m_wasCreated = response.WasCreated;
    m_retry.Reset();
    Log().Info("player {0}: {1}", player.PlayerId, response.WasCreated ? "new" : "existing");
    // An existing account can lack a code name too, for instance when its earlier tries were all
    // refused, so it goes through the same naming. In that case ReportPlayer waits until the
    // naming is settled.
    if (response.WasCreated || player.Codename.empty())
        SetInitialCodename();
    else
        ReportPlayer();
    if (auto* desk = Core::Singleton<Boot::Login::IHelpshiftManager>::Get()) // Get: a later service; nobody to log in
        desk->Login();
    // Published at once as well as after start-up: the inventory manager asks for the first inventory when it
    // hears the record, and the system that waits for that inventory is part of the start-up.
    Core::StaticCh<Protos::ClientPlayerProto>::Set(*m_player);
    // Lets the next Startup call finish. It comes last, so the player is stored and published
    // before this system counts as started.
    m_playerReceived = true;
}

void PlayerManager::AfterStartup()
{
    if (!m_playerReceived || !m_player)
        return;
    // The record is published again here with any code name that was assigned since the first
    // time.
    Core::StaticCh<Protos::ClientPlayerProto>::Set(*m_player);
    // Position reports start only now, so none is sent before a player exists.
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&PlayerManager::UpdatePlayerLocation>(*this));
}

void PlayerManager::BeforeShutdown()
{
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&PlayerManager::UpdatePlayerLocation>(*this));
}

// Puts the request, retry, naming and location state back to the beginning, so a later Startup
// sends a new request and the naming has its full number of tries again.
Core::RepeatCall PlayerManager::Shutdown(float /*deltaTime*/)
{
    m_playerReceived = false;
    m_started = false;
    m_requestInFlight = false;
    m_codenameSetAttempts = 0;
    m_lastUpdate = 0.0F;
    m_player.reset();
    m_wasCreated = false;
    m_playerProfile.reset();
    m_retry.Reset();
    return Core::RepeatCall::Done;
}

// Sends the code name held at this moment, which is why the naming path calls it only once the
// name is settled. Without a player it sends nothing.
void PlayerManager::ReportPlayer() const
{
    if (m_player)
        Core::StaticCh<EvtPlayerReport>::Send(EvtPlayerReport{m_player->PlayerId, m_wasCreated, m_player->Codename});
}

// Loops by way of the answers: each refused name calls this method again with a new number, until
// one is assigned or the tries run out.
void PlayerManager::SetInitialCodename()
{
    // The tries are over: the player keeps the code name it has (none when every one was refused).
    if (m_codenameSetAttempts >= HACK_codenameSetMaxAttempts)
    {
        ReportPlayer();
        return;
    }
    // Counted before sending, so the limit covers each attempt whatever becomes of it.
    ++m_codenameSetAttempts;
    // A draw of 42 gives "Hero42". The name is not checked locally; a taken or unsuitable one
    // comes back as a refusal and leads to the next draw.
    const auto codename = "Hero" + std::to_string(m_random());
    const std::weak_ptr<PlayerManager*> self = m_self;
    const bool sent = SendCodename(codename,
                                   [self](bool success, const std::string& /*text*/)
                                   {
                                       const auto manager = self.lock();
                                       if (!manager)
                                           return;
                                       if (success)
                                           (*manager)->ReportPlayer();
                                       else
                                           (*manager)->SetInitialCodename();
                                   });
    // No answer can come, so no further try either.
    if (!sent)
        ReportPlayer();
}

// The callback runs when the server answers; a request that cannot leave is only logged, because
// the result of SendCodename is dropped here.
void PlayerManager::SetPlayerCodename(const std::string& desiredCodename, CodenameCallback callback)
{
    (void)SendCodename(desiredCodename, std::move(callback));
}

// Returns whether the request went out, not whether the name was accepted; that arrives later
// through the callback. The initial naming relies on this to stop when no answer can come.
bool PlayerManager::SendCodename(const std::string& desiredCodename, CodenameCallback callback)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client: logged, not sent
    if (rpc == nullptr)
    {
        Log().Error("code name not sent: no game RPC client");
        return false;
    }
    Rpc::SetCodenameRequestProto request;
    request.DesiredCodename = desiredCodename;
    const std::weak_ptr<PlayerManager*> self = m_self;
    const auto sent = rpc->Send<Rpc::SetCodenameResponseProto>(
        request,
        [self, desiredCodename, callback](const Rpc::SetCodenameResponseProto& response)
        {
            const auto manager = self.lock();
            if (!manager)
                return;
            Log().Info("codename {0}: {1}", desiredCodename, Protocol::EnumName(response.Status));
            // Only an assigned name is taken over. The player is checked again because Shutdown
            // may have reset it since the request left. The update comes before the event and the
            // callback, so that both find the new name in place.
            if (response.Status == CodenameStatus::ASSIGNED && (*manager)->m_player)
                (*manager)->m_player->Codename = desiredCodename;
            // Listeners receive the raw status, whereas the callback gets only the success flag
            // and the display text.
            Core::StaticCh<EvtCodenameTried>::Send(EvtCodenameTried{desiredCodename, response.Status});
            const auto outcome = OutcomeOf(response.Status);
            if (callback)
                callback(outcome.Success, std::string(outcome.Text));
        });
    if (!sent)
    {
        Log().Error("code name not sent: {0}", sent.Error().Message);
        return false;
    }
    return true;
}

// Accuracy must be above 0 and at most 1000, so 1000 passes and 1001 does not. Latitude and
// longitude both exactly 0 is taken as no position, while a point with only one of them at 0
// passes.
bool PlayerManager::IsReportableFix(const Mirrin::Location& fix) noexcept
{
    return fix.ProviderStatus == Mirrin::ProviderStatus::Running && fix.AccuracyM > 0 && fix.AccuracyM <= 1000 &&
           !(fix.LatitudeDeg == 0 && fix.LongitudeDeg == 0);
}

// Called by the update loop with the time since the last call. It returns Again on each path,
// because Done would end the reports.
Core::RepeatCall PlayerManager::UpdatePlayerLocation(float deltaTime)
{
    m_lastUpdate += deltaTime;
    if (m_lastUpdate < UPDATE_LOCATION_TIME)
        return Core::RepeatCall::Again;
    // Reset before the checks below, so a skipped or failed report also waits a full interval.
    // Time beyond the interval is dropped, not carried over.
    m_lastUpdate = 0.0F;
    auto* device = DeviceManager();
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client, an empty report
    if (device == nullptr || rpc == nullptr)
    {
        // An event without a position tells listeners that the interval ran out and nothing was
        // sent.
        Core::StaticCh<EvtLocationReport>::Send(EvtLocationReport{});
        return Core::RepeatCall::Again;
    }
    const auto fix = device->CurrentLocation();
    // A fix the location rules would drop is no position of the player's: nothing is reported this time.
    if (!IsReportableFix(fix))
    {
        Log().Debug("location report skipped: no usable fix");
        Core::StaticCh<EvtLocationReport>::Send(EvtLocationReport{});
        return Core::RepeatCall::Again;
    }
    Rpc::UpdatePlayerLocationRequestProto request;
    request.LatDegrees = fix.LatitudeDeg;
    request.LngDegrees = fix.LongitudeDeg;
    request.Heading = device->CurrentHeading().HeadingDeg;
    // Copied out because the answer handler logs them after fix has gone out of scope.
    const auto lat = fix.LatitudeDeg;
    const auto lng = fix.LongitudeDeg;
    const auto sent = rpc->Send<Rpc::UpdatePlayerLocationResponseProto>(
        request,
        [lat, lng](const Rpc::UpdatePlayerLocationResponseProto&)
        { Log().Trace("Successfully sent location update: {0}, {1}", lat, lng); },
        [](const Platform::Network::RpcException& failure)
        { Log().Error("Failed UpdatePlayerLocationRequestProto : {0}", failure.what()); });
    if (!sent)
    {
        Log().Error("Failed UpdatePlayerLocationRequestProto : {0}", sent.Error().Message);
        return Core::RepeatCall::Again;
    }
    // Says that the request went out, not that the server has confirmed it; the answer is only
    // logged.
    Core::StaticCh<EvtLocationReport>::Send(EvtLocationReport{true, lat, lng});
    return Core::RepeatCall::Again;
}

// Rebuilds the sum from the inventory on each call. An empty result means no collectables or no
// inventory manager; a player whose collectables all lack gear stats gets a record with no points
// added.
std::optional<Protos::Gmt::HeroAttributesProto> PlayerManager::GetPlayerAttributes()
{
    // Without this reset the points of the previous call would be counted again.
    m_playerAttributes.reset();
    const auto* inventory = Core::Singleton<IInventoryManager>::Get(); // Get: installed after this one: none
    if (inventory == nullptr)
        return m_playerAttributes;
    // Installed before the inventory manager, whose collectables name its templates.
    const auto& gmt = Core::Singleton<IGmtManager>::Require();
    auto walk = inventory->Enumerate<Protos::Inventory::PlayerAvatarCollectableProto>();
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& collectable = walk.Current();
        // The points of every collectable the player holds add up; one without gear stats adds nothing.
        if (!m_playerAttributes)
            m_playerAttributes = Protos::Gmt::HeroAttributesProto{};
        const auto* gear = gmt.TryGet<Protos::Gmt::AvatarCollectableProto>(collectable.RefAvcoId);
        // A collectable missing from the templates and one without attributes are treated alike:
        // logged and passed over, while the walk goes on.
        if (gear == nullptr || gear->GearAttributes.empty())
        {
            Log().Info("{0} is missing its Gear stats,", collectable.RefAvcoId);
            continue;
        }
        for (const auto& wrapper : gear->GearAttributes)
        {
            // The attribute number picks the field to add to: two entries of type 3 with 5 and 7
            // points raise the agility count by 12. As an unsigned value, a negative number
            // becomes huge and fails the upper bound, and the test above 0 avoids the table's null
            // first entry.
            const auto type = static_cast<std::size_t>(wrapper.AttributeType);
            // None and values beyond the six attributes add nothing.
            if (type > 0 && type < kAttributePoints.size())
                (*m_playerAttributes).*kAttributePoints[type] += wrapper.PointsForAttribute;
        }
    }
    return m_playerAttributes;
}

} // namespace Ruvadi::State

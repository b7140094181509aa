/*
 * Keeps one map avatar per team-mate, keyed by player id and leaving out the player's own. Members
 * come from the active team-up record; opening the map or a request for one id passes them to
 * Spawn, which builds an avatar, refreshes a living one or lets the member wait for the template.
 * Spawn works only between Startup and Dispose. Positions are supplied by the caller for one
 * member at a time and become fixes for that avatar's locomotor. Each entry pairs the entity with
 * a life token, and Find hides those whose object is gone.
 */
#include "map/avatar/TeamUpMapAvatarManager.h"

#include "avatar/api/IAvatarHelper.h"
#include "avatar/api/IAvatarManager.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "protocol/core/TeamUpCommon.msg.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/api/EvtScreenOpened.h"

#include <utility>

namespace Ruvadi::Map::Avatar
{

namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;
using Ruvadi::Avatar::IAvatarHelper;
using Ruvadi::Avatar::IAvatarManager;

// The inventory keeps the one active team-up under this key.
constexpr const char* kActiveTeamUpKey = "true";

// Null both without an inventory and without an active team-up; the callers treat the two alike
// and do nothing.
const Protos::Inventory::ActiveTeamUpProto* TeamUpRecord()
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // absent before login: no team-up
    return inventory != nullptr ? inventory->Get<Protos::Inventory::ActiveTeamUpProto>(kActiveTeamUpKey) : nullptr;
}

} // namespace

TeamUpMapAvatarManager::TeamUpMapAvatarManager() = default;

TeamUpMapAvatarManager::TeamUpMapAvatarManager(RegisterAsSystem) : TeamUpMapAvatarManager()
{
    Core::SystemHelper::Register(*this, TEAM_UP_MAP_AVATAR_MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, IAvatarManager::kSystemName);
    Log().Trace("Initializing Team Up Map Avatar Manager");
}

TeamUpMapAvatarManager::~TeamUpMapAvatarManager()
{
    try
    {
        Dispose();
    }
    catch (...)
    {
        Log().Error("Disposing the team-up avatar manager failed");
    }
}

void TeamUpMapAvatarManager::Create()
{
    Core::Singleton<ITeamUpMapAvatarManager>::Set(std::make_shared<TeamUpMapAvatarManager>(RegisterAsSystem{}));
}

const Core::LogGroup& TeamUpMapAvatarManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

std::string TeamUpMapAvatarManager::OwnPlayerId()
{
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent before login: no own id
    return players != nullptr ? players->PlayerId().value_or("") : std::string();
}

Engine::GameObject* TeamUpMapAvatarManager::Root() const
{
    return _avatarsRoot.Object();
}

// A known id can still give null: its object was destroyed elsewhere, or RemoveTeamUpMemberAvatar
// blanked the entry.
AvatarMapEntity* TeamUpMapAvatarManager::Find(const std::string& playerId) const
{
    const auto found = _teamUpAvatarMapEntities.find(playerId);
    if (found == _teamUpAvatarMapEntities.end() || found->second.Life.expired())
        return nullptr;
    return found->second.Entity;
}

// Lists the known ids, blanked entries included. As a copy it lets the removal loops run without
// iterating over the map they change.
std::vector<std::string> TeamUpMapAvatarManager::Members() const
{
    std::vector<std::string> ids;
    for (const auto& [id, entry] : _teamUpAvatarMapEntities)
        ids.push_back(id);
    return ids;
}

Core::RepeatCall TeamUpMapAvatarManager::Startup(float /*deltaTime*/)
{
    if (m_started)
        return Core::RepeatCall::Done;
    m_started = true;
    _eventSubscriptions.Move(Core::StaticCh<UI::Framework::EvtScreenOpened>::Subscribe(
        [this](const UI::Framework::EvtScreenOpened& evt) { OnScreenOpened(evt.ScreenId); }));
    // Every resolved encounter counts here; unlike for the player's own avatar, campaign
    // encounters are not left out.
    _eventSubscriptions.Move(Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Subscribe(
        [this](const Combat::Presentation::EvtEncounterResolved&) { PatrolAll(); }));
    // Read through the locator, where the boot row installed this manager (or a test its stand-in).
    const auto& visible = Core::Singleton<ITeamUpMapAvatarManager>::Require();
    _avatarsRoot.Create(Core::Singleton<Engine::Runtime>::Require(), kRootName, visible.AvatarsVisible());
    return Core::RepeatCall::Done;
}

void TeamUpMapAvatarManager::OnScreenOpened(const std::string& screenId)
{
    if (screenId != "map")
        return;
    // The test counts entries, not living avatars. If one of two members was removed, two entries
    // remain, so opening the map sends the other back to GPS following and does not spawn the
    // removed one.
    if (!_teamUpAvatarMapEntities.empty())
        PatrolAll();
    else
        UpdateAllTeamUpMembersAvatarData();
}

void TeamUpMapAvatarManager::PatrolAll()
{
    for (const auto& [id, entry] : _teamUpAvatarMapEntities)
        if (AvatarMapEntity* entity = Find(id))
            entity->DoGPSPatrol();
}

void TeamUpMapAvatarManager::UpdateAllTeamUpMembersAvatarData()
{
    const auto* record = TeamUpRecord();
    if (record == nullptr)
        return;
    const std::string own = OwnPlayerId();
    // Repeating the call makes no duplicates, since Spawn only refreshes a member who has a living
    // avatar.
    for (const auto& member : record->Members)
        if (member.PlayerId != own)
            Spawn(member);
}

void TeamUpMapAvatarManager::UpdateTeamUpMemberAvatarDataByPlayerId(const std::string& playerId)
{
    // The player's own id would give the player a second avatar, a team-mate's one.
    if (playerId.empty() || playerId == OwnPlayerId())
        return;
    const auto* record = TeamUpRecord();
    if (record == nullptr)
        return;
    for (const auto& member : record->Members)
    {
        if (member.PlayerId == playerId)
        {
            Spawn(member);
            return;
        }
    }
}

void TeamUpMapAvatarManager::Spawn(const Protos::Common::Teamup::TeamUpMemberProto& member)
{
    // Before the system is up there is no root yet; the map's opening spawns every team-mate once it is.
    if (!m_started)
    {
        Log().Debug("Team-mate {0} waits for the team-up avatars to start", member.PlayerId);
        return;
    }
    auto* helper = Core::Singleton<IAvatarHelper>::Get(); // absent in a run without avatars: nothing to spawn
    Engine::GameObject* root = Root();
    if (helper == nullptr || root == nullptr)
    {
        Log().Error("Team-mate {0} cannot be spawned: no avatar template loader or no root", member.PlayerId);
        return;
    }
    const Engine::ObjectTemplate* avatarTemplate = helper->GetMapAvatarTemplate();
    if (avatarTemplate == nullptr)
    {
        // The first answer of the loader spawns every member asked for meanwhile; the later answers find the
        // list empty.
        m_waiting.push_back(member);
        // If A is asked for twice and B once during the load, the list is A, A, B. With the
        // template loaded, the first answer builds A, refreshes it and builds B; the other two
        // answers find nothing to do.
        helper->LoadMapAvatar(
            [this, life = std::weak_ptr<int>(m_life)]
            {
                if (life.expired())
                    return;
                // Emptied before the loop because Spawn may add to the list again, which would
                // disturb a loop running over m_waiting itself.
                const auto waiting = std::exchange(m_waiting, {});
                for (const auto& next : waiting)
                    Spawn(next);
            });
        return;
    }
    const Protos::Gmt::PlayerAvatar avatar = member.Avatar.Get();
    // Building a second avatar for this id would overwrite the first one's entry while its object
    // stayed in the scene, so a living one only receives the new avatar data.
    if (Find(member.PlayerId) != nullptr)
    {
        if (auto* avatars = Core::Singleton<IAvatarManager>::Get()) // absent: nothing to refresh
            static_cast<void>(avatars->UpdateAvatarInstance(member.PlayerId, avatar));
        return;
    }
    // A member without an entry, or whose avatar was removed while it stayed in the team-up, gets a new one.
    Engine::Runtime& runtime = Core::Singleton<Engine::Runtime>::Require();
    Engine::GameObject& made = avatarTemplate->Instantiate(runtime, &root->GetTransform());
    auto* entity = made.GetComponent<AvatarMapEntity>();
    if (entity == nullptr)
    {
        Log().Error("The map avatar template has no avatar entity");
        runtime.Destroy(made);
        return;
    }
    entity->Initialize(avatar, member.PlayerId, Engine::Vector3());
    entity->DoGPSPatrol();
    // Recorded only once the avatar is set up; this also overwrites a blank entry left by a
    // removal.
    _teamUpAvatarMapEntities[member.PlayerId] = Entry{entity, made.LifeToken()};
}

void TeamUpMapAvatarManager::RemoveTeamUpMemberAvatar(const std::string& playerId)
{
    if (AvatarMapEntity* entity = Find(playerId))
        entity->GetRuntime().Destroy(entity->Owner());
    // Blanked, not erased: the id stays in Members(), and OnScreenOpened still sees a map that is
    // not empty.
    if (auto found = _teamUpAvatarMapEntities.find(playerId); found != _teamUpAvatarMapEntities.end())
        found->second = Entry{};
}

void TeamUpMapAvatarManager::RemoveAllTeamUpMembersAvatars()
{
    // Cleared first, so that a template load still running finds nobody to spawn. The entries
    // themselves go too, and the next opening of the map builds the avatars from the record again.
    m_waiting.clear();
    for (const std::string& id : Members())
        RemoveTeamUpMemberAvatar(id);
    _teamUpAvatarMapEntities.clear();
}

void TeamUpMapAvatarManager::UpdateMemberAvatarLocation(const std::string& playerId, const Mirrin::Location& location,
                                                        double heading)
{
    // A position for a member without a living avatar is dropped, not kept for a later spawn.
    AvatarMapEntity* entity = Find(playerId);
    if (entity == nullptr || entity->getLocomotor() == nullptr)
        return;
    // The cast comes before the division, so the milliseconds survive as a fraction: 5500 ms gives
    // 5.5 s.
    const double nowS = static_cast<double>(entity->GetRuntime().Clock().UnixMillis()) / 1000.0;
    // Only latitude and longitude are taken from the caller. Altitude is set to 0, accuracy to 0.1
    // and the time to the engine clock's present, so the locomotor gets a fix made now whatever
    // time the passed location carries; the heading shares that time.
    Mirrin::Location fix;
    fix.LatitudeDeg = location.LatitudeDeg;
    fix.LongitudeDeg = location.LongitudeDeg;
    fix.AltitudeM = 0;
    fix.AccuracyM = 0.1;
    fix.TimestampS = nowS;
    fix.ProviderStatus = Mirrin::ProviderStatus::Running;
    fix.LocationType = Mirrin::LocationType::Computed;
    entity->getLocomotor()->OnLocationUpdated(fix);
    entity->getLocomotor()->OnHeadingUpdated(Mirrin::CompassHeading{heading, nowS});
}

void TeamUpMapAvatarManager::BeforeShutdown()
{
    // From here on no screen or encounter event can spawn or move a team-mate, while the existing
    // avatars stay until Dispose.
    _eventSubscriptions.Dispose();
}

Core::RepeatCall TeamUpMapAvatarManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void TeamUpMapAvatarManager::Dispose()
{
    // The avatars are destroyed while their root still exists, and the map is cleared only after
    // the loop because Find reads it.
    for (const std::string& id : Members())
        if (AvatarMapEntity* entity = Find(id))
            entity->GetRuntime().Destroy(entity->Owner());
    _teamUpAvatarMapEntities.clear();
    m_waiting.clear();
    _avatarsRoot.Destroy();
    _eventSubscriptions.Dispose();
    m_started = false;
}

} // namespace Ruvadi::Map::Avatar

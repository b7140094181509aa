/*
 * Keeps one living avatar for the player on the map and plays the cinematic that leads into an
 * encounter. Startup subscribes to the event channels and creates the root; after that the events
 * drive the work. SpawnMapAvatar may take two passes: one starts the template load, the other,
 * from the load's callback, builds the avatar. The avatar is reached through Entity(), which
 * checks a life token because the object can be destroyed while the raw pointer remains. Load
 * callbacks hold a weak copy of m_life and touch the manager only while it exists.
 */
#include "map/avatar/MapAvatarManager.h"

#include "avatar/api/EvtAvatarDataUpdated.h"
#include "avatar/api/IAvatarHelper.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "cinematics/api/Cutscene.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/geometry/Xform.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/api/EntityInteraction.h"
#include "map/api/IEncounterTransitionData.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "map/cameras/ActorRole.h"
#include "map/cameras/MapCutsceneInstanceContext.h"
#include "platform/mirrin/ViewPoint.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/api/EvtScreenOpened.h"

#include <exception>
#include <utility>

namespace Ruvadi::Map::Avatar
{

namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;
using Ruvadi::Avatar::IAvatarHelper;
using Ruvadi::Avatar::IAvatarManager;

constexpr const char* kMapScreen = "map";

Engine::Runtime& TheRuntime()
{
    return Core::Singleton<Engine::Runtime>::Require();
}

// Both halves of a pair of loads, once both are done.
struct TransitionLoads
{
    std::shared_ptr<const IEncounterTransitionData> TransitionData;
    Engine::AsyncOperationHandle<Engine::GameObject> Cinematic;
    Engine::AsyncOperationHandle<Engine::GameObject> Hero;
    int Left = 2;
};

} // namespace

MapAvatarManager::MapAvatarManager() = default;

MapAvatarManager::MapAvatarManager(RegisterAsSystem) : MapAvatarManager()
{
    Core::SystemHelper::Register(*this, AVATAR_MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, IAvatarManager::kSystemName);
    Log().Trace("Initializing Map Avatar Manager");
}

MapAvatarManager::~MapAvatarManager()
{
    try
    {
        Dispose();
    }
    catch (...)
    {
        Log().Error("Disposing the map avatar manager failed");
    }
}

void MapAvatarManager::Create()
{
    Core::Singleton<IMapAvatarManager>::Set(std::make_shared<MapAvatarManager>(RegisterAsSystem{}));
}

const Core::LogGroup& MapAvatarManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// Gives null once the avatar's object is gone, although the raw pointer still holds its old
// address. Callers must test the result each time and not store it.
AvatarMapEntity* MapAvatarManager::Entity() const
{
    return m_entityLife.expired() ? nullptr : _avatarMapEntityInstance;
}

Engine::GameObject* MapAvatarManager::Root() const
{
    return _avatarRoot.Object();
}

Core::RepeatCall MapAvatarManager::Startup(float /*deltaTime*/)
{
    if (m_started)
        return Core::RepeatCall::Done;
    // Stops a second run from subscribing every handler twice; Dispose clears it so that the
    // system can start again.
    m_started = true;
    _eventSubscriptions.Move(Core::StaticCh<UI::Framework::EvtScreenOpened>::Subscribe(
        [this](const UI::Framework::EvtScreenOpened& evt) { OnScreenOpened(evt.ScreenId); }));
    _eventSubscriptions.Move(Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Subscribe(
        [this](const Combat::Presentation::EvtEncounterResolved& evt)
        {
            // After a campaign encounter the avatar is left as it is. An event without a source
            // counts as any other encounter and restarts GPS following.
            if (evt.EncounterSource &&
                evt.EncounterSource->SourceTypeCase() == Protos::Common::EncounterSource::SourceTypeOneofCase::Campaign)
                return;
            if (AvatarMapEntity* entity = Entity())
                entity->DoGPSPatrol();
        }));
    _eventSubscriptions.Move(Core::StaticCh<EvtEncounterStartMapTransition>::Subscribe(
        [this](const EvtEncounterStartMapTransition& evt) { OnEncounterTransitionStart(evt.TransitionData); }));
    _eventSubscriptions.Move(Core::StaticCh<Ruvadi::Avatar::EvtAvatarDataUpdated>::Subscribe(
        [this](const Ruvadi::Avatar::EvtAvatarDataUpdated&)
        {
            // Only the first data update after Startup spawns. A spawn from the map screen does
            // not set this flag, so a first update that comes later still replaces that avatar
            // with one built from the new data.
            if (_initialized)
                return;
            _initialized = true;
            SpawnMapAvatar();
        }));
    _eventSubscriptions.Move(Core::StaticCh<Mirrin::Location>::Subscribe(
        [this](const Mirrin::Location& fix)
        {
            AvatarMapEntity* entity = Entity();
            if (entity != nullptr && entity->Data().avatarMesh != nullptr && entity->getLocomotor() != nullptr)
                entity->getLocomotor()->OnLocationUpdated(fix);
        }));
    _eventSubscriptions.Move(Core::StaticCh<Mirrin::CompassHeading>::Subscribe(
        [this](const Mirrin::CompassHeading& heading)
        {
            AvatarMapEntity* entity = Entity();
            if (entity != nullptr && entity->Data().avatarMesh != nullptr && entity->getLocomotor() != nullptr)
                entity->getLocomotor()->OnHeadingUpdated(heading);
        }));
    // Read through the locator: a test's stand-in there decides, as the location cameras' counts do.
    const auto* visible = Core::Singleton<IMapAvatarManager>::Get();
    _avatarRoot.Create(TheRuntime(), kRootName, visible != nullptr ? visible->AvatarVisible() : _avatarRoot.Count());
    return Core::RepeatCall::Done;
}

void MapAvatarManager::OnScreenOpened(const std::string& screenId)
{
    if (screenId != kMapScreen)
        return;
    if (AvatarMapEntity* entity = Entity())
        entity->DoGPSPatrol();
    else
        SpawnMapAvatar();
}

// Without a template this only starts the load, and the callback enters here again to build the
// avatar. The map screen and the first data update may both ask during the load; each callback
// then spawns, and the later avatar replaces the earlier.
void MapAvatarManager::SpawnMapAvatar()
{
    auto* helper = Core::Singleton<IAvatarHelper>::Get(); // absent in a run without avatars: nothing to spawn
    Engine::GameObject* root = Root();
    if (helper == nullptr || root == nullptr)
    {
        Log().Error("The player's avatar cannot be spawned: no avatar template loader or no root");
        return;
    }
    const Engine::ObjectTemplate* avatarTemplate = helper->GetMapAvatarTemplate();
    if (avatarTemplate == nullptr)
    {
        helper->LoadMapAvatar(
            [this, life = std::weak_ptr<int>(m_life)]
            {
                if (!life.expired())
                    SpawnMapAvatar();
            });
        return;
    }
    Engine::Runtime& runtime = TheRuntime();
    Engine::GameObject& made = avatarTemplate->Instantiate(runtime, &root->GetTransform());
    auto* entity = made.GetComponent<AvatarMapEntity>();
    if (entity == nullptr)
    {
        Log().Error("The map avatar template has no avatar entity");
        runtime.Destroy(made);
        return;
    }
    // The old avatar goes only once the new one has proved to have its entity, so a bad template
    // leaves the current avatar in place. It must also go before the assignments below, after
    // which Entity() would return the new one.
    if (AvatarMapEntity* old = Entity())
        runtime.Destroy(old->Owner());
    _avatarMapEntityInstance = entity;
    m_entityLife = made.LifeToken();
    // The entity may not have its locomotor before Initialize, hence the search on the object
    // itself. The spawn of the team-mates' avatars, which uses the same template, does not make
    // this call.
    if (auto* locomotor =
            entity->getLocomotor() != nullptr ? entity->getLocomotor() : made.GetComponent<AvatarLocomotor>())
        locomotor->SetPublishesPosition(true);
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent before login: the own id is empty
    // Installed by the avatar system's row, with the template loader this spawn has just used.
    const auto& avatars = Core::Singleton<IAvatarManager>::Require();
    entity->Initialize(avatars.GetPlayerAvatar().value_or(Protos::Gmt::PlayerAvatar{}),
                       players != nullptr ? players->PlayerId() : std::nullopt, Engine::Vector3());
}

// --- The encounter start transition

void MapAvatarManager::EndTransitionEarly()
{
    // The incident overview has closed and started the map interaction; ending here without the cinematic (whose
    // actions would end it) must end the interaction too, or the map stays locked.
    Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
}

void MapAvatarManager::OnEncounterTransitionStart(const std::shared_ptr<const IEncounterTransitionData>& transitionData)
{
    if (transitionData == nullptr)
    {
        Log().Error("An encounter transition without transition data");
        EndTransitionEarly();
        return;
    }
    Engine::Runtime& runtime = TheRuntime();
    const std::string character = transitionData->TransitionCharacter();
    std::string heroAddress = "ent_" + character;
    // An address without content falls back to the default model: "ent_" plus the character is
    // tried first, and an empty result changes it to "ent_DefaultMapHero". An unknown character
    // therefore still gets a load.
    if (runtime.Content().Locate(heroAddress).empty())
    {
        heroAddress = std::string("ent_") + DEFAULT_HERO_MODEL;
        Log().Error("Map Rift Rescue Object: Mesh Assembler does not exist for: {0}", character);
    }
    auto loads = std::make_shared<TransitionLoads>();
    loads->TransitionData = transitionData;
    loads->Cinematic = runtime.Content().LoadAssetAsync(MAP_TRANS_CINE);
    loads->Hero = runtime.Content().LoadAssetAsync(heroAddress);
    const auto onLoaded = [this, life = std::weak_ptr<int>(m_life), loads](const auto&)
    {
        // Left starts at 2: the first load to finish makes it 1 and returns, the second makes it 0
        // and goes on, in whichever order they come.
        if (--loads->Left > 0)
            return;
        if (life.expired())
        {
            loads->Cinematic.Release();
            loads->Hero.Release();
            return;
        }
        Engine::GameObject* heroTemplate = loads->Hero.Result();
        auto* assembler =
            heroTemplate != nullptr ? heroTemplate->GetComponent<Ruvadi::Avatar::Mesh::IMeshAssembler>() : nullptr;
        Engine::GameObject* cineObject = loads->Cinematic.Result();
        auto* cutscene = cineObject != nullptr ? cineObject->GetComponent<Cinematics::Cutscene>() : nullptr;
        AvatarMapEntity* entity = Entity();
        auto* playback = Core::Singleton<Cinematics::ICutscenePlayback>::Get(); // absent: no cinematic can play
        // The avatar is looked up only now, since it may have been replaced or destroyed while the
        // loads ran. If any of the four is absent the transition cannot be staged and the
        // interaction is ended instead.
        if (assembler == nullptr || cutscene == nullptr || entity == nullptr || playback == nullptr)
        {
            if (assembler == nullptr)
                Log().Fatal("Assert failed: {0}", "Map to Incident hero assembler was null");
            if (cutscene == nullptr || playback == nullptr)
                Log().Fatal("Assert failed: {0}", "Map to Incident cine was null");
            loads->Cinematic.Release();
            loads->Hero.Release();
            EndTransitionEarly();
            return;
        }
        Engine::Transform& entityTransform = entity->Owner().GetTransform();
        // A zero offset and identity rotation in local space put the hero exactly where the avatar
        // is, as a child that moves with it.
        std::shared_ptr<Ruvadi::Avatar::Mesh::IMeshInstance> hero =
            assembler->CreateInstanceLocalSpace(Ruvadi::Avatar::Mesh::AbstractMeshData(
                Engine::Vector3(), Engine::Quaternion::Identity(), &entityTransform));
        Engine::GameObject* heroModel = hero != nullptr ? hero->Mesh() : nullptr;
        // Hidden before playback, or the hero would be seen standing inside the avatar. A null
        // model is tolerated and passed on as a null replacement.
        if (heroModel != nullptr)
            heroModel->SetActive(false);
        auto context = std::make_shared<Cameras::MapCutsceneInstanceContext>(loads->TransitionData);
        context->AddReplacement(Cameras::ActorRole::Avatar, entity->Mesh());
        context->AddReplacement(Cameras::ActorRole::ChosenCharacter, heroModel);
        context->MeshScale(entity->AvatarScale());
        cutscene->InstanceContext = context;
        // The hero hangs under the avatar and can be destroyed with it during playback; this token
        // tells the completion callback whether the bare pointer still holds.
        const std::weak_ptr<const void> heroLife =
            heroModel != nullptr ? heroModel->LifeToken() : std::weak_ptr<const void>();
        // The playback's root is the avatar entity's world pose, its scale included.
        auto player = cutscene->Play(Core::Geometry::Xform::FromWorldTransform(entityTransform), [] {});
        if (player == nullptr)
        {
            loads->Cinematic.Release();
            loads->Hero.Release();
            EndTransitionEarly();
            return;
        }
        // Captures neither the manager nor its life token, so the hero is removed even if the
        // manager goes before the cinematic ends.
        player->AddOnPlayComplete(
            [loads, heroModel, heroLife](Cinematics::ICinematicPlayer& done)
            {
                loads->Hero.Release();
                if (heroModel != nullptr && !heroLife.expired())
                    heroModel->GetRuntime().Destroy(*heroModel);
                done.Dispose();
            });
    };
    // Attached only after both handles are stored in loads: should one load answer at once, its
    // callback still finds the other handle in place.
    loads->Cinematic.OnCompleted(onLoaded);
    loads->Hero.OnCompleted(onLoaded);
}

// --- Shutdown

void MapAvatarManager::BeforeShutdown()
{
    // The subscriptions go first, so that no late event spawns an avatar or asks for the template
    // again after its release.
    _eventSubscriptions.Dispose();
    if (auto* helper = Core::Singleton<IAvatarHelper>::Get()) // absent in a run without avatars
        helper->ReleaseMapAvatarAsset();
}

Core::RepeatCall MapAvatarManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void MapAvatarManager::Dispose()
{
    _avatarRoot.Destroy();
    _eventSubscriptions.Dispose();
    // If destroying the root has already taken the avatar along, its token has expired and
    // Entity() gives null, so it is not destroyed twice. The same holds when the destructor runs
    // Dispose again after Shutdown.
    if (AvatarMapEntity* entity = Entity())
        entity->GetRuntime().Destroy(entity->Owner());
    _avatarMapEntityInstance = nullptr;
    m_entityLife.reset();
    _initialized = false;
    m_started = false;
}

} // namespace Ruvadi::Map::Avatar

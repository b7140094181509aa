/*
 * Builds a fighter's model in the combat scene, follows its load and takes it down again.
 * InitCharacterVisuals starts one of two asynchronous paths, a model template or the avatar
 * system, and both end in InitializeCharacter, FinishVisuals, the spawn event and the runtime tag.
 * m_visualsState steers it all: a load callback goes on only while the state is Loading and its
 * own asset list or avatar is still the current one. A failure or the timeout leads to
 * GiveUpVisuals, after which the character counts as ready without a model. CleanupCharacter
 * undoes the work and returns the state to NotStarted.
 */
#include "combat/presentation/board/CombatCharacter.h"

#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/PropCategoryToAnimKitMap.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/events/PropHolder.h"
#include "animation/playback/JointPathCollection.h"
#include "animation/playback/RigTypeHelper.h"
#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "avatar/api/IAvatarInstance.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "boot/services/IRuntimeTagManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "cinematics/api/Cutscene.h"
#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/core/IRandomAvatarSource.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/encounters/CharacterPooledObjects.h"
#include "combat/presentation/encounters/CombatCharacterData.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace
{

// The group is made at the first call, not during static initialisation, so it does not depend on
// the order in which other globals are built.
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.character", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

using Kind = Protos::Gmt::Combat::CharacterProtoWrapper::OneofCharacterOneofCase;
using Protos::Gmt::Combat::CCOTaskType;

// Looked up again at each use and not stored, so every caller has to handle null.
ICombatBoardRunner* Runner()
{
    return Ruvadi::Core::Singleton<ICombatBoardRunner>::Get(); // none: a character outside a fight
}

// A content object the asset list keeps loaded, handed to holders that take shared pointers; the list's life is
// the character's, which outlives the holders on its model.
template <typename T> std::shared_ptr<const T> Borrowed(const T* object)
{
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // deletes nothing. It dangles once the asset list unloads the object, and a weak_ptr made from
    // it is expired from the start. A null object gives a null pointer.
    return std::shared_ptr<const T>(std::shared_ptr<const T>{}, object);
}

// The loaded object of a content key or reference, when the list loaded it.
template <typename T, typename Key> T* Loaded(Boot::Content::IAssetList* list, const Key& key)
{
    // A null list and an object that is not there look the same to the caller: both give null.
    return list != nullptr ? list->GetAsset<T>(key) : nullptr;
}

} // namespace

// The core entity and its proto are kept by address, so the entity must outlive this object. Max
// and start energies come in as separate arguments and are stored unclamped.
CombatCharacter::CombatCharacter(const Core::ICharacterEntity& coreCharacter, CombatActor* owner, int maxCharEnergy,
                                 int index, int maxObEnergy, int startCharEnergy, int startObEnergy)
    : Name(coreCharacter.Name()), CoreCharacterEntity(&coreCharacter), CharacterProto(&coreCharacter.DataProto()),
      VersionProto(coreCharacter.VersionData()), OwnerActor(owner), MaxCharEnergy(maxCharEnergy),
      CharEnergy(startCharEnergy), MaxObEnergy(maxObEnergy), ObEnergy(startObEnergy), Index(index)
{
    // Reads Name, which the initialiser list has already set.
    InitCharacterFactions();
    CharacterCommand = std::make_shared<Command>("Character", CCOTaskType::CCO_TASK_ABILITY_01, false, 1);
    // Actor id 0 counts as the players' side even when IsFriendlySide says no. Without an owner
    // the character is not on that side. This asks the actor itself, while IsFriendly asks the
    // runner for the team.
    const bool playersSide = owner != nullptr && (owner->Id() == 0 || owner->IsFriendlySide());
    // From here on only the players' side gets commands. Other characters keep CharacterCommand
    // alone, and GetCommandForTaskType hands out null for the rest.
    if (!playersSide)
        return;
    TapCommand = std::make_shared<Command>("Tap", CCOTaskType::CCO_TASK_ATTACK, true, 1);
    SwipeCommand = std::make_shared<Command>("Swipe", CCOTaskType::CCO_TASK_SWIPE_ATTACK, true, 1);
    SwitchLeft = std::make_shared<Command>("MoveLeft", CCOTaskType::CCO_TASK_SWITCH_TARGET_LEFT, false, 0);
    SwitchRight = std::make_shared<Command>("MoveRight", CCOTaskType::CCO_TASK_SWITCH_TARGET_RIGHT, false, 0);
    SwapCharacterCommand = std::make_shared<Command>("SwapCharacter", CCOTaskType::CCO_TASK_SWITCH_CHARACTER, false, 0);
    SecondaryAttackCommand = std::make_shared<Command>("SecondaryTap", CCOTaskType::CCO_TASK_SECONDARY_ATTACK, true, 1);
}

// A character with a name but no combat data behind it: CoreCharacterEntity, CharacterProto and
// VersionProto are null, and neither commands nor factions are set up here.
CombatCharacter::CombatCharacter(std::string name, CombatActor* owner)
    : Name(std::move(name)), CoreCharacterEntity(nullptr), CharacterProto(nullptr), VersionProto(nullptr),
      OwnerActor(owner)
{
}

// Frees the timer and the content lists only. The model, the effect pools and the tag are taken
// down by CleanupCharacter, which also clears both list pointers, so after it there is nothing
// left to unload here.
CombatCharacter::~CombatCharacter()
{
    std::exchange(m_loadTimeout, {}).Kill();
    if (_assetListPrimary != nullptr)
        _assetListPrimary->Unload();
    if (_assetListInit != nullptr)
        _assetListInit->Unload();
}

// The model object belongs to the scene and is held here by weak reference only, so the result can
// be null and should be fetched again after anything that may destroy the model.
CharacterVisuals* CombatCharacter::Visuals() const
{
    return m_visuals.Get();
}

ActorVisuals* CombatCharacter::GetActorVisuals() const
{
    return m_actorVisuals.Get();
}

// The avatar instance wins over the template one. On the avatar path it is stored as soon as the
// build starts, so the instance returned may not have a mesh yet. Before either path has made one
// the result is null.
std::shared_ptr<Avatar::Mesh::IMeshInstance> CombatCharacter::SharedMeshInstance() const
{
    if (_avatarInstance != nullptr)
        return _avatarInstance;
    return m_meshInstance;
}

void CombatCharacter::InitCharacterFactions()
{
    // Cleared first, so a name the roster gives no ids for ends with an empty list and not with
    // ids from an earlier call.
    CharacterFactionIds.clear();
    const auto* roster = Ruvadi::Core::Singleton<State::IRosterManager>::Get(); // none: no factions known
    if (roster == nullptr)
        return;
    if (const std::vector<std::string>* ids = roster->GetCharacterFactionIds(Name, nullptr))
        CharacterFactionIds = *ids;
}

// The result is null when the command was not made for this character, as with a swipe on an
// enemy.
std::shared_ptr<Command> CombatCharacter::GetCommandForTaskType(Protos::Gmt::Combat::CCOTaskType taskType) const
{
    switch (taskType)
    {
    case CCOTaskType::CCO_TASK_SWIPE_ATTACK:
        return SwipeCommand;
    case CCOTaskType::CCO_TASK_ABILITY_01:
        return CharacterCommand;
    case CCOTaskType::CCO_TASK_SWITCH_TARGET_LEFT:
        return SwitchLeft;
    case CCOTaskType::CCO_TASK_SWITCH_TARGET_RIGHT:
        return SwitchRight;
    case CCOTaskType::CCO_TASK_SECONDARY_ATTACK:
        return SecondaryAttackCommand;
    // Every task type not listed above, the plain attack among them, gives the tap command.
    default:
        return TapCommand;
    }
}

// Gives the cutscene ids of one ability in action order. A task with a cutscene for each action
// and three actions yields three ids; any other task yields exactly one. Ids may be empty strings,
// and a null task or one without actions yields an empty list, which InitializeCharacter fills
// with a default.
std::vector<std::string> CombatCharacter::GetActionCutsceneData(const Protos::Gmt::Combat::ActionTask* actionTask)
{
    std::vector<std::string> ids;
    if (actionTask == nullptr)
        return ids;
    if (actionTask->CutsceneType == Protos::Gmt::Combat::CutsceneType::CUTSCENE_EACH_ACTION)
        for (const auto& action : actionTask->Actions)
            ids.push_back(action.U3DCutSceneEach);
    else
        ids.push_back(actionTask->U3DCutSceneForAll);
    return ids;
}

// Picks the look of a bot: the avatar preset its template names, or else a random one. The result
// is empty without a character proto, when the named preset cannot be found, or when a random look
// is needed and there is no source for it.
std::optional<Protos::Gmt::PlayerAvatar> CombatCharacter::FetchAvatarData(bool isAvatarAlly) const
{
    if (CharacterProto == nullptr)
        return std::nullopt;
    // The ally and the plain bot keep their preset id in different members of the proto's choice,
    // so isAvatarAlly has to match the case that is set.
    const std::string& presetId =
        isAvatarAlly ? CharacterProto->AvatarAlly().RefCcobotBotPreset : CharacterProto->BotPreset().RefCcobotBotPreset;
    const auto* templates = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none: no preset can be read
    const auto* bot = templates != nullptr ? templates->TryGet<Protos::Gmt::Combat::CombatCoreBots>(presetId) : nullptr;
    // An unknown bot id and a bot whose model is not an avatar preset both skip this block and get
    // a random look.
    if (bot != nullptr &&
        bot->AvatarModel->ModelTypeCase() == Protos::Gmt::Combat::AvatarModel::ModelTypeOneofCase::RefPlavAvatarPreset)
    {
        if (const auto* preset = templates->TryGet<Protos::Gmt::PlayerAvatar>(bot->AvatarModel->RefPlavAvatarPreset()))
            return *preset;
        Log().Error("{0}: avatar preset {1} of bot {2} is missing", Name, bot->AvatarModel->RefPlavAvatarPreset(),
                    presetId);
        // A preset that is named but not found ends here, so the error is not hidden behind a
        // random look.
        return std::nullopt;
    }
    const auto* looks = Ruvadi::Core::Singleton<Core::IRandomAvatarSource>::Get(); // none: no random look
    if (looks == nullptr)
        return std::nullopt;
    return looks->RandomizeAvatar();
}

// Has an effect on the avatar path only; a character made from a model template has no avatar
// instance.
void CombatCharacter::DisplayWeapon(Protos::Gmt::PlayerAvatar_WeaponDisplayPreference preference)
{
    if (_avatarInstance != nullptr)
        _avatarInstance->SetManualWeaponDisplayPreference(preference);
}

// Runs when the avatar's prop holder reports its props hidden; OnAvatarKitsLoaded registers it.
void CombatCharacter::OnHideAllWeapons()
{
    DisplayWeapon(Protos::Gmt::PlayerAvatar_WeaponDisplayPreference::NONE);
}

// Without a runner or an owner the answer is false, so such a character takes the branches meant
// for enemies wherever only this test is used.
bool CombatCharacter::IsFriendly() const
{
    const ICombatBoardRunner* runner = Runner();
    return runner != nullptr && OwnerActor != nullptr &&
           runner->TeamOf(*OwnerActor) == Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA;
}

bool CombatCharacter::IsCharacterReady() const
{
    // A character that gave up on its visuals reports ready, so whoever waits for this does not
    // wait forever for a model that will not come.
    if (m_visualsState == VisualsState::WithoutVisuals)
        return true;
    const CharacterVisuals* visuals = Visuals();
    // The Ready state only means that the load has ended; the visuals component must exist still
    // and agree that it is ready too.
    return m_visualsState == VisualsState::Ready && visuals != nullptr && visuals->IsCharacterReady();
}

void CombatCharacter::InitCharacterVisuals(ActorVisuals& actorVisuals)
{
    // A second call during a load or after it does nothing. NotStarted and WithoutVisuals pass, so
    // a character that gave up can try again.
    if (m_visualsState == VisualsState::Loading || m_visualsState == VisualsState::Ready)
        return;
    // Set before ArmLoadTimeout, which reaches the tween library through this reference.
    m_actorVisuals = Engine::MakeWeakRef(&actorVisuals);
    // Set before either path starts, because the load callbacks drop their result in any other
    // state.
    m_visualsState = VisualsState::Loading;
    ICombatBoardRunner* runner = Runner();
    const CombatBoard* board = runner != nullptr ? runner->Board() : nullptr;
    Engine::Vector3 spawn = board != nullptr && OwnerActor != nullptr ? board->GetPosition(*OwnerActor)
                                                                      : actorVisuals.Owner().GetTransform().Position();
    // The enemy on show starts ENEMY_SPAWN_DEPTH below its board place; its benched team mates and
    // friendly characters start at the place itself.
    if (!IsFriendly() && OwnerActor != nullptr && OwnerActor->SelectedCharacter() == this)
        spawn.y -= ENEMY_SPAWN_DEPTH;
    // Name and actor id together tell apart two actors that field the same character: a "Wolf" of
    // actor 3 is tagged "Wolf_3". Without an owner the id is 0. CleanupCharacter removes the tag
    // by this stored string.
    _runtimeTag = Name + "_" + std::to_string(OwnerActor != nullptr ? OwnerActor->Id() : 0);
    // Armed before the path starts, so a path that ends at once finds the timer there to kill.
    ArmLoadTimeout();

    const Kind kind = CharacterProto != nullptr ? CharacterProto->OneofCharacterCase() : Kind::None;
    // Only a plain character, or one without a proto or a set case, is built from a model
    // template. All other kinds go through the avatar system.
    m_avatarPath = kind != Kind::None && kind != Kind::Character;
    if (m_avatarPath)
        StartAvatarPath(actorVisuals, spawn);
    else
        StartModelTemplatePath(actorVisuals, spawn);
}

// Starts the clock that ends a load which never reports back. Without the actor's root object
// there is no tween library at hand and the load runs without a limit.
void CombatCharacter::ArmLoadTimeout()
{
    const ICombatBoardRunner* runner = Runner();
    const float timeout =
        runner != nullptr ? runner->VisualsLoadTimeout() : ICombatBoardRunner::kDefaultVisualsLoadTimeout;
    ActorVisuals* root = GetActorVisuals();
    if (root == nullptr)
        return;
    auto& tweens = root->GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    // Unscaled time keeps the limit running when the game's time is slowed or paused. The weak
    // reference lets the character go while the call is pending.
    m_loadTimeout = tweens.DelayedCall(
        timeout,
        [weak = Weak(), timeout]
        {
            const auto self = weak.lock();
            if (self == nullptr)
                return;
            // Cleared before GiveUpVisuals, which would otherwise kill a call that is running at
            // this moment.
            self->m_loadTimeout = {}; // spent
            if (self->m_visualsState == VisualsState::Loading)
                self->GiveUpVisuals("no model after " + std::to_string(timeout) + " s");
        },
        Engine::TimeSource::Unscaled);
}

// Ends a load without a model. It does nothing once the state is Ready or WithoutVisuals, so a
// late failure cannot take a finished model away. The content list is not unloaded here; a load
// still under way unloads it in its callback.
void CombatCharacter::GiveUpVisuals(std::string_view why)
{
    std::exchange(m_loadTimeout, {}).Kill();
    if (m_visualsState == VisualsState::Ready || m_visualsState == VisualsState::WithoutVisuals)
        return;
    m_visualsState = VisualsState::WithoutVisuals;
    // The flag is not reset here, so a character that tries again and fails again logs only its
    // first reason.
    if (!std::exchange(m_giveUpLogged, true))
        Log().Error("{0} of actor {1} fights without visuals: {2}", Name, OwnerActor != nullptr ? OwnerActor->Id() : 0,
                    why);
}

// ---- The model-template path

void CombatCharacter::StartModelTemplatePath(ActorVisuals& actorVisuals, Engine::Vector3 spawnPosition)
{
    auto* loader = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: no content to build from
    if (loader == nullptr)
    {
        GiveUpVisuals("no asset loader");
        return;
    }
    auto list = loader->CreateList();
    // Stored before Load, because the callback compares its list with this member and a load that
    // completes at once must find it in place.
    _assetListPrimary = list;
    list->AddAsset(std::string(ENTITY_ADDRESSABLE_PREFIX) + Name);
    list->AddAsset(std::string(CCD_ADDRESSABLE_PREFIX) + Name);
    list->Load().OnCompleted(
        [weak = Weak(), weakList = std::weak_ptr(list), visualsRef = Engine::MakeWeakRef(&actorVisuals),
         spawnPosition](const auto& done)
        {
            // The list is the character's: one that went with its character released its content then.
            const auto self = weak.lock();
            const auto list = weakList.lock();
            if (self == nullptr || list == nullptr)
                return;
            ActorVisuals* root = visualsRef.Get();
            // Three ways for the load to be out of date: the actor's root object is gone, a newer
            // attempt has put its own list in place, or the timeout has already given up.
            if (root == nullptr || self->_assetListPrimary != list || self->m_visualsState != VisualsState::Loading)
            {
                list->Unload(); // a load the character gave up on
                return;
            }
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
            {
                self->GiveUpVisuals("the model content failed to load");
                return;
            }
            self->OnModelTemplateLoaded(*root, spawnPosition);
        });
}

// Turns the loaded template into a live model in a fixed order: create the instance, add the
// visuals, gather the animation sets, initialise, and only then announce it. The steps before the
// visuals component is added can still give up.
void CombatCharacter::OnModelTemplateLoaded(ActorVisuals& actorVisuals, Engine::Vector3 spawnPosition)
{
    const std::string modelKey = std::string(ENTITY_ADDRESSABLE_PREFIX) + Name;
    auto* modelTemplate = Loaded<Engine::GameObject>(_assetListPrimary.get(), modelKey);
    auto* assembler = modelTemplate != nullptr ? modelTemplate->GetComponent<Avatar::Mesh::IMeshAssembler>() : nullptr;
    if (assembler == nullptr)
    {
        GiveUpVisuals(modelKey + " has no model assembler");
        return;
    }
    // The model is made as a child of the actor's root, at the spawn position and with the root's
    // rotation.
    Engine::Transform& parent = actorVisuals.Owner().GetTransform();
    std::shared_ptr<Avatar::Mesh::IMeshInstance> instance = assembler->CreateInstance(
        Avatar::Mesh::AbstractMeshData(spawnPosition, parent.Rotation(), &parent), std::nullopt);
    Engine::GameObject* model = instance != nullptr ? instance->Mesh() : nullptr;
    if (model == nullptr)
    {
        GiveUpVisuals(modelKey + " made no model");
        return;
    }
    auto& visuals = model->AddComponent<CharacterVisuals>();
    m_visuals = Engine::MakeWeakRef(&visuals);

    // Character data is optional: without it the model still goes on, with an error in the log and
    // no animation sets added from kits.
    const auto* data = Loaded<CombatCharacterData>(_assetListPrimary.get(), std::string(CCD_ADDRESSABLE_PREFIX) + Name);
    visuals.CombatCharacterData = data;
    auto& list = Ruvadi::Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimationPrioritySetList>(*model);
    if (data != nullptr)
    {
        data->UpdateInstance(*model);
        // Marks the first kit that is found, not the first in the list. With kits A, B and C where
        // A did not load, B supplies the melee weapon data and the sets of B and C are added in
        // that order. If B carries no weapon data the pointer stays null and C is not asked.
        bool first = true;
        for (const auto& kitReference : data->AnimKits)
        {
            const auto* kit =
                Loaded<Animation::Events::AnimationPrioritySetList>(_assetListPrimary.get(), kitReference);
            if (kit == nullptr)
                continue;
            if (std::exchange(first, false))
                visuals.MeleeWeaponData = kit->Owner().GetComponent<CombatWeaponData>();
            list.PrioritySets.insert(list.PrioritySets.end(), kit->PrioritySets.begin(), kit->PrioritySets.end());
        }
        // The character's own set goes in last, behind those of the kits. It is borrowed from the
        // asset list, so it stays valid only until CleanupCharacter unloads that list.
        if (const auto* set = Loaded<Animation::AnimationPrioritySet>(_assetListPrimary.get(), data->CharacterSet))
            list.PrioritySets.push_back(Borrowed(set));
    }
    else
        Log().Error("{0}: no combat character data {1}{0}", Name, CCD_ADDRESSABLE_PREFIX);
    // Init and CombineSets run after the last set has been added, since sets added later would not
    // be part of the combination.
    list.Init();
    list.CombineSets(false);

    // Must come before the move below: it takes the instance by reference through the local
    // pointer, which the move leaves empty.
    InitializeCharacter(*instance, GetActionCutsceneData(CoreCharacterEntity->Ability_01_Ref()),
                        GetActionCutsceneData(CoreCharacterEntity->Ability_02_Ref()));
    m_meshInstance = std::move(instance);
    FinishVisuals();
    // On this path only a selected enemy is announced; a friendly character sends no event.
    SendSpawnEvent(true);
    AddRuntimeTag();
}

// ---- The avatar path

void CombatCharacter::StartAvatarPath(ActorVisuals& /*actorVisuals*/, Engine::Vector3 spawnPosition)
{
    auto* avatars = Ruvadi::Core::Singleton<Avatar::IAvatarManager>::Get(); // none: no avatar can be built
    if (avatars == nullptr)
    {
        GiveUpVisuals("no avatar manager");
        return;
    }
    const Kind kind = CharacterProto->OneofCharacterCase();
    std::optional<Protos::Gmt::PlayerAvatar> look;
    // A friendly avatar wears the player's own look, an enemy one the look written in its proto.
    if (kind == Kind::Avatar)
        look = IsFriendly() ? avatars->GetPlayerAvatar()
                            : std::optional<Protos::Gmt::PlayerAvatar>(CharacterProto->Avatar().AvatarModel.Get());
    else if (kind == Kind::PlayerVariant && !IsFriendly())
    {
        // The enemy variant is derived from the player's own avatar, so without that avatar there
        // is no look and the path gives up below.
        if (const auto own = avatars->GetPlayerAvatar())
            look = avatars->AsVariant(*own, CharacterProto->PlayerVariant().RefPavvVariant);
    }
    else
        look = FetchAvatarData(kind == Kind::AvatarAlly);
    if (!look)
    {
        GiveUpVisuals("no avatar look");
        return;
    }

    Avatar::AvatarBuildInfo buildInfo{.Optimize = true, .GetGraph = nullptr, .Feature = State::FeatureState::Combat};
    std::shared_ptr<Avatar::IAvatarInstance> instance = avatars->CreateInstance(nullptr, Name, buildInfo);
    if (instance == nullptr)
    {
        GiveUpVisuals("the avatar system made no model");
        return;
    }
    // Stored before the build starts, because the callback takes an instance other than this one
    // as out of date.
    _avatarInstance = instance;
    avatars->InitInstanceAsync(instance, *look, std::nullopt)
        .OnCompleted(
            [weak = Weak(), instance, spawnPosition](const auto& done)
            {
                const auto self = weak.lock();
                if (self == nullptr || self->_avatarInstance != instance ||
                    self->m_visualsState != VisualsState::Loading)
                {
                    instance->Dispose(); // built for a character that went
                    return;
                }
                self->OnAvatarBuilt(instance, done.Status() == Engine::AsyncOperationStatus::Succeeded, spawnPosition);
            });
}

// Second stage of the avatar path: the weapons on the finished avatar decide which animation kits
// to load. It has to wait for the build, since the weapon meshes are read from the instance.
void CombatCharacter::OnAvatarBuilt(std::shared_ptr<Avatar::IAvatarInstance> instance, bool succeeded,
                                    Engine::Vector3 spawnPosition)
{
    if (!succeeded || instance->Mesh() == nullptr)
    {
        GiveUpVisuals("the avatar build failed");
        return;
    }
    const ICombatBoardRunner* runner = Runner();
    const Animation::Events::PropCategoryToAnimKitMap* kits = runner != nullptr ? runner->AnimKitMap() : nullptr;
    auto* loader = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: no kits to load
    if (loader == nullptr)
    {
        GiveUpVisuals("no asset loader");
        return;
    }
    auto list = loader->CreateList();
    _assetListPrimary = list;
    // Emptied first, so that without a kit map the keys stay empty and takeKit does not look up
    // kits from an earlier attempt.
    m_primaryKit.clear();
    m_secondaryKit.clear();
    if (kits != nullptr)
    {
        const auto melee = instance->GetMeleeWeaponMeshInstances();
        const auto ranged = instance->GetRangedWeaponMeshInstances();
        // Null means either no weapon of that sort or no kit for it, and the map's default kit
        // steps in below. An avatar with a melee weapon the map knows and no ranged weapon loads
        // the matching primary kit and the default secondary one.
        const Boot::Content::AssetReference* primary = melee.empty() ? nullptr : kits->GetAPSL(melee);
        const Boot::Content::AssetReference* secondary = ranged.empty() ? nullptr : kits->GetAPSL(ranged);
        // The key is kept in a member because OnAvatarKitsLoaded looks the kit up again by the
        // same key.
        m_primaryKit = (primary != nullptr ? *primary : kits->GetDefaultPrimaryAnimationKit()).AssetGUID;
        m_secondaryKit = (secondary != nullptr ? *secondary : kits->GetDefaultSecondaryAnimationKit()).AssetGUID;
        list->AddAsset(m_primaryKit);
        list->AddAsset(m_secondaryKit);
    }
    list->AddAsset(ARM_TWIST_JOINT_ADDRESSABLE);
    list->AddAsset(LEG_TWIST_JOINT_ADDRESSABLE);
    list->Load().OnCompleted(
        [weak = Weak(), weakList = std::weak_ptr(list), spawnPosition](const auto& done)
        {
            const auto self = weak.lock();
            const auto list = weakList.lock();
            if (self == nullptr || list == nullptr)
                return;
            // The same test as on the template path: a replaced list or a load that has ended
            // otherwise is unloaded and dropped.
            if (self->_assetListPrimary != list || self->m_visualsState != VisualsState::Loading)
            {
                list->Unload();
                return;
            }
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
            {
                self->GiveUpVisuals("the animation kits failed to load");
                return;
            }
            self->OnAvatarKitsLoaded(spawnPosition);
        });
}

// Last stage of the avatar path: hangs the model under the actor, gives it weapons, animation sets
// and rig data from the loaded kits, then finishes as the template path does.
void CombatCharacter::OnAvatarKitsLoaded(Engine::Vector3 spawnPosition)
{
    Engine::GameObject* model = _avatarInstance->Mesh();
    ActorVisuals* root = GetActorVisuals();
    // Both objects belong to the scene and may have been destroyed while the kits loaded.
    if (model == nullptr || root == nullptr)
    {
        GiveUpVisuals("the avatar model went while its kits loaded");
        return;
    }
    model->GetTransform().SetParent(&root->Owner().GetTransform());
    // Only a character that is not friendly is put at the spawn position, which for the selected
    // enemy includes the lowered start.
    if (!IsFriendly())
        model->GetTransform().SetPositionAndRotation(spawnPosition, model->GetTransform().Rotation());

    auto& visuals = model->AddComponent<CharacterVisuals>();
    m_visuals = Engine::MakeWeakRef(&visuals);
    auto& list = Ruvadi::Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimationPrioritySetList>(*model);
    // Drops sets the model already carried, so that the list holds only those of the two kits.
    list.PrioritySets.clear();
    list.Init();

    // Takes one kit into the visuals. A kit that is absent or has an empty key is logged and
    // skipped, so the character still gets a model, only without that weapon's data and sets.
    const auto takeKit = [&](const std::string& key, bool primary)
    {
        const auto* kit = key.empty() ? nullptr : Loaded<Engine::GameObject>(_assetListPrimary.get(), key);
        if (kit == nullptr)
        {
            Log().Error("{0}: the {1} animation kit object is missing from the asset list", Name,
                        primary ? "primary" : "secondary");
            return;
        }
        const auto* weapon = kit->GetComponent<CombatWeaponData>();
        (primary ? visuals.MeleeWeaponData : visuals.RangedWeaponData) = weapon;
        // CleanupCharacter clears these pools again through the weapon data pointer stored just
        // above, so that pointer must not change in between.
        if (weapon != nullptr)
            CharacterPooledObjects::SetupVFXPools(weapon->CharacterPooledObjects);
        if (const auto* kitList = kit->GetComponent<Animation::Events::AnimationPrioritySetList>())
        {
            list.PrioritySets.insert(list.PrioritySets.end(), kitList->PrioritySets.begin(),
                                     kitList->PrioritySets.end());
            // The fighting style is set only when the kit has both weapon data and an animation
            // list.
            if (weapon != nullptr)
                (primary ? visuals.PrimaryFightingStyle : visuals.SecondaryFightingStyle) = weapon->FightingStyle;
        }
    };
    // The primary kit goes first, so its sets stand ahead of the secondary kit's in the list.
    takeKit(m_primaryKit, true);
    takeKit(m_secondaryKit, false);

    if (auto* props = _avatarInstance->PropHolder())
        m_propsHiddenHandler = props->AddOnPropsHidden(
            [weak = Weak()]
            {
                if (const auto self = weak.lock())
                    self->OnHideAllWeapons();
            });
    // The character starts with its melee weapon on show.
    DisplayWeapon(Protos::Gmt::PlayerAvatar_WeaponDisplayPreference::MELEE);
    // Runs after both kits have been taken, so the combination covers the sets of both.
    list.CombineSets(false);
    Ruvadi::Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimEventLoader>(*model);

    auto& rig = Ruvadi::Core::MiscHelper::GetOrAddComponent<Animation::Playback::RigTypeHelper>(*model);
    rig.RigType = Animation::AnimationRigType::Small;
    // The joint paths are borrowed from the asset list, so the list has to stay loaded as long as
    // the rig uses them. Both are set before Init.
    rig._armTwistJointsPaths = Borrowed(
        Loaded<Animation::Playback::JointPathCollection>(_assetListPrimary.get(), ARM_TWIST_JOINT_ADDRESSABLE));
    rig._legTwistJointsPaths = Borrowed(
        Loaded<Animation::Playback::JointPathCollection>(_assetListPrimary.get(), LEG_TWIST_JOINT_ADDRESSABLE));
    rig.Init();

    model->AddComponent<Animation::Events::CharacterAnimEventContext>(
        Name, std::vector<Ruvadi::Core::TagCat>{
                  {"Small", "size"}, {"Flesh", "material"}, {"TypeHuman", "species"}, {"VOAvatar", "gender"}});
    Ruvadi::Core::MiscHelper::GetOrAddComponent<Animation::Events::PropCharacterInteractionContext>(*model);

    InitializeCharacter(*_avatarInstance, GetActionCutsceneData(CoreCharacterEntity->Ability_01_Ref()),
                        GetActionCutsceneData(CoreCharacterEntity->Ability_02_Ref()));
    FinishVisuals();
    // Unlike on the template path, benched enemies and friendly characters are announced too.
    SendSpawnEvent(false);
    AddRuntimeTag();
}

// ---- Both paths

void CombatCharacter::InitializeCharacter(Avatar::Mesh::IMeshInstance& instance,
                                          std::vector<std::string> charAbility01Cutscene,
                                          std::vector<std::string> charAbility02Cutscene)
{
    CharacterVisuals* visuals = Visuals();
    if (visuals == nullptr)
        return;
    visuals->Initialize(*this, instance);
    visuals->SetupInitialAnimationState();

    // An ability without cutscene ids gets the default cinematic, the second ability the same one
    // as the first. A list that holds one empty id is not empty and gets no default.
    for (auto* ids : {&charAbility01Cutscene, &charAbility02Cutscene})
        if (ids->empty())
            ids->push_back(DEFAULT_ABILITY01_CINEMATIC);
    if (auto* loader = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Get()) // none: no cutscenes to load
    {
        // A list of its own, apart from the model's content. The character becomes Ready without
        // waiting for it, so the ability maps may still be empty when the fight sees the
        // character.
        auto list = loader->CreateList();
        _assetListInit = list;
        for (const auto* ids : {&charAbility01Cutscene, &charAbility02Cutscene})
            for (const std::string& id : *ids)
                list->AddAsset(id);
        list->Load().OnCompleted(
            [weak = Weak(), weakList = std::weak_ptr(list), first = std::move(charAbility01Cutscene),
             second = std::move(charAbility02Cutscene)](const auto&)
            {
                const auto self = weak.lock();
                const auto list = weakList.lock();
                if (self == nullptr || list == nullptr)
                    return;
                CharacterVisuals* target = self->Visuals();
                // The model went, or CleanupCharacter or a newer load replaced the list, so the
                // cutscenes have no one to go to.
                if (target == nullptr || self->_assetListInit != list)
                {
                    list->Unload();
                    return;
                }
                // Adds the cutscenes of one ability to its map and passes over empty ids and
                // objects without a cutscene. For the ids "a", "" and "a" the map gets one entry
                // and the log one warning. The map holds plain pointers into the list's content,
                // so the list stays in _assetListInit until clean-up.
                const auto fill = [&](const std::vector<std::string>& ids, auto& map)
                {
                    for (const std::string& id : ids)
                    {
                        if (id.empty())
                            continue;
                        auto* object = list->GetAsset<Engine::GameObject>(id);
                        auto* cutscene = object != nullptr ? object->GetComponent<Cinematics::Cutscene>() : nullptr;
                        if (cutscene == nullptr)
                            continue;
                        if (!map.emplace(id, cutscene).second)
                            Log().Warning("{0}: cutscene {1} is listed twice for one ability; the first is kept",
                                          self->Name, id);
                    }
                };
                fill(first, target->Ability1);
                fill(second, target->Ability2);
            });
    }

    CombatActor* owner = OwnerActor;
    if (owner == nullptr)
        return;
    if (IsFriendly())
    {
        if (visuals->CombatCharacterData != nullptr && visuals->CombatCharacterData->HasEmission)
            visuals->EnableEmission();
        // A benched friendly character is hidden and moved to its inactive place, but its animator
        // keeps running.
        if (owner->SelectedCharacter() != this)
            DeactivateCharacter(true, false);
        return;
    }
    ICombatBoardRunner* runner = Runner();
    const CombatCharacter* target = owner->TargetCharacter();
    const CombatBoard* board = runner != nullptr ? runner->Board() : nullptr;
    const CharacterVisuals* selected =
        owner->SelectedCharacter() != nullptr ? owner->SelectedCharacter()->Visuals() : nullptr;
    Engine::Transform* node = GetVisualTransform();
    // An enemy turns towards its target only when all of these are known; otherwise it keeps the
    // rotation it has.
    if (runner == nullptr || runner->FriendlyPlayer() == nullptr || target == nullptr ||
        target->OwnerActor == nullptr || board == nullptr || node == nullptr)
        return;
    const Engine::Vector3 targetPoint = board->GetPosition(*target->OwnerActor);
    // Only x and z come from the target's place; the height is that of the selected team mate, or
    // the character's own if that one has no visuals. With the target at (4, 0, 6) and a height of
    // 1.5 it looks at (4, 1.5, 6), so a target on lower ground does not tilt it downwards.
    const float height = selected != nullptr ? selected->GetCurrentPosition().y : node->Position().y;
    Engine::LookAt(visuals->GetRuntime().Extension<Engine::RuntimeTweens>().Library(), *node,
                   Engine::Vector3{targetPoint.x, height, targetPoint.z}, 0.25);
}

// Kills the timer and opens the Ready state. Both paths call it before the spawn event, so
// listeners meet a character that has finished loading.
void CombatCharacter::FinishVisuals()
{
    std::exchange(m_loadTimeout, {}).Kill();
    m_visualsState = VisualsState::Ready;
}

// Announces the new model. Enemies send SpawnNewEnemyEvent, with onlyWhenSelected holding back the
// benched ones; everyone else sends SpawnPlayerEvent, and only when onlyWhenSelected is false.
void CombatCharacter::SendSpawnEvent(bool onlyWhenSelected)
{
    // A character without an owner is not an enemy here, although IsFriendly is false for it: it
    // takes the player event, with actor id 0.
    const bool enemy = OwnerActor != nullptr && !IsFriendly();
    if (enemy)
    {
        if (onlyWhenSelected && OwnerActor->SelectedCharacter() != this)
            return;
        Ruvadi::Core::StaticCh<SpawnNewEnemyEvent>::Send(
            {.ActorVisuals = GetActorVisuals(),
             .CharacterVisuals = Visuals(),
             .ActorId = OwnerActor->Id(),
             .MaxEnergy = MaxCharEnergy,
             .CharacterFactionIds = CharacterFactionIds,
             .CharacterLevel = CoreCharacterEntity != nullptr ? CoreCharacterEntity->CharacterLevel() : 0});
        return;
    }
    if (!onlyWhenSelected)
        Ruvadi::Core::StaticCh<SpawnPlayerEvent>::Send({.ActorVisuals = GetActorVisuals(),
                                                        .CharacterVisuals = Visuals(),
                                                        .ActorId = OwnerActor != nullptr ? OwnerActor->Id() : 0,
                                                        .MaxEnergy = MaxCharEnergy});
}

void CombatCharacter::AddRuntimeTag()
{
    if (CharacterVisuals* visuals = Visuals())
        if (auto* tags = visuals->TagHelper())
            tags->AddUniqueTag(_runtimeTag);
}

void CombatCharacter::ActivateCharacter()
{
    if (CharacterVisuals* visuals = Visuals())
    {
        visuals->ToggleVisuals(true);
        visuals->ToggleAnimator(true);
    }
}

// Hides the model before moving it, so the jump to the inactive place is not seen.
// ActivateCharacter turns visuals and animator on again but does not move the model back.
void CombatCharacter::DeactivateCharacter(bool moveToInactiveXForm, bool deactivateAnimator)
{
    CharacterVisuals* visuals = Visuals();
    if (visuals == nullptr)
        return;
    visuals->ToggleVisuals(false);
    if (moveToInactiveXForm)
        visuals->SetTransform(visuals->GetInactiveXform());
    if (deactivateAnimator)
        visuals->ToggleAnimator(false);
}

// Like the setters below, this goes straight to the visuals: a call made before the model exists
// is dropped, not kept for later.
void CombatCharacter::ResetDefenseStates()
{
    if (CharacterVisuals* visuals = Visuals())
        visuals->ResetDefenseStates();
}

void CombatCharacter::SetKillingBlow(bool value)
{
    if (CharacterVisuals* visuals = Visuals())
        visuals->SetKillingBlow(value);
}

void CombatCharacter::SetAttackDodged(bool value)
{
    if (CharacterVisuals* visuals = Visuals())
        visuals->SetAttackDodged(value);
}

void CombatCharacter::SetAttackBlocked(bool value)
{
    if (CharacterVisuals* visuals = Visuals())
        visuals->SetAttackBlocked(value);
}

void CombatCharacter::MoveToPosition(Engine::Vector3 newWorldPosition)
{
    if (CharacterVisuals* visuals = Visuals())
        visuals->MoveToPosition(newWorldPosition);
}

// Gives the transform of the object that carries the animation component, which need not be the
// model's root. Null while there is no model or no such component.
Engine::Transform* CombatCharacter::GetVisualTransform() const
{
    const CharacterVisuals* visuals = Visuals();
    const auto* animation = visuals != nullptr ? visuals->AnimationComponent() : nullptr;
    return animation != nullptr ? &animation->Owner().GetTransform() : nullptr;
}

// Takes everything down in dependency order: timer and handlers, tag, effect pools, model, actor
// root and last the asset lists. Steps whose object never came into being are skipped, so it also
// serves a load that is half done.
void CombatCharacter::CleanupCharacter()
{
    std::exchange(m_loadTimeout, {}).Kill();
    // Has to happen while the avatar instance is still held, since the prop holder is reached
    // through it.
    if (_avatarInstance != nullptr && m_propsHiddenHandler != 0)
        if (auto* props = _avatarInstance->PropHolder())
            props->RemoveOnPropsHidden(std::exchange(m_propsHiddenHandler, 0));
    CharacterVisuals* visuals = Visuals();
    if (visuals != nullptr && !_runtimeTag.empty())
    {
        if (auto* tags = visuals->TagHelper())
        {
            // The tag goes from the model's helper and from the global index, so that a later
            // character with the same name and actor id can claim it.
            tags->RemoveTag(_runtimeTag);
            if (auto* manager = Ruvadi::Core::Singleton<Boot::Services::IRuntimeTagManager>::Get()) // none: no index
                manager->RemoveUniqueTag(_runtimeTag, tags);
        }
    }
    if (visuals != nullptr)
    {
        // The content goes below, before the model's own clean-up at the end of the frame could read it.
        if (const auto* data = std::exchange(visuals->CombatCharacterData, nullptr))
            data->ClearPools();
        // The pools are reached through the weapon data, so they are cleaned before the pointers
        // are cleared and before the list that owns the data is unloaded.
        if (visuals->MeleeWeaponData != nullptr)
            CharacterPooledObjects::CleanupVFXPools(visuals->MeleeWeaponData->CharacterPooledObjects);
        if (visuals->RangedWeaponData != nullptr)
            CharacterPooledObjects::CleanupVFXPools(visuals->RangedWeaponData->CharacterPooledObjects);
        visuals->MeleeWeaponData = visuals->RangedWeaponData = nullptr;
    }
    // The model goes before the content it was made from.
    if (_avatarInstance != nullptr)
        std::exchange(_avatarInstance, nullptr)->Dispose();
    else if (visuals != nullptr && !visuals->Owner().IsDestroyed())
        visuals->GetRuntime().Destroy(visuals->Owner());
    m_meshInstance.reset();
    if (ActorVisuals* root = GetActorVisuals(); root != nullptr && !root->Owner().IsDestroyed())
        root->GetRuntime().Destroy(root->Owner());
    // Emptying the members before Unload also makes callbacks still under way see that their list
    // is no longer the current one.
    for (auto* list : {&_assetListPrimary, &_assetListInit})
        if (auto held = std::exchange(*list, nullptr))
            held->Unload();
    m_visuals.Reset();
    // Back to the start, so InitCharacterVisuals can build the character again.
    m_visualsState = VisualsState::NotStarted;
}

} // namespace Ruvadi::Combat::Presentation

#pragma once
// One hero or enemy character of a combat actor: its template data, input commands and energies, and its visuals,
// built asynchronously from content. The player's avatar and avatar-like characters (bots, allies, variants) are
// assembled by the avatar system (optimised, feature Combat) and dressed with the animation kits of their weapons;
// every other character is the model template "ent_" + name with its combat data "CCD_" + name. A load that fails,
// or that has not ended after the fight's time-out, leaves the character ready without visuals (logged once): it
// still fights. Completions that arrive after the character went touch nothing and release what they made.
// Owned by its actor (shared, so completions hold it weakly); main thread only.
//
//     auto hero = std::make_shared<CombatCharacter>(*entity, &actor, maxEnergy, 0, maxOb, startEnergy, startOb);
//     hero->InitCharacterVisuals(*actor.VisualParentObject());
//     if (hero->IsCharacterReady()) ...

#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "engine/tween/SequenceHandle.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Avatar
{
class IAvatarInstance;
}
namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Protos::Gmt
{
class PlayerAvatar;
namespace Combat
{
class ActionTask;
class CharacterProtoWrapper;
class CombatCoreCharacterVersion;
} // namespace Combat
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Protos::Gmt
{
enum class PlayerAvatar_WeaponDisplayPreference : std::int32_t;
}

namespace Ruvadi::Combat::Core
{
class ICharacterEntity;
}

namespace Ruvadi::Combat::Presentation
{

class ActorVisuals;
class CharacterVisuals;
class CombatActor;
class Command;

class CombatCharacter final : public std::enable_shared_from_this<CombatCharacter>
{
public:
    static constexpr const char* DEFAULT_ABILITY01_CINEMATIC = "CA_1Handed_3HitCombo";
    static constexpr const char* DEFAULT_ABILITY02_CINEMATIC = "CA_1Handed_3HitCombo";
    static constexpr const char* ARM_TWIST_JOINT_ADDRESSABLE = "ArmTwistJoints";
    static constexpr const char* LEG_TWIST_JOINT_ADDRESSABLE = "LegTwistJoints";
    static constexpr const char* CCD_ADDRESSABLE_PREFIX = "CCD_";
    static constexpr const char* ENTITY_ADDRESSABLE_PREFIX = "ent_";
    // An enemy's selected character rises into its place from this far below the board.
    static constexpr float ENEMY_SPAWN_DEPTH = 10.0f;

    // Where the visual set-up stands.
    enum class VisualsState
    {
        NotStarted,
        Loading,
        Ready,          // the visuals exist (their animations may still be loading: CharacterVisuals tells)
        WithoutVisuals, // the load failed or timed out: the character fights unseen
    };

    // A character of the simulation: its template data and energies, and the commands of its side (enemies carry
    // only CharacterCommand).
    CombatCharacter(const Core::ICharacterEntity& coreCharacter, CombatActor* owner, int maxCharEnergy, int index,
                    int maxObEnergy, int startCharEnergy, int startObEnergy);
    // A named character without a simulation character (a preview).
    CombatCharacter(std::string name, CombatActor* owner);
    ~CombatCharacter();
    CombatCharacter(const CombatCharacter&) = delete;
    CombatCharacter& operator=(const CombatCharacter&) = delete;

    const std::string Name;
    const Core::ICharacterEntity* const CoreCharacterEntity; // the simulation's; null for a preview
    const Protos::Gmt::Combat::CharacterProtoWrapper* const CharacterProto;
    const Protos::Gmt::Combat::CombatCoreCharacterVersion* const VersionProto;
    CombatActor* const OwnerActor; // owns this character

    int MaxCharEnergy = 0;
    int CharEnergy = 0;
    int MaxObEnergy = 0;
    int ObEnergy = 0;
    int Index = 0;
    std::vector<std::string> CharacterFactionIds;

    // Null where the side has no such command.
    std::shared_ptr<Command> TapCommand;
    std::shared_ptr<Command> SwipeCommand;
    std::shared_ptr<Command> CharacterCommand;
    std::shared_ptr<Command> SwitchLeft;
    std::shared_ptr<Command> SwitchRight;
    std::shared_ptr<Command> SwapCharacterCommand;
    std::shared_ptr<Command> SecondaryAttackCommand;

    // Null until the set-up has built the model (and after it went).
    [[nodiscard]] CharacterVisuals* Visuals() const;
    [[nodiscard]] ActorVisuals* GetActorVisuals() const;
    [[nodiscard]] Avatar::IAvatarInstance* AvatarInstance() const { return _avatarInstance.get(); }
    // The model standing for the character (the avatar, or the model template's instance), shared with the cutscenes
    // that cast it; null until the set-up has built it.
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance> SharedMeshInstance() const;
    [[nodiscard]] const std::string& RuntimeTag() const { return _runtimeTag; }
    [[nodiscard]] VisualsState GetVisualsState() const { return m_visualsState; }
    // Ready to be shown and driven: the visuals' animations are ready, or the set-up gave up and the character
    // fights without visuals.
    [[nodiscard]] bool IsCharacterReady() const;
    // Whether the set-up went by the avatar system.
    [[nodiscard]] bool IsAvatarBuilt() const { return m_avatarPath; }

    void InitCharacterFactions();
    // Swipe, ability 1, the two target switches and the secondary attack have their own; every other task type
    // (ability 2 and the character switch among them) is the tap.
    [[nodiscard]] std::shared_ptr<Command> GetCommandForTaskType(Protos::Gmt::Combat::CCOTaskType taskType) const;
    // The cutscene ids of an ability task: one per action (empty ids kept) or the task's single one.
    [[nodiscard]] static std::vector<std::string>
    GetActionCutsceneData(const Protos::Gmt::Combat::ActionTask* actionTask);
    // The look of a bot, an ally or a variant: the bot preset's avatar preset, else a random look from the combat
    // bots' random source; nothing when neither can be had.
    [[nodiscard]] std::optional<Protos::Gmt::PlayerAvatar> FetchAvatarData(bool isAvatarAlly) const;
    void DisplayWeapon(Protos::Gmt::PlayerAvatar_WeaponDisplayPreference preference);
    void OnHideAllWeapons();

    // Starts the asynchronous set-up under the actor's visuals root and returns at once.
    void InitCharacterVisuals(ActorVisuals& actorVisuals);
    // The visuals' set-up, the ability cutscenes' load, and the side's own steps (emission and the inactive place
    // for the friendly side, the turn towards the target for enemies).
    void InitializeCharacter(Avatar::Mesh::IMeshInstance& instance, std::vector<std::string> charAbility01Cutscene,
                             std::vector<std::string> charAbility02Cutscene);
    void ActivateCharacter();
    void DeactivateCharacter(bool moveToInactiveXForm, bool deactivateAnimator);
    void ResetDefenseStates();
    void SetKillingBlow(bool value);
    void SetAttackDodged(bool value);
    void SetAttackBlocked(bool value);
    void MoveToPosition(Engine::Vector3 newWorldPosition);
    [[nodiscard]] Engine::Transform* GetVisualTransform() const;
    // Ends the character's presence: tags, content, effect pools, the model and the actor's visuals root.
    void CleanupCharacter();

private:
    struct SetUp;

    [[nodiscard]] bool IsFriendly() const;
    [[nodiscard]] std::weak_ptr<CombatCharacter> Weak() { return weak_from_this(); }
    void StartModelTemplatePath(ActorVisuals& actorVisuals, Engine::Vector3 spawnPosition);
    void OnModelTemplateLoaded(ActorVisuals& actorVisuals, Engine::Vector3 spawnPosition);
    void StartAvatarPath(ActorVisuals& actorVisuals, Engine::Vector3 spawnPosition);
    void OnAvatarBuilt(std::shared_ptr<Avatar::IAvatarInstance> instance, bool succeeded, Engine::Vector3 spawn);
    void OnAvatarKitsLoaded(Engine::Vector3 spawnPosition);
    void ArmLoadTimeout();
    void GiveUpVisuals(std::string_view why);
    void FinishVisuals();
    void SendSpawnEvent(bool onlyWhenSelected);
    void AddRuntimeTag();

    Engine::WeakRef<ActorVisuals> m_actorVisuals;
    Engine::WeakRef<CharacterVisuals> m_visuals;
    std::shared_ptr<Avatar::IAvatarInstance> _avatarInstance;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> m_meshInstance; // the model-template path's model
    std::shared_ptr<Boot::Content::IAssetList> _assetListPrimary;
    std::shared_ptr<Boot::Content::IAssetList> _assetListInit;
    std::string _runtimeTag;
    std::string m_primaryKit; // avatar path: the content keys of the two kits
    std::string m_secondaryKit;
    VisualsState m_visualsState = VisualsState::NotStarted;
    bool m_avatarPath = false;
    bool m_giveUpLogged = false;
    std::uint64_t m_propsHiddenHandler = 0; // on the avatar's prop holder; 0: none
    Engine::SequenceHandle m_loadTimeout;
};

} // namespace Ruvadi::Combat::Presentation

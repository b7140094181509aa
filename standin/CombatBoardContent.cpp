#include "standin/CombatBoardContent.h"

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventEntry.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/playback/JointPath.h"
#include "animation/playback/JointPathCollection.h"
#include "animation/playback/RigTypeHelper.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/SceneManager.h"
#include "boot/SceneRootDefault.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/BasicAttackDamageAction.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatBlendTimes.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/board/CombatReactAnimAction.h"
#include "combat/presentation/board/CombatSlowMoAction.h"
#include "combat/presentation/board/DisplayCombatResultsAction.h"
#include "combat/presentation/board/TargetDodgeCondition.h"
#include "combat/presentation/encounters/CombatAnimKitMapAsset.h"
#include "combat/presentation/encounters/CombatCharacterData.h"
#include "combat/presentation/encounters/CombatVisualsManager.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/encounters/CombatWeaponData.h"
#include "core/ComponentReference.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/AnimationEvent.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectRef.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "map/cameras/CameraComponentData.h"
#include "standin/MapActorModels.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using namespace Combat::Presentation;
using Animation::AnimationRigType;
using Avatar::Mesh::AttachPoint;
namespace Events = Animation::Events;

// Content GUIDs of what is found by key rather than by address.
constexpr const char* kBrawlerKitGuid = "0c0de000000000000000000000000b01";
constexpr const char* kGruntSetGuid = "0c0de000000000000000000000000b02";
constexpr const char* kGruntClubGuid = "0c0de000000000000000000000000b03";
constexpr const char* kHitActionsGuid = "0c0de000000000000000000000000b11";
constexpr const char* kDodgeActionsGuid = "0c0de000000000000000000000000b12";
constexpr const char* kComboActionsGuid = "0c0de000000000000000000000000b13";
constexpr const char* kResultActionsGuid = "0c0de000000000000000000000000b14";
constexpr const char* kCameraRigGuid = "0c0de000000000000000000000000b21";
// The character set-up's addresses (its constants, spelled here so the content does not reach into the board).
constexpr const char* kCcdPrefix = "CCD_";
constexpr const char* kArmTwistJoints = "ArmTwistJoints";
constexpr const char* kLegTwistJoints = "LegTwistJoints";
constexpr const char* kFriendlyActorView = "CombatActorView_Friendly";
constexpr const char* kEnemyActorView = "CombatActorView_Enemy";

// Every rig plays the kit's clips: the stand-in's clips key the joints by path, and a path a model lacks is still.
const std::vector<AnimationRigType> kAllRigs{
    AnimationRigType::Child, AnimationRigType::Large, AnimationRigType::Medium, AnimationRigType::Monster,
    AnimationRigType::Small, AnimationRigType::Tall,  AnimationRigType::Tiny};

// Content the asset lists load by address: registered under a GUID key with the address as its label, the object
// named by its address (a list finds what it loaded by the object's name).
void RegisterAddressed(Engine::AssetTable& content, const std::string& guid, std::string_view address,
                       std::shared_ptr<Engine::Object> asset)
{
    content.Register(guid, std::move(asset));
    content.AddLabel(address, guid);
}

void RegisterAddressed(Engine::AssetTable& content, const std::string& guid, std::string_view address,
                       Engine::AssetTable::Builder builder)
{
    content.Register(guid, std::move(builder));
    content.AddLabel(address, guid);
}

// The GUID text of the board's n-th addressed asset.
std::string BoardGuid(int n)
{
    char text[33];
    std::snprintf(text, sizeof text, "0c0de00000000000000000000000c%03x", n);
    return text;
}

std::string ClipKey(std::string_view clip)
{
    return std::string(CombatBoardContent::kBrawlerKit) + "_" + std::string(clip);
}

Engine::AnimationCurve Swing(float seconds, float degrees)
{
    return Engine::AnimationCurve({{0.0f, 0.0f}, {seconds * 0.5f, degrees}, {seconds, 0.0f}});
}

// The dispatcher object as a clip event's object (the persistent scene holds the dispatcher for the run).
Engine::AnimationEvent GameEvent(float time, const Engine::GameObject& dispatcher)
{
    Engine::AnimationEvent event;
    event.FunctionName = std::string(Events::AnimEventHandler::kGameEventFunction);
    event.Time = time;
    event.ObjectReferenceParameter = std::shared_ptr<const Engine::Object>(std::shared_ptr<const void>(), &dispatcher);
    return event;
}

// The six clips of the Brawler kit: short analytic swings of the spine and the head; Move carries the model forward,
// Attack carries the hit and the combo window.
void RegisterClips(Engine::AssetTable& content, const Engine::GameObject& hit, const Engine::GameObject& combo)
{
    struct ClipShape
    {
        const char* Name;
        float Seconds;
        Engine::ClipWrapMode Wrap;
        float SpineDegrees;
    };
    static constexpr ClipShape kClips[] = {
        {"Idle", 2.0f, Engine::ClipWrapMode::Loop, 3.0f},
        {"Move", 1.0f, Engine::ClipWrapMode::Loop, 8.0f},
        {"Attack", CombatBoardContent::kAttackSeconds, Engine::ClipWrapMode::Once, -35.0f},
        {"HitReact", 0.6f, Engine::ClipWrapMode::Once, 20.0f},
        {"Dodge", 0.6f, Engine::ClipWrapMode::Once, 0.0f},
        {"Death", 1.2f, Engine::ClipWrapMode::Once, 80.0f},
    };
    int n = 0;
    for (const ClipShape& shape : kClips)
    {
        ++n;
        auto clip = std::make_shared<Engine::AnimationClip>(ClipKey(shape.Name), shape.Seconds);
        clip->WrapMode = shape.Wrap;
        clip->SetCurve("Hips/Spine", Engine::TransformProperty::LocalEulerX, Swing(shape.Seconds, shape.SpineDegrees));
        clip->SetCurve("Hips/Spine/Spine2/Head", Engine::TransformProperty::LocalEulerY,
                       Swing(shape.Seconds, shape.SpineDegrees * 0.5f));
        if (std::string_view(shape.Name) == "Move")
            clip->SetRootMotion(Engine::Vector3{0.0f, 0.0f, 3.0f}, 0.0f);
        if (std::string_view(shape.Name) == "Dodge")
            clip->SetCurve("Hips", Engine::TransformProperty::LocalPositionX, Swing(shape.Seconds, 0.6f));
        if (std::string_view(shape.Name) == "Attack")
        {
            clip->AddEvent(GameEvent(CombatBoardContent::kAttackHitTime, hit));
            clip->AddEvent(GameEvent(CombatBoardContent::kAttackComboTime, combo));
        }
        const std::string name = clip->Name();
        RegisterAddressed(content, BoardGuid(0x10 + n), name, std::static_pointer_cast<Engine::Object>(clip));
    }
}

std::shared_ptr<const Animation::AnimationSet> ClipSet(std::string_view clip)
{
    auto set = std::make_shared<Animation::AnimationSet>();
    set->Name = std::string(clip);
    set->Entries.push_back({ClipKey(clip), AnimationRigType::Medium, kAllRigs});
    return set;
}

std::shared_ptr<const CombatAnimationCriteria> StateCriteria(CombatAnimationStateId state, std::string name)
{
    auto criteria = std::make_shared<CombatAnimationCriteria>(std::move(name));
    criteria->GameplayState() = CombatAnimationState(state);
    criteria->GameplayState().StateEnabled = true;
    return criteria;
}

Animation::AnimationCriteriaEntry Entry(CombatAnimationStateId state, std::string_view clip, float priority)
{
    auto candidate = std::make_shared<Animation::AnimationPrioritySetEntry>();
    candidate->AnimationSet = ClipSet(clip);
    candidate->Priority = priority;
    candidate->AnimFeatureSetFlags = State::FeatureState::Combat;
    return {StateCriteria(state, std::string("Brawler_") + std::string(clip)), {std::move(candidate)}};
}

// The kit's priority set: the most relevant clip of each combat state a fight plays.
std::shared_ptr<const Animation::AnimationPrioritySet> BrawlerSet()
{
    static const std::shared_ptr<const Animation::AnimationPrioritySet> s_set = []
    {
        auto set = std::make_shared<Animation::AnimationPrioritySet>("PS_Combat_Brawler");
        set->AnimFeatureSetFlags = State::FeatureState::Combat;
        using Id = CombatAnimationStateId;
        // The outros' poses are the victor's idle and the defeated one's hit reaction; an ally's buff swings as an
        // attack.
        set->Entries = {Entry(Id::RestingIdle, "Idle", 1.0f),      Entry(Id::Movement, "Move", 1.0f),
                        Entry(Id::SwapOutMovement, "Move", 1.0f),  Entry(Id::AttackFromIdle, "Attack", 1.0f),
                        Entry(Id::FollowupAttack, "Attack", 1.0f), Entry(Id::HitReact, "HitReact", 1.0f),
                        Entry(Id::Dodge, "Dodge", 1.0f),           Entry(Id::Block, "HitReact", 1.0f),
                        Entry(Id::Death, "Death", 1.0f),           Entry(Id::VictoryPose, "Idle", 1.0f),
                        Entry(Id::DefeatPose, "HitReact", 1.0f),   Entry(Id::Buff, "Attack", 1.0f)};
        return set;
    }();
    return s_set;
}

// The Grunt's own set: the idle again at a higher priority, so the character's set has a say over its kit's.
// Named by its GUID: the combat data names it by that key.
std::shared_ptr<const Animation::AnimationPrioritySet> GruntSet()
{
    static const std::shared_ptr<const Animation::AnimationPrioritySet> s_set = []
    {
        auto set = std::make_shared<Animation::AnimationPrioritySet>(kGruntSetGuid);
        set->AnimFeatureSetFlags = State::FeatureState::Combat;
        set->Entries = {Entry(CombatAnimationStateId::RestingIdle, "Idle", 2.0f)};
        return set;
    }();
    return s_set;
}

template <typename... Actions> void RegisterActions(Engine::AssetTable& content, const char* guid)
{
    content.Register(guid,
                     [guid](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& object = runtime.CreateObject(guid, &runtime.PersistentScene());
                         (object.AddComponent<Actions>(), ...);
                         return object;
                     });
}

// A dispatcher template whose entries run the first action template whose condition holds.
Engine::GameObject&
MakeDispatcher(Engine::Runtime& runtime, const char* name,
               const std::vector<std::pair<Events::AnimEventEntry::Conditions, const char*>>& entries)
{
    auto& object = runtime.CreateObject(name, &runtime.PersistentScene());
    object.SetActive(false);
    object.AddComponent<Events::AnimEventDispatcherPrefab>(Events::EntryHandlingModes::HandleFirstValidEntry,
                                                           AttachPoint::VFX_Spine2);
    int index = 0;
    for (const auto& [conditions, guid] : entries)
    {
        auto& entry =
            runtime.CreateObject(std::string(name) + " entry " + std::to_string(index++), &runtime.PersistentScene());
        entry.GetTransform().SetParent(&object.GetTransform());
        entry.AddComponent<Events::AnimEventEntry>(conditions, Events::ComponentReferenceAnimEventAction(guid));
    }
    // Held by the persistent scene for the run: the clips' events name the object itself.
    return object;
}

std::shared_ptr<Engine::Material> Flat(std::string name, Engine::Color color)
{
    auto material = std::make_shared<Engine::Material>(std::move(name));
    material->SetColor(Engine::Material::kMainColor, color);
    return material;
}

Engine::GameObject& Child(Engine::Runtime& runtime, Engine::Transform& parent, std::string name,
                          Engine::Vector3 localPosition)
{
    auto& child = runtime.CreateObject(std::move(name));
    child.GetTransform().SetParent(&parent);
    child.GetTransform().LocalPosition = localPosition;
    return child;
}

// A skinned box of the body (no bones: it keeps its bind pose and follows the joint it hangs under).
void BodyPart(Engine::Runtime& runtime, Engine::Transform& joint, std::string name, Engine::Vector3 offset,
              Engine::Vector3 size, const std::shared_ptr<Engine::Material>& material)
{
    auto& part = Child(runtime, joint, std::move(name), offset);
    part.GetTransform().LocalScale = size;
    auto& renderer = part.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(Engine::Primitive::CubeMesh());
    renderer.SetMaterial(material);
}

// "ent_<name>": a jointed body about 1.9 m tall around its origin in one colour, with the attach points the fight
// uses; the Grunt also carries its own priority set.
class BodyAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    void Set(std::string name, Engine::Color color)
    {
        m_name = std::move(name);
        m_color = color;
    }

protected:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int> layerOverride) override
    {
        Engine::Runtime& runtime = GetRuntime();
        auto& model = runtime.CreateObject("Model " + m_name);
        model.GetTransform().SetParent(data.Parent);
        model.GetTransform().SetPositionAndRotation(data.Position, data.Rotation);
        const auto body = Flat(m_name + " body", m_color);
        Engine::Transform& root = model.GetTransform();
        Engine::Transform& hips = Child(runtime, root, "Hips", {0.0f, 1.0f, 0.0f}).GetTransform();
        Engine::Transform& spine = Child(runtime, hips, "Spine", {0.0f, 0.1f, 0.0f}).GetTransform();
        Engine::Transform& spine2 = Child(runtime, spine, "Spine2", {0.0f, 0.35f, 0.0f}).GetTransform();
        Engine::Transform& head = Child(runtime, spine2, "Head", {0.0f, 0.45f, 0.0f}).GetTransform();
        BodyPart(runtime, spine, "Torso", {0.0f, 0.3f, 0.0f}, {0.9f, 0.8f, 0.5f}, body);
        BodyPart(runtime, head, "Skull", {0.0f, 0.15f, 0.0f}, {0.4f, 0.4f, 0.4f}, body);
        BodyPart(runtime, hips, "L_Leg", {-0.22f, -0.5f, 0.0f}, {0.3f, 1.0f, 0.3f}, body);
        BodyPart(runtime, hips, "R_Leg", {0.22f, -0.5f, 0.0f}, {0.3f, 1.0f, 0.3f}, body);
        BodyPart(runtime, spine2, "L_Arm", {-0.6f, -0.1f, 0.0f}, {0.25f, 0.8f, 0.25f}, body);
        BodyPart(runtime, spine2, "R_Arm", {0.6f, -0.1f, 0.0f}, {0.25f, 0.8f, 0.25f}, body);
        for (const AttachPoint point : {AttachPoint::VFX_Spine2, AttachPoint::Prop_Spine3, AttachPoint::VFX_Head})
            Child(runtime, point == AttachPoint::VFX_Head ? head : spine2,
                  std::string(Avatar::Mesh::AttachPointName(point)), {0.0f, 0.1f, 0.0f});
        Child(runtime, spine2, std::string(Avatar::Mesh::AttachPointName(AttachPoint::Prop_R_Hand)),
              {0.6f, -0.5f, 0.2f});
        Child(runtime, root, std::string(Avatar::Mesh::AttachPointName(AttachPoint::VFX_Ground)), {});
        model.AddComponent<Engine::Animator>();
        model.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        model.AddComponent<Animation::Playback::RigTypeHelper>();
        // The model carries its kit's and its own sets as authored, so it animates also where the fight does not
        // load the kits its combat data names.
        auto& list = model.AddComponent<Events::AnimationPrioritySetList>();
        list.PrioritySets = {BrawlerSet()};
        if (m_name == CombatBoardContent::kGrunt)
            list.PrioritySets.push_back(GruntSet());
        model.AddComponent<Events::AnimEventLoader>();
        model.AddComponent<Events::AnimEventHandler>();
        // The prop context pairs the character with its opponent for the sounds of hits and abilities, as the avatars'.
        model.AddComponent<Events::PropCharacterInteractionContext>();
        // A hero's model also stands on the map (a quest giver shows its quest's hero): the map's idles first.
        if (m_name != CombatBoardContent::kGrunt)
        {
            MapActorModels::Equip(model);
            list.PrioritySets.push_back(BrawlerSet());
        }
        (void)layerOverride;
        return std::make_shared<Avatar::Mesh::ObjectMeshInstance>(model);
    }

private:
    std::string m_name = CombatBoardContent::kGrunt;
    Engine::Color m_color = CombatBoardContent::kGruntColor;
};

void RegisterGrunt(Engine::AssetTable& content)
{
    const std::string grunt(CombatBoardContent::kGrunt);
    RegisterAddressed(content, BoardGuid(1), std::string("ent_") + grunt,
                      [grunt](Engine::Runtime& runtime) -> Engine::GameObject&
                      {
                          auto& object = runtime.CreateObject(std::string("ent_") + grunt, &runtime.PersistentScene());
                          object.AddComponent<BodyAssembler>();
                          return object;
                      });
    content.Register(kGruntSetGuid, std::const_pointer_cast<Engine::Object>(
                                        std::static_pointer_cast<const Engine::Object>(GruntSet())));
    // The Grunt's club, a grey bar in its right hand.
    content.Register(kGruntClubGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& club = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Cube, kGruntClubGuid);
                         club.GetTransform().LocalScale = Engine::Vector3{0.12f, 0.12f, 0.9f};
                         return club;
                     });
    auto data = std::make_shared<CombatCharacterData>(std::string(kCcdPrefix) + grunt);
    data->AnimKits.emplace_back(content, kBrawlerKitGuid);
    data->CharacterSet = Boot::Content::AssetReference{kGruntSetGuid, {}};
    data->Props.push_back(CombatProp{Boot::Content::AssetReference{kGruntClubGuid, {}}, AttachPoint::Prop_R_Hand,
                                     Engine::Vector3{}, Engine::Vector3{}, "GruntClub"});
    const std::string dataName = data->Name();
    RegisterAddressed(content, BoardGuid(2), dataName, std::static_pointer_cast<Engine::Object>(data));
}

// The fixture's heroes as allies, and the burning street's Scorcher: a body each in its own colour, the Brawler kit
// and no props.
struct BoardHero
{
    const char* Name;
    Engine::Color Color;
    int ModelGuid;
    int DataGuid;
};

constexpr BoardHero kBoardHeroes[] = {
    {"Vexa", {150.0f / 255.0f, 60.0f / 255.0f, 170.0f / 255.0f, 1.0f}, 0x40, 0x41},
    {"Torrin", {190.0f / 255.0f, 120.0f / 255.0f, 40.0f / 255.0f, 1.0f}, 0x42, 0x43},
    {"Mirel", {50.0f / 255.0f, 120.0f / 255.0f, 190.0f / 255.0f, 1.0f}, 0x44, 0x45},
    {"Scorcher", {200.0f / 255.0f, 80.0f / 255.0f, 30.0f / 255.0f, 1.0f}, 0x46, 0x47},
};

void RegisterHeroes(Engine::AssetTable& content)
{
    for (const BoardHero& hero : kBoardHeroes)
    {
        const std::string name(hero.Name);
        RegisterAddressed(content, BoardGuid(hero.ModelGuid), "ent_" + name,
                          [name, color = hero.Color](Engine::Runtime& runtime) -> Engine::GameObject&
                          {
                              auto& object = runtime.CreateObject("ent_" + name, &runtime.PersistentScene());
                              object.AddComponent<BodyAssembler>().Set(name, color);
                              return object;
                          });
        auto data = std::make_shared<CombatCharacterData>(std::string(kCcdPrefix) + name);
        data->AnimKits.emplace_back(content, kBrawlerKitGuid);
        const std::string dataName = data->Name();
        RegisterAddressed(content, BoardGuid(hero.DataGuid), dataName, std::static_pointer_cast<Engine::Object>(data));
    }
}

// The Brawler kit: its priority sets and the weapon data of a fist fighter that walks up to its target.
void RegisterKit(Engine::AssetTable& content)
{
    content.Register(kBrawlerKitGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& kit = runtime.CreateObject(kBrawlerKitGuid, &runtime.PersistentScene());
                         kit.AddComponent<Events::AnimationPrioritySetList>().PrioritySets = {BrawlerSet()};
                         auto& weapon = kit.AddComponent<CombatWeaponData>();
                         weapon.BasicAttackRange = 2.0f;
                         weapon.BasicAttackMovementMode = AttackMovement::MoveToAttackRange;
                         weapon.FightingStyle = Ruvadi::Core::Constants::FightingStyleType::Brawler;
                         return kit;
                     });
    content.AddLabel(CombatBoardContent::kBrawlerKit, kBrawlerKitGuid);
}

// The ability cutscene characters load when their abilities name none: an empty cutscene until the combat drafts
// author one.
void RegisterJoints(Engine::AssetTable& content)
{
    using Animation::Playback::JointPath;
    using Animation::Playback::JointPathCollection;
    const auto paths = [](std::vector<std::string> joints, std::string name)
    {
        std::vector<std::shared_ptr<const JointPath>> made;
        for (auto& joint : joints)
            made.push_back(std::make_shared<JointPath>(std::move(joint)));
        return std::make_shared<JointPathCollection>(std::move(made), std::move(name));
    };
    RegisterAddressed(content, BoardGuid(3), kArmTwistJoints,
                      std::static_pointer_cast<Engine::Object>(
                          paths({"Hips/Spine/Spine2/L_ArmTwist", "Hips/Spine/Spine2/R_ArmTwist"}, kArmTwistJoints)));
    RegisterAddressed(
        content, BoardGuid(4), kLegTwistJoints,
        std::static_pointer_cast<Engine::Object>(paths({"Hips/L_LegTwist", "Hips/R_LegTwist"}, kLegTwistJoints)));
}

// "CombatCamera": the board's camera rig, looking over the friendly side at the enemies.
Engine::GameObject& MakeCameraRig(Engine::Runtime& runtime, Engine::Scene& scene)
{
    auto& rig = runtime.CreateObject(CombatBoardContent::kCameraRig, &scene);
    rig.AddComponent<CombatCamera>();
    auto& lens = runtime.CreateObject("CombatMainCamera", &scene);
    lens.GetTransform().SetParent(&rig.GetTransform());
    // Behind the friendly side and to its right, looking at the board's middle: both sides in view, apart.
    const Engine::Vector3 eye{3.0f, 4.0f, -11.0f};
    const Engine::Vector3 middle{0.0f, 1.0f, 0.0f};
    lens.GetTransform().LocalPosition = eye;
    lens.GetTransform().LocalRotation = Engine::Quaternion::LookRotation(middle - eye);
    auto& camera = lens.AddComponent<Engine::Camera>();
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera.BackgroundColor = Engine::Color{0.36f, 0.42f, 0.52f, 1.0f};
    camera.FieldOfView = 50.0f;
    // Above the map's cameras: while the board is up it covers the whole screen.
    camera.Depth = 50.0f;
    return rig;
}

void RegisterCameraRig(Engine::AssetTable& content)
{
    // By address, as the runner's asset list loads it.
    content.Register(kCameraRigGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& rig = MakeCameraRig(runtime, runtime.PersistentScene());
                         // The camera manager's instance of it: under the scene's own rig (depth 50), drawing nothing
                         // of its own until the combat camera's states give it virtual cameras.
                         auto& description = rig.AddComponent<Map::Cameras::CameraComponentData>();
                         description._clearFlags = 4;
                         // A template: only its instances show.
                         rig.SetActive(false);
                         return rig;
                     });
    content.AddLabel(CombatBoardContent::kCameraRig, kCameraRigGuid);
}

// The actor view templates: the root under which one actor's characters are built.
void RegisterActorViews(Engine::AssetTable& content)
{
    for (const char* view : {kFriendlyActorView, kEnemyActorView})
        content.Register(view, // loaded by the road's own content load, by this key
                         [view](Engine::Runtime& runtime) -> Engine::GameObject&
                         {
                             auto& object = runtime.CreateObject(view, &runtime.PersistentScene());
                             object.AddComponent<ActorVisuals>();
                             return object;
                         });
}

// A board view at its side's front row, facing the other side.
Engine::GameObject& BoardView(Engine::Runtime& runtime, Engine::Scene& scene, Engine::Transform& parent,
                              const char* name, Engine::Vector3 position, float yawDegrees)
{
    auto& view = runtime.CreateObject(name, &scene);
    view.GetTransform().SetParent(&parent);
    view.GetTransform().LocalPosition = position;
    view.GetTransform().LocalRotation = Engine::Quaternion::Euler({0.0f, yawDegrees, 0.0f});
    auto& board = view.AddComponent<CombatBoardView>();
    board.LaneSpacing = 3.0f;
    board.RowSpacing = 3.0f;
    return view;
}

void BuildEnvironment(Engine::Runtime& runtime, Engine::Scene& scene)
{
    auto& root = runtime.CreateObject(CombatBoardContent::kEnvironmentScene, &scene);
    root.GetTransform().LocalPosition = CombatBoardContent::kBoardOrigin;
    // The scene manager unloads a scene whole when the fight's screen goes: an environment costs it that much.
    root.AddComponent<Boot::SceneRootDefault>(Boot::SceneManager::m_sceneUnloadCostThreshold);
    Engine::Transform& origin = root.GetTransform();
    auto& ground = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Plane, "Street");
    ground.GetTransform().SetParent(&origin);
    ground.GetTransform().LocalPosition = Engine::Vector3{};
    ground.GetTransform().LocalScale = Engine::Vector3{4.0f, 1.0f, 4.0f};
    if (auto* renderer = ground.GetComponent<Engine::MeshRenderer>())
        renderer->SetMaterial(Flat("Street asphalt", Engine::Color{0.22f, 0.22f, 0.25f, 1.0f}));
    auto& sun = Child(runtime, origin, "Sun", {0.0f, 10.0f, 0.0f});
    sun.GetTransform().LocalRotation = Engine::Quaternion::Euler({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Engine::Light>();

    auto& friendly = BoardView(runtime, scene, origin, "FriendlyBoardView", {0.0f, 0.0f, -3.0f}, 0.0f);
    auto& opponent = BoardView(runtime, scene, origin, "OpponentBoardView", {0.0f, 0.0f, 3.0f}, 180.0f);
    auto& friendlyRoot = Child(runtime, origin, "FriendlyActorRoot", {});
    auto& opponentRoot = Child(runtime, origin, "OpponentActorRoot", {});
    auto& blendTimes = Child(runtime, origin, "BlendTimes", {});
    using Id = CombatAnimationStateId;
    blendTimes.AddComponent<CombatBlendTimes>(0.2f, std::vector<CombatBlendTimeEntry>{
                                                        {Id::Any, Id::HitReact, 0.1f, 1},
                                                        {Id::Any, Id::Death, 0.15f, 1},
                                                        {Id::Any, Id::Dodge, 0.1f, 1},
                                                        {Id::RestingIdle, Id::AttackFromIdle, 0.15f, 2},
                                                    });
    auto& input = Child(runtime, origin, "CombatInput", {});
    auto& canvas = Child(runtime, origin, "CombatCanvas", {});
    auto& stateMachine = Child(runtime, origin, "CombatStateMachine", {});
    auto& runner = Child(runtime, origin, "CombatRunner", {});

    // The scene's own copy of the camera rig, at rest on the board's origin.
    Engine::GameObject* rig = &MakeCameraRig(runtime, scene);
    rig->GetTransform().SetParent(&origin);
    rig->GetTransform().LocalPosition = Engine::Vector3{};
    rig->GetComponent<CombatCamera>()->_rootTransform = &origin;

    auto& settingsObject = Child(runtime, origin, "CombatVisualsSettings", {});
    settingsObject.SetActive(false); // announces itself once filled
    auto& settings = settingsObject.AddComponent<CombatVisualsSettings>();
    settings.ActiveStateMachine = &stateMachine;
    settings.InputManager = &input;
    settings.OpponentBoardView = &opponent;
    settings.FriendlyBoardView = &friendly;
    settings.FriendlyActorRoot = &friendlyRoot;
    settings.OpponentActorRoot = &opponentRoot;
    settings.EnemyActorViewModel = Boot::Content::AssetReference{kEnemyActorView, {}};
    settings.FriendlyActorViewModel = Boot::Content::AssetReference{kFriendlyActorView, {}};
    settings.Runner = &runner;
    settings.BlendTimes = &blendTimes;
    settings.CombatMainCamera = rig;
    settings.CombatCameraStateTags = {
        "Cam_None",         "Cam_ApproachAttack", "Cam_FollowupAttack",  "Cam_TargetSwap",       "Cam_ComboSwap",
        "Cam_RangedAttack", "Cam_Retreat",        "Cam_EnemyFrontMelee", "Cam_EnemyFrontRanged", "Cam_EnemyBackRow",
        "Cam_TopDown",      "Cam_Idle",           "Cam_AbilityPlayer",   "Cam_AbilityEnemies",   "Cam_AbilityBoth"};
    settings.EnableSlowMoEndOfRound = true;
    settings.EndOfCombatTimeScale = 0.3f;
    settings.EndOfWaveTimeScale = 0.5f;
    settings.CombatUICanvas = &canvas;
    settings.EnemyTurnColor = Engine::Color{0.85f, 0.2f, 0.2f, 1.0f};
    settings.PlayerTurnColor = Engine::Color{0.2f, 0.55f, 0.9f, 1.0f};
    // The proc icons' tiles: a buff on the HUD's health green, a debuff on its trail red, both deep enough that the
    // white count reads on them.
    settings.BuffProcBg = Engine::Color{0.15f, 0.5f, 0.25f, 1.0f};
    settings.DebuffProcBg = Engine::Color{0.7f, 0.16f, 0.2f, 1.0f};
    settingsObject.SetActive(true);
}

} // namespace

void CombatBoardContent::Register(Engine::Runtime& runtime)
{
    auto& content = runtime.Content();
    RegisterActions<BasicAttackDamageAction, CombatReactAnimAction>(content, kHitActionsGuid);
    RegisterActions<CombatReactAnimAction>(content, kDodgeActionsGuid);
    RegisterActions<CombatSlowMoAction>(content, kComboActionsGuid);
    RegisterActions<DisplayCombatResultsAction>(content, kResultActionsGuid);
    // A hit that lands shows the basic attack's damage and the reaction; a dodged one only the dodge.
    const auto& hit =
        MakeDispatcher(runtime, kHitDispatcher,
                       {{{std::make_shared<TargetDodgeCondition>()}, kHitActionsGuid}, {{}, kDodgeActionsGuid}});
    const auto& combo = MakeDispatcher(runtime, kComboDispatcher, {{{}, kComboActionsGuid}});
    (void)MakeDispatcher(runtime, kResultDispatcher, {{{}, kResultActionsGuid}});
    RegisterClips(content, hit, combo);
    RegisterKit(content);
    RegisterGrunt(content);
    RegisterHeroes(content);
    RegisterJoints(content);
    RegisterCameraRig(content);
    RegisterActorViews(content);
    // The runner loads them through the scene manager, as every screen's scene; the faction base's fights stand on
    // the street too until their own environments are authored.
    for (const char* scene : {kEnvironmentScene, "Rooftop", "Alley", "Docks"})
    {
        runtime.RegisterSceneBuilder(scene, &BuildEnvironment);
        content.RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + scene, scene);
    }
}

void CombatBoardContent::RegisterOnBoot()
{
    if (auto* runtime = Ruvadi::Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        Register(*runtime);
}

} // namespace Ruvadi::App

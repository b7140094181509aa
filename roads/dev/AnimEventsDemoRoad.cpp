#include "roads/dev/AnimEventsDemoRoad.h"

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/effects/Beam.h"
#include "animation/effects/CameraShakeAction.h"
#include "animation/effects/GlimwarpVisibilityController.h"
#include "animation/effects/InvisiblityNotificationBehaviour.h"
#include "animation/effects/Projectile.h"
#include "animation/effects/SpawnBeamAction.h"
#include "animation/effects/SpawnProjectileAction.h"
#include "animation/effects/ToggleInvisibilityAction.h"
#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventEntry.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventAction.h"
#include "animation/events/ProjectileTargetContext.h"
#include "animation/events/PropHolder.h"
#include "animation/events/PropInfo.h"
#include "animation/events/SpawnAttachableAction.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "app/common/AppLog.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Avatar::Mesh::AttachPoint;
namespace Events = Animation::Events;

constexpr const char* kObjectName = "[anim-events-demo]";
constexpr const char* kSoundDispatcher = "Dispatcher_C_SFX_Hit";
constexpr const char* kPropDispatcher = "Dispatcher_Prop_Sword";
// Content GUIDs of the demo's templates (the catalogue's compact form).
constexpr const char* kSoundActionGuid = "a11e0e7500000000000000000000c5f1";
constexpr const char* kPropActionGuid = "a11e0e7500000000000000000000c5f2";
constexpr const char* kSwordGuid = "a11e0e7500000000000000000000c5f3";
// The effects: a bolt and a beam at the dummy, a camera shake and the cloak's invisibility, each a dispatcher and
// an action template.
constexpr const char* kBoltDispatcher = "Dispatcher_Projectile_Bolt";
constexpr const char* kBeamDispatcher = "Dispatcher_Beam_Ray";
constexpr const char* kShakeDispatcher = "Dispatcher_CameraShake";
constexpr const char* kBoltActionGuid = "a11e0e7500000000000000000000c5f4";
constexpr const char* kBeamActionGuid = "a11e0e7500000000000000000000c5f5";
constexpr const char* kShakeActionGuid = "a11e0e7500000000000000000000c5f6";
constexpr const char* kInvisibilityDispatcher = "Dispatcher_Glimwarp_Invisibility";
constexpr const char* kInvisibilityActionGuid = "a11e0e7500000000000000000000c5f7";
constexpr const char* kDummyName = "AnimEventsDummy";
constexpr const char* kCloakName = "Cloak";         // the hero's one renderer, which the invisibility dissolves
constexpr const char* kShakerName = "CameraShaker"; // the object the shake action makes for each shake
// Loaded before the clip plays, in this order.
constexpr std::array<const char*, 6> kDispatchers{kSoundDispatcher, kPropDispatcher,  kBoltDispatcher,
                                                  kBeamDispatcher,  kShakeDispatcher, kInvisibilityDispatcher};
// The effects fire before the sounds, far enough apart that their lines come in one order: the bolt flies 0.3 s;
// the beam's head flies 0.2 s and its tail follows 0.1 s (real time) later; the shake lasts 0.25 s.
constexpr float kBoltTime = 0.099f;
constexpr float kBeamTime = 0.399f;
constexpr float kShakeTime = 0.599f;
constexpr float kBoltSeconds = 0.3f;
constexpr float kBeamEndSeconds = 0.2f;
constexpr float kBeamTailDelay = 0.1f;
// The bolt and the beam outlive the demo's window, so that the end finds them stuck on the dummy.
constexpr float kEffectLifetime = 10.0f;
constexpr float kShakeSeconds = 0.25f;
// After the prop: the cloak's invisibility fades for 0.1 s and then takes itself off.
constexpr float kInvisibilityTime = 1.279f;
constexpr float kFadeSeconds = 0.1f;
// Every projectile that reaches the dummy stays on its spine: the bolt and the beam's two ends.
constexpr std::size_t kStuckOnDummy = 3;
// The clip's sound events fire as its time crosses these, which the demo's 0.02 s frames reach at 1.00, 1.10 and
// 1.16 (a hair before each frame's time, so no rounding of the clip's clock moves one to the next frame).
constexpr std::array<float, 3> kSoundTimes{0.999f, 1.099f, 1.159f};
constexpr float kPropTime = 1.239f;
constexpr float kClipSeconds = 2.0f;
// Frames of 0.02 s after the clip starts by which every line is due (1.5 s of the clip), and the most the demo waits.
constexpr int kFramesToPrint = 75;
constexpr int kFrameBudget = 600;

void Print(const std::string& line)
{
    Engine::EngineLog::WriteConsole(Engine::LogType::Log, std::string("anim-events: ") + line);
}

std::string Seconds(float time)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(time));
    return text.data();
}

std::string DispatcherName(const Engine::AnimationEvent& event)
{
    return event.ObjectReferenceParameter != nullptr ? event.ObjectReferenceParameter->Name() : std::string();
}

// The sound template's action: says which dispatcher's event reached it, at which clip time.
class DemoSoundAction final : public Events::IAnimEventAction
{
public:
    void OnEvent(Engine::Transform*, Events::IAnimEventContextList*, const Engine::FiredAnimationEvent* e,
                 AttachPoint) const override
    {
        if (e != nullptr)
            Print(std::string("dispatch ") + DispatcherName(e->Event) + " t=" + Seconds(e->Event.Time));
    }
};

// A nested action of the effects: says what reached whom (the shot's source at its launch, the target at an impact);
// at the bolt's impact also where the bolt stuck.
class DemoEffectLine final : public Events::IAnimEventAction
{
public:
    DemoEffectLine(std::string what, bool showStuck) : m_what(std::move(what)), m_showStuck(showStuck) {}

    void OnEvent(Engine::Transform* src, Events::IAnimEventContextList*, const Engine::FiredAnimationEvent*,
                 AttachPoint) const override
    {
        if (src == nullptr)
            return;
        std::string line = m_what + " " + src->Owner().Name();
        if (m_showStuck)
            for (const auto* shot :
                 src->Owner().GetComponentsInChildren<Animation::Effects::Projectile>(Engine::IncludeInactive::No))
                if (const Engine::Transform* point = shot->Owner().GetTransform().Parent(); point != nullptr)
                {
                    line += ", stuck on " + point->Owner().Name();
                    break;
                }
        Print(line);
    }

private:
    std::string m_what;
    bool m_showStuck;
};

// The hero's target: the dummy, where its projectiles and beams aim.
class DemoTarget final : public Events::ProjectileTargetContext
{
public:
    explicit DemoTarget(Engine::Transform* aim) : m_aim(aim) {}
    [[nodiscard]] Engine::Transform* Target() const override { return m_aim.Get(); }

private:
    Animation::Effects::TransformRef m_aim;
};

// A nested action on an object of its own, as authored nested actions are.
std::shared_ptr<Events::IAnimEventAction> NestedLine(Engine::Runtime& runtime, const char* objectName, std::string what,
                                                     bool showStuck = false)
{
    auto& object = runtime.CreateObject(objectName, &runtime.PersistentScene());
    object.SetActive(false);
    object.AddComponent<DemoEffectLine>(std::move(what), showStuck);
    return object.GetComponentShared<DemoEffectLine>();
}

// Watches the model's sound events before its handler takes them: an event the handler's repeat filter will drop
// is printed as filtered.
class FilterWatch final : public Engine::Component, public Engine::IAnimationEventReceiver
{
public:
    void OnAnimationEvent(const Engine::AnimationEvent& event) override
    {
        auto* handler = Owner().GetComponent<Events::AnimEventHandler>();
        if (handler == nullptr || event.FunctionName != Events::AnimEventHandler::kGameEventFunction)
            return;
        if (handler->IsAudioAnimEvent(event) && handler->HasAudioEventBeenPlayed(event))
            Print(std::string("filtered ") + DispatcherName(event) + " t=" + Seconds(event.Time));
    }
};

// The demo's one criterion kind, without states: every query of its kind meets it.
class DemoCriteria final : public Animation::AbstractAnimationCriteria
{
public:
    explicit DemoCriteria(std::string name) : AbstractAnimationCriteria(std::move(name)) {}
    [[nodiscard]] const std::vector<const Animation::AnimationCriteriaState*>& GetAllCriteriaStates() const override
    {
        return m_states;
    }

private:
    std::vector<const Animation::AnimationCriteriaState*> m_states;
};

// Two sets of one clip each, equally likely for the demo's criterion.
std::shared_ptr<const Animation::AnimationPrioritySet>
TwoCandidates(const std::shared_ptr<const DemoCriteria>& criteria)
{
    auto set = std::make_shared<Animation::AnimationPrioritySet>("AnimEventsDemoSets");
    Animation::AnimationCriteriaEntry entry;
    entry.AnimationCriteria = criteria;
    for (const char* name : {"A", "B"})
    {
        auto animations = std::make_shared<Animation::AnimationSet>();
        animations->Name = name;
        animations->Entries.push_back({std::string("AnimEventsDemo_") + name,
                                       Animation::AnimationRigType::Medium,
                                       {Animation::AnimationRigType::Medium}});
        auto candidate = std::make_shared<Animation::AnimationPrioritySetEntry>();
        candidate->AnimationSet = std::move(animations);
        candidate->Priority = 1.0f;
        entry.Entries.push_back(std::move(candidate));
    }
    set->Entries.push_back(std::move(entry));
    return set;
}

// A template whose object is named by its GUID (lists find loaded content by the name of its GUID).
template <typename Action> void RegisterActionTemplate(Engine::AssetTable& content, const char* guid)
{
    content.Register(guid,
                     [guid](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& object = runtime.CreateObject(guid, &runtime.PersistentScene());
                         object.AddComponent<Action>();
                         return object;
                     });
}

void RegisterDispatcher(Engine::AssetTable& content, const char* name, const char* actionGuid)
{
    content.Register(
        name,
        [name, actionGuid](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& object = runtime.CreateObject(name, &runtime.PersistentScene());
            object.AddComponent<Events::AnimEventDispatcherPrefab>(Events::EntryHandlingModes::HandleFirstValidEntry,
                                                                   AttachPoint::Prop_R_Hand);
            auto& entry = runtime.CreateObject(std::string(name) + " entry", &runtime.PersistentScene());
            entry.GetTransform().SetParent(&object.GetTransform());
            entry.AddComponent<Events::AnimEventEntry>(Events::AnimEventEntry::Conditions{},
                                                       Events::ComponentReferenceAnimEventAction(actionGuid));
            return object;
        });
}

void RegisterContent(Engine::AssetTable& content)
{
    RegisterActionTemplate<DemoSoundAction>(content, kSoundActionGuid);
    // The prop action: the sword at the dispatcher's default point (the right hand).
    content.Register(kPropActionGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& object = runtime.CreateObject(kPropActionGuid, &runtime.PersistentScene());
                         Events::SpawnAttachableAction::Fields sword;
                         sword._attachable.AssetGUID = kSwordGuid;
                         object.AddComponent<Events::SpawnAttachableAction>(sword);
                         return object;
                     });
    // The bolt: a projectile from the dispatcher's default point (the right hand) to the dummy's spine.
    content.Register(kBoltActionGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& bolt = runtime.CreateObject("AnimEventsBolt", &runtime.PersistentScene());
                         bolt.SetActive(false);
                         bolt.AddComponent<Animation::Effects::Projectile>().SetLifeTime(kEffectLifetime);
                         auto& object = runtime.CreateObject(kBoltActionGuid, &runtime.PersistentScene());
                         auto& shot = object.AddComponent<Animation::Effects::SpawnProjectileAction>();
                         shot._projectileToSpawn = &bolt;
                         shot._travelTime = kBoltSeconds;
                         shot._arcHeight = 0.5f;
                         shot.ActionsToPerformOnLaunch = {NestedLine(runtime, "AnimEventsBoltLaunch", "bolt fired by")};
                         shot.ActionsToPerformOnImpact = {
                             NestedLine(runtime, "AnimEventsBoltImpact", "bolt hit", true)};
                         return object;
                     });
    // The beam: its head flies to the dummy's spine, its tail follows.
    content.Register(
        kBeamActionGuid,
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& ray = runtime.CreateObject("AnimEventsRay", &runtime.PersistentScene());
            ray.SetActive(false);
            (void)ray.AddComponent<Engine::LineRenderer>().SetPositionCount(2);
            for (const std::string_view end :
                 {Animation::Effects::Beam::kHeadName, Animation::Effects::Beam::kTailName})
            {
                auto& child = runtime.CreateObject(std::string(end), &runtime.PersistentScene());
                child.GetTransform().SetParent(&ray.GetTransform());
                child.AddComponent<Animation::Effects::Projectile>();
            }
            ray.AddComponent<Animation::Effects::Beam>().LifeTime = kEffectLifetime;
            auto& object = runtime.CreateObject(kBeamActionGuid, &runtime.PersistentScene());
            auto& beam = object.AddComponent<Animation::Effects::SpawnBeamAction>();
            beam._beamToSpawn = &ray;
            beam._attachPointToSpawnAt = AttachPoint::_Use_Default;
            beam._headTravelTime = kBeamEndSeconds;
            beam._tailTravelTime = kBeamEndSeconds;
            beam._delayBeforeTailTravel = kBeamTailDelay;
            beam.ActionsToPerformOnHeadImpact = {NestedLine(runtime, "AnimEventsBeamHeadImpact", "beam head hit")};
            beam.ActionsToPerformOnTailImpact = {NestedLine(runtime, "AnimEventsBeamTailImpact", "beam tail hit")};
            return object;
        });
    // The invisibility: its authored controller fades while "Visibility" is off and, at the fade's end, tells the
    // renderer's visibility controller, which then takes itself and the animator off.
    content.Register(kInvisibilityActionGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         const int visibility = Animation::Effects::GlimwarpVisibilityController::_visibleHash;
                         auto controller = std::make_shared<Engine::AnimatorController>("AnimEventsInvisibility");
                         controller->Parameters.push_back({"Visibility", Engine::AnimatorParameterType::Bool});
                         controller->States.push_back({"Visible", 1.0f, true});
                         controller->States.push_back({"Fade", kFadeSeconds, false});
                         controller->Transitions.push_back(
                             {"Visible", "Fade", {{visibility, Engine::AnimatorConditionMode::IfNot, 0}}});
                         controller->StateBehaviours.push_back(
                             {"Fade", []
                              {
                                  return std::make_shared<Animation::Effects::InvisiblityNotificationBehaviour>(
                                      Animation::Effects::AnimatorInvisibilityNotificationType::NormalizedTime, 1.0f);
                              }});
                         auto& object = runtime.CreateObject(kInvisibilityActionGuid, &runtime.PersistentScene());
                         auto& toggle = object.AddComponent<Animation::Effects::ToggleInvisibilityAction>();
                         toggle._animController = std::move(controller);
                         toggle._texture = std::make_shared<Engine::Texture2D>(4, 4);
                         return object;
                     });
    content.Register(kShakeActionGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& object = runtime.CreateObject(kShakeActionGuid, &runtime.PersistentScene());
                         object.AddComponent<Animation::Effects::CameraShakeAction>().shakeDuration = kShakeSeconds;
                         return object;
                     });
    RegisterDispatcher(content, kSoundDispatcher, kSoundActionGuid);
    RegisterDispatcher(content, kPropDispatcher, kPropActionGuid);
    RegisterDispatcher(content, kBoltDispatcher, kBoltActionGuid);
    RegisterDispatcher(content, kBeamDispatcher, kBeamActionGuid);
    RegisterDispatcher(content, kShakeDispatcher, kShakeActionGuid);
    RegisterDispatcher(content, kInvisibilityDispatcher, kInvisibilityActionGuid);
    content.Register(kSwordGuid,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& sword = runtime.CreateObject(kSwordGuid, &runtime.PersistentScene());
                         sword.AddComponent<Events::PropInfo>(std::vector<Core::TagCat>{{"Sword", "Prop"}},
                                                              Events::CharacterHandedness::Right);
                         return sword;
                     });
}

// An event of the clip whose object is the dispatcher (the content table holds the dispatcher while loaded).
Engine::AnimationEvent GameEvent(float time, Engine::GameObject& dispatcher)
{
    Engine::AnimationEvent event;
    event.FunctionName = std::string(Events::AnimEventHandler::kGameEventFunction);
    event.Time = time;
    event.ObjectReferenceParameter = std::shared_ptr<const Engine::Object>(std::shared_ptr<const void>(), &dispatcher);
    return event;
}

} // namespace

void AnimEventsDemoRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.AnimEventsDemo)
        return;
    RegisterContent(runtime.Content());
    runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<AnimEventsDemoRoad>();
}

void AnimEventsDemoRoad::Build()
{
    m_built = true;
    auto& content = GetRuntime().Content();
    const Engine::WeakRef<AnimEventsDemoRoad> self = Engine::MakeWeakRef(this);
    auto loaded = std::make_shared<std::vector<Engine::GameObject*>>(kDispatchers.size(), nullptr);
    auto left = std::make_shared<std::size_t>(kDispatchers.size());
    for (std::size_t i = 0; i < kDispatchers.size(); ++i)
        content.LoadAssetAsync(kDispatchers[i])
            .OnCompleted(
                [self, loaded, left, i](const auto& done)
                {
                    (*loaded)[i] = done.Result();
                    if (--*left > 0)
                        return;
                    AnimEventsDemoRoad* road = self.Get();
                    if (road == nullptr)
                        return;
                    for (const Engine::GameObject* dispatcher : *loaded)
                        if (dispatcher == nullptr)
                        {
                            road->End("the demo's dispatchers did not load");
                            return;
                        }
                    road->Play(*loaded);
                });
}

void AnimEventsDemoRoad::Play(const std::vector<Engine::GameObject*>& dispatchers)
{
    auto& runtime = GetRuntime();
    Engine::GameObject& soundDispatcher = *dispatchers[0];
    Engine::GameObject& propDispatcher = *dispatchers[1];
    // The dummy the hero's bolt and beam aim at: its spine is where they land, 3 m in front of the hero.
    auto& dummy = runtime.CreateObject(kDummyName, &runtime.PersistentScene());
    dummy.GetTransform().LocalPosition = {0.0f, 0.0f, 3.0f};
    auto& spine = runtime.CreateObject(std::string(Avatar::Mesh::AttachPointName(AttachPoint::Prop_Spine3)),
                                       &runtime.PersistentScene());
    spine.GetTransform().SetParent(&dummy.GetTransform());
    spine.GetTransform().LocalPosition = {0.0f, 1.3f, 0.0f};
    dummy.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    m_dummySpine = Animation::Effects::TransformRef(&spine.GetTransform());
    // The camera the shake moves: the scene's main camera, or the demo's own when the scene has none.
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    if (camera == nullptr)
    {
        auto& cameraObject = runtime.CreateObject(Engine::Camera::kMainCameraName, &runtime.PersistentScene());
        cameraObject.GetTransform().LocalPosition = {0.0f, 1.6f, -4.0f};
        camera = &cameraObject.AddComponent<Engine::Camera>();
        m_ownCamera = Animation::Effects::TransformRef(&cameraObject.GetTransform());
    }
    m_camera = Animation::Effects::TransformRef(&camera->Owner().GetTransform());
    m_cameraRestPosition = camera->Owner().GetTransform().LocalPosition;
    m_cameraRestRotation = camera->Owner().GetTransform().LocalRotation;
    auto& model = runtime.CreateObject("AnimEventsHero", &runtime.PersistentScene());
    auto& hand = runtime.CreateObject(std::string(Avatar::Mesh::AttachPointName(AttachPoint::Prop_R_Hand)),
                                      &runtime.PersistentScene());
    hand.GetTransform().SetParent(&model.GetTransform());
    hand.GetTransform().LocalPosition = {0.4f, 1.2f, 0.0f};
    // The cloak: a renderer whose material carries the dissolve shader's properties.
    auto& cloak = runtime.CreateObject(kCloakName, &runtime.PersistentScene());
    cloak.GetTransform().SetParent(&model.GetTransform());
    auto dissolve = std::make_shared<Engine::Shader>("AnimEventsDissolve");
    for (const char* property : {"_DissolveTex", "_TransitionRimColor", "_TransitionRimPower"})
        dissolve->DeclareProperty(property);
    cloak.AddComponent<Engine::MeshRenderer>().SetMaterial(std::make_shared<Engine::Material>(dissolve));
    m_cloak = Animation::Effects::TransformRef(&cloak.GetTransform());
    model.AddComponent<Engine::Animator>();
    model.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    model.AddComponent<Events::CharacterAnimEventContext>("AnimEventsHero", std::vector<Core::TagCat>{});
    model.AddComponent<DemoTarget>(&dummy.GetTransform());
    // Before the handler, so it sees each event as the handler's filter will.
    model.AddComponent<FilterWatch>();
    model.AddComponent<Events::AnimEventHandler>();
    model.AddComponent<Events::PropHolder>().SetInstanceData(model.GetTransform());
    auto& sets = model.AddComponent<Events::AnimationPrioritySetList>();
    const auto criteria = std::make_shared<const DemoCriteria>("AnimEventsDemo");
    sets.PrioritySets.push_back(TwoCandidates(criteria));
    sets.CombineSets(false);
    const auto first = sets.GetMostRelevantAnimation<DemoCriteria>(*criteria, Animation::AnimationRigType::Medium);
    const auto second = sets.GetMostRelevantAnimation<DemoCriteria>(*criteria, Animation::AnimationRigType::Medium);
    if (first != nullptr && second != nullptr)
        m_choice = std::string("chose ") + first->AnimationSet->Name + " then " + second->AnimationSet->Name;

    auto clip = std::make_shared<Engine::AnimationClip>("AnimEventsHit", kClipSeconds);
    clip->WrapMode = Engine::ClipWrapMode::Once;
    clip->AddEvent(GameEvent(kBoltTime, *dispatchers[2]));
    clip->AddEvent(GameEvent(kBeamTime, *dispatchers[3]));
    clip->AddEvent(GameEvent(kShakeTime, *dispatchers[4]));
    for (const float time : kSoundTimes)
        clip->AddEvent(GameEvent(time, soundDispatcher));
    clip->AddEvent(GameEvent(kPropTime, propDispatcher));
    clip->AddEvent(GameEvent(kInvisibilityTime, *dispatchers[5]));
    auto& animation = model.AddComponent<Animation::Playback::SimpleAnimationComponent>();
    m_model = &model;
    m_modelLife = model.LifeToken();

    // The clip plays once the loader has the action templates its events reach.
    auto& loader = model.AddComponent<Events::AnimEventLoader>();
    loader.AddAnimations({clip.get()});
    const Engine::WeakRef<AnimEventsDemoRoad> self = Engine::MakeWeakRef(this);
    const Engine::WeakRef<Animation::Playback::SimpleAnimationComponent> player = Engine::MakeWeakRef(&animation);
    loader.LoadAnimEvents(
        [self, player, clip]
        {
            AnimEventsDemoRoad* road = self.Get();
            auto* animation = player.Get();
            if (road == nullptr || animation == nullptr || road->m_playing)
                return;
            // Every frame of the demo is kGameStep of game time.
            auto& engine = road->GetRuntime();
            road->m_timeScaleBefore = engine.TimeScale();
            const double frame = engine.UnscaledDeltaSeconds() > 0.0 ? engine.UnscaledDeltaSeconds() : kGameStep;
            (void)engine.SetTimeScale(static_cast<float>(kGameStep / frame));
            (void)animation->PlayAnimationClip(clip, nullptr, 0.0f,
                                               Animation::Playback::SimpleAnimationComponentLayer::Default);
            road->m_playing = true;
            road->m_frames = 0;
        });
    m_waiting = true;
}

void AnimEventsDemoRoad::LateUpdate()
{
    if (Finished())
        return;
    if (!m_built)
    {
        Build();
        return;
    }
    if (!m_playing)
    {
        if (m_waiting && ++m_waitedFrames > kFrameBudget)
            End("the model's event actions never loaded");
        return;
    }
    ++m_frames;
    Engine::GameObject* model = m_modelLife.expired() ? nullptr : m_model;
    if (model != nullptr && !m_propPrinted)
    {
        auto* points = model->GetComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        const std::array<AttachPoint, 1> hand{AttachPoint::Prop_R_Hand};
        for (Avatar::Mesh::IAttachable* held : points->GetAttachablesFromAttachPoints(hand))
        {
            const auto* info = held->AttachTransform().Owner().GetComponent<Events::PropInfo>();
            const Engine::Transform* point = held->AttachTransform().Parent();
            if (info == nullptr || info->TagCats().empty() || point == nullptr)
                continue;
            Print(std::string("prop ") + info->TagCats().front().Tag + " on " + point->Owner().Name());
            m_propPrinted = true;
            break;
        }
    }
    WatchCamera();
    WatchCloak();
    if (m_frames < kFramesToPrint)
        return;
    if (!(m_propPrinted && m_cameraPrinted && m_cloakEnded) && m_frames < kFrameBudget)
        return;
    if (!m_cloakEnded)
        RecordFailure("the cloak's invisibility never ended");
    if (!m_propPrinted)
        RecordFailure("the sword never reached the right hand");
    if (!m_cameraPrinted)
        RecordFailure("the camera never shook");
    if (StuckOnDummy() < kStuckOnDummy)
        RecordFailure("the bolt and the beam's ends did not all land on the dummy");
    if (m_choice.empty())
        return End("the priority-set list chose nothing");
    Print(m_choice);
    End();
}

void AnimEventsDemoRoad::WatchCamera()
{
    const Engine::Transform* camera = m_camera.Get();
    if (camera == nullptr || m_cameraPrinted)
        return;
    if (GetRuntime().Find(kShakerName) != nullptr)
    {
        m_shakeSeen = true;
        m_cameraMoved = m_cameraMoved || camera->LocalPosition != m_cameraRestPosition;
        return;
    }
    if (!m_shakeSeen)
        return;
    // The shake is over: the camera moved while it ran and stands where it stood before.
    m_cameraPrinted = true;
    const bool atRest = camera->LocalPosition == m_cameraRestPosition && camera->LocalRotation == m_cameraRestRotation;
    if (m_cameraMoved && atRest)
        Print("camera shook and came back to rest");
    else
        RecordFailure(m_cameraMoved ? "the camera shake left the camera off its place" : "the camera did not move");
}

void AnimEventsDemoRoad::WatchCloak()
{
    const Engine::Transform* cloak = m_cloak.Get();
    if (cloak == nullptr || m_cloakEnded)
        return;
    const auto* controller = cloak->Owner().GetComponent<Animation::Effects::GlimwarpVisibilityController>();
    if (controller != nullptr)
    {
        if (!m_cloakFading && !controller->materializeIn)
        {
            m_cloakFading = true;
            Print(std::string(kCloakName) + " turning invisible");
        }
        return;
    }
    if (!m_cloakFading)
        return;
    // The fade's end took the controller off, and the animator the action gave the cloak with it.
    m_cloakEnded = true;
    if (cloak->Owner().GetComponent<Engine::Animator>() == nullptr)
        Print(std::string(kCloakName) + "'s invisibility ended and took itself off");
    else
        RecordFailure("the cloak's invisibility left its animator behind");
}

std::size_t AnimEventsDemoRoad::StuckOnDummy() const
{
    const Engine::Transform* spine = m_dummySpine.Get();
    if (spine == nullptr)
        return 0;
    std::size_t stuck = 0;
    for (const Engine::Transform* child : spine->Children())
        if (child->Owner().GetComponent<Animation::Effects::Projectile>() != nullptr)
            ++stuck;
    return stuck;
}

void AnimEventsDemoRoad::End(std::string_view reason)
{
    if (m_playing)
        (void)GetRuntime().SetTimeScale(m_timeScaleBefore);
    m_playing = false;
    if (Engine::Transform* camera = m_ownCamera.Get())
        GetRuntime().Destroy(camera->Owner());
    Finish(reason);
}

void AnimEventsDemoRoad::OnDestroy()
{
    if (m_playing)
        (void)GetRuntime().SetTimeScale(m_timeScaleBefore);
    m_playing = false;
}

} // namespace Ruvadi::App

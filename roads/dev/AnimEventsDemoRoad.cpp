#include "roads/dev/AnimEventsDemoRoad.h"

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventEntry.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventAction.h"
#include "animation/events/PropHolder.h"
#include "animation/events/PropInfo.h"
#include "animation/events/SpawnAttachableAction.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "app/common/AppLog.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/AssetTable.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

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
    RegisterDispatcher(content, kSoundDispatcher, kSoundActionGuid);
    RegisterDispatcher(content, kPropDispatcher, kPropActionGuid);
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
    const auto sound = content.LoadAssetAsync(kSoundDispatcher);
    const auto prop = content.LoadAssetAsync(kPropDispatcher);
    const Engine::WeakRef<AnimEventsDemoRoad> self = Engine::MakeWeakRef(this);
    sound.OnCompleted(
        [self, prop](const auto& loadedSound)
        {
            prop.OnCompleted(
                [self, loadedSound](const auto& loadedProp)
                {
                    AnimEventsDemoRoad* road = self.Get();
                    if (road == nullptr)
                        return;
                    if (loadedSound.Result() == nullptr || loadedProp.Result() == nullptr)
                    {
                        road->End("the demo's dispatchers did not load");
                        return;
                    }
                    road->Play(*loadedSound.Result(), *loadedProp.Result());
                });
        });
}

void AnimEventsDemoRoad::Play(Engine::GameObject& soundDispatcher, Engine::GameObject& propDispatcher)
{
    auto& runtime = GetRuntime();
    auto& model = runtime.CreateObject("AnimEventsHero", &runtime.PersistentScene());
    auto& hand = runtime.CreateObject(std::string(Avatar::Mesh::AttachPointName(AttachPoint::Prop_R_Hand)),
                                      &runtime.PersistentScene());
    hand.GetTransform().SetParent(&model.GetTransform());
    hand.GetTransform().LocalPosition = {0.4f, 1.2f, 0.0f};
    model.AddComponent<Engine::Animator>();
    model.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    model.AddComponent<Events::CharacterAnimEventContext>("AnimEventsHero", std::vector<Core::TagCat>{});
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
    for (const float time : kSoundTimes)
        clip->AddEvent(GameEvent(time, soundDispatcher));
    clip->AddEvent(GameEvent(kPropTime, propDispatcher));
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
    if (m_frames < kFramesToPrint && !(m_propPrinted && m_frames >= kFramesToPrint))
        return;
    if (!m_propPrinted && m_frames < kFrameBudget)
        return;
    if (!m_propPrinted)
        RecordFailure("the sword never reached the right hand");
    if (m_choice.empty())
        return End("the priority-set list chose nothing");
    Print(m_choice);
    End();
}

void AnimEventsDemoRoad::End(std::string_view reason)
{
    if (m_playing)
        (void)GetRuntime().SetTimeScale(m_timeScaleBefore);
    m_playing = false;
    Finish(reason);
}

void AnimEventsDemoRoad::OnDestroy()
{
    if (m_playing)
        (void)GetRuntime().SetTimeScale(m_timeScaleBefore);
    m_playing = false;
}

} // namespace Ruvadi::App

/*
 * Registers the AR anchor actor and a table of light, effect, sound, portal and AR action kinds.
 * Reader turns a small read function into a factory: it adds the component, lets the function fill
 * it from the JSON fields and then decides between error and component. The read functions return
 * nothing; they report through the Reading they are given, either in its field reader or as its
 * own fault. The lookups sit in one const object that the factories made by Reader co-own.
 */
#include "cinematics/actors/StageEffectKinds.h"

#include "animation/events/AnimEventDispatcherPrefab.h"
#include "cinematics/IntroCineOpenPortalAction.h"
#include "cinematics/LightColorAction.h"
#include "cinematics/LightIntensityAction.h"
#include "cinematics/SetARComicFilterAction.h"
#include "cinematics/SetParticleStateAction.h"
#include "cinematics/SoundEventAction.h"
#include "cinematics/SpawnVFXAction.h"
#include "cinematics/StartARModeAction.h"
#include "cinematics/actors/ARAnchorActor.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "core/Format.h"
#include "engine/ObjectTemplate.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{

namespace
{

using nlohmann::json;
// Fills the upper bound for fields that are limited only from below.
constexpr int kMaxInt = std::numeric_limits<int>::max();

// What a kind's reader works with: the checked field reads, the content lookups, and the first fault of its own
// (a name the lookups do not know, a value the reads cannot check).
struct Reading
{
    // Both references are borrowed for one factory call, so a Reading must not be kept beyond it.
    KindFields& Fields;
    const StageEffectAssets& Assets;
    std::optional<Core::Error> Fault;

    void Fail(Core::ErrorCode code, std::string message)
    {
        // The first fault wins; later ones are dropped.
        if (!Fault)
            Fault = Core::Error{code, std::move(message)};
    }
};

// The two overloads give FindNamed one test for both sorts of lookup result, shared pointers and
// weak references.
template <class T> bool Found(const std::shared_ptr<T>& found)
{
    return found != nullptr;
}
template <class T> bool Found(const Engine::WeakRef<T>& found)
{
    // A reference whose object is already gone counts as not found, just like an unknown name.
    return found.IsAlive();
}

// Reads a content name and finds it; a name the lookup does not know is the kind's fault.
template <class Kind, typename T, typename Find>
void FindNamed(Reading& in, std::string_view key, const Find& find, std::string_view what, T& out)
{
    std::string name;
    in.Fields.String(key, name);
    // An empty name is taken as an absent field. A read error is left for Reader to answer.
    if (!in.Fields.Ok() || name.empty())
        return;
    // An unset std::function would throw when called; a default T stands for "nothing found" with
    // either result type.
    T found = find ? find(name) : T{};
    // Fail returns void, so this records the fault and leaves with out unchanged.
    if (!Found(found))
        return in.Fail(Core::ErrorCode::NotFound,
                       Core::Format("{0}: field '{1}' names no {2} '{3}'", Kind::kKindName, key, what, name));
    out = std::move(found);
}

// The kind's component on the object with its fields read by read: the first error of the reads, else the kind's
// own fault, else the component.
template <class Kind>
CutsceneKinds::ActionFactory Reader(std::shared_ptr<const StageEffectAssets> assets, void (*read)(Reading&, Kind&))
{
    // Capturing the shared pointer by value keeps the lookups alive as long as the factory exists.
    return [assets, read](Engine::GameObject& object, const json& fields,
                          const KindReadScope&) -> Core::Result<AbstractAction*>
    {
        auto& action = object.AddComponent<Kind>();
        KindFields checked(fields, Kind::kKindName);
        // Made anew for each call, so a fault from one description cannot show up in the next.
        Reading in{checked, *assets, std::nullopt};
        read(in, action);
        // Asked before the kind's own fault, since a read function may record one although a field
        // read has failed too. With an empty name in "loadBanks" and a number as "postEvents", the
        // answer is the field error.
        if (!checked.Ok())
            return *checked.FirstError();
        if (in.Fault)
            return *in.Fault;
        return static_cast<AbstractAction*>(&action);
    };
}

void ReadLightIntensity(Reading& in, LightIntensityAction& a)
{
    in.Fields.OnlyKnown({"intensity", "duration"});
    in.Fields.Float("intensity", a._intensity);
    in.Fields.Int("duration", a._duration, 0, kMaxInt);
}

void ReadLightColor(Reading& in, LightColorAction& a)
{
    in.Fields.OnlyKnown({"lightColor", "duration"});
    // The colour is read as three plain numbers, and no range is checked here.
    in.Fields.Vector3("lightColor", a._lightColor);
    in.Fields.Int("duration", a._duration, 0, kMaxInt);
}

void ReadSetParticleState(Reading& in, SetParticleStateAction& a)
{
    in.Fields.OnlyKnown({"shouldPlayParticleSystem"});
    in.Fields.Bool("shouldPlayParticleSystem", a._shouldPlayParticleSystem);
}

void ReadSetARComicFilter(Reading& in, SetARComicFilterAction& a)
{
    in.Fields.OnlyKnown({"shouldUseComicFilter"});
    in.Fields.Bool("shouldUseComicFilter", a._shouldUseComicFilter);
}

void ReadSpawnVFX(Reading& in, SpawnVFXAction& a)
{
    in.Fields.OnlyKnown({"animEvent"});
    // The lookup yields a weak reference, so the action does not keep the dispatcher alive.
    FindNamed<SpawnVFXAction>(in, "animEvent", in.Assets.Dispatcher, "effect dispatcher", a._animEvent);
}

// The sequence loads the banks, then posts the events.
void ReadSoundEvent(Reading& in, SoundEventAction& a)
{
    in.Fields.OnlyKnown({"loadBanks", "postEvents"});
    std::vector<std::string> banks;
    std::vector<std::string> events;
    in.Fields.Strings("loadBanks", banks);
    in.Fields.Strings("postEvents", events);
    // A single empty name refuses the whole action before any part of the sequence is built.
    for (const auto* names : {&banks, &events})
        for (const std::string& name : *names)
            if (name.empty())
                return in.Fail(Core::ErrorCode::InvalidInput,
                               Core::Format("{0}: a bank or event name is empty", SoundEventAction::kKindName));
    // With nothing to load or post, the action keeps its default sequence instead of getting an
    // empty one.
    if (!in.Fields.Ok() || (banks.empty() && events.empty()))
        return;
    // List order is the order of the sequence, so banks must be added before events. Banks [A]
    // with events [X, Y] become load A, post X, post Y.
    Audio::AudioActionList list;
    // The names are moved out of both vectors, which must not be read after these loops.
    for (std::string& bank : banks)
        list.audioActions.emplace_back(
            Audio::AudioBankActionContext::Named(Audio::AudioAction::LoadBank, std::move(bank)));
    for (std::string& event : events)
        list.audioActions.emplace_back(Audio::AudioEventActionContext::Named(std::move(event)));
    // The name comes from the owning object, which exists by now because Reader adds the component
    // before reading: an owner "Intro" gives "Intro.sequence".
    a._audioSequence =
        std::make_shared<Audio::AudioActionContextSequence>(a.Owner().Name() + ".sequence", std::move(list));
}

void ReadIntroCineOpenPortal(Reading& in, IntroCineOpenPortalAction& a)
{
    in.Fields.OnlyKnown({"openPortalTapPrefab", "angleAmountToComplete", "duration", "layers"});
    in.Fields.Float("angleAmountToComplete", a._angleAmountToComplete);
    in.Fields.Int("duration", a._duration, 0, kMaxInt);
    // Both ends are included: -1 and 255 are accepted, -2 and 256 refused.
    in.Fields.Int("layers", a._layers, -1, 255);
    FindNamed<IntroCineOpenPortalAction>(in, "openPortalTapPrefab", in.Assets.Template, "template",
                                         a.openPortalTapPrefab);
}

} // namespace

// Kinds added before a refusal stay registered, as nothing here removes them.
Core::Result<void> AddStageEffectKinds(ICutsceneKinds& kinds, StageEffectAssets assets)
{
    auto shared = std::make_shared<const StageEffectAssets>(std::move(assets));
    if (auto added = kinds.AddActorKind(ARAnchorActor::kKindName,
                                        CutsceneKinds::PlainActor<ARAnchorActor>(ARAnchorActor::kKindName));
        !added)
        return added;
    // Reader deduces its kind from the read function's second parameter, not from the name beside
    // it. Both entries of a row therefore have to belong to the same kind, or a name would create
    // another kind's component.
    const std::pair<const char*, CutsceneKinds::ActionFactory> actions[] = {
        {LightIntensityAction::kKindName, Reader(shared, &ReadLightIntensity)},
        {LightColorAction::kKindName, Reader(shared, &ReadLightColor)},
        {SetParticleStateAction::kKindName, Reader(shared, &ReadSetParticleState)},
        {SetARComicFilterAction::kKindName, Reader(shared, &ReadSetARComicFilter)},
        {SpawnVFXAction::kKindName, Reader(shared, &ReadSpawnVFX)},
        {SoundEventAction::kKindName, Reader(shared, &ReadSoundEvent)},
        {IntroCineOpenPortalAction::kKindName, Reader(shared, &ReadIntroCineOpenPortal)},
        {StartARModeAction::kKindName, CutsceneKinds::PlainAction<StartARModeAction>(StartARModeAction::kKindName)},
        {StopARModeAction::kKindName, CutsceneKinds::PlainAction<StopARModeAction>(StopARModeAction::kKindName)},
    };
    // The table is const, so the factories are passed on without being moved out of it.
    for (const auto& [name, factory] : actions)
        if (auto added = kinds.AddActionKind(name, factory); !added)
            return added;
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::Cinematics::Actors

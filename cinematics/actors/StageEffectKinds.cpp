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
#include "cinematics/api/AudioActionList.h"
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
constexpr int kMaxInt = std::numeric_limits<int>::max();

// The field reader's first error, else a lookup's (named after the kind), else the component.
template <class Kind>
Core::Result<AbstractAction*> Finish(const KindFields& read, std::optional<std::string> missing, std::string_view kind,
                                     Kind& made)
{
    if (!read.Ok())
        return *read.FirstError();
    if (missing)
        return Core::Error{Core::ErrorCode::NotFound, Core::Format("{0}: {1}", kind, *missing)};
    return static_cast<AbstractAction*>(&made);
}

template <class T> bool Found(const std::shared_ptr<T>& found)
{
    return found != nullptr;
}
template <class T> bool Found(const Engine::WeakRef<T>& found)
{
    return found.IsAlive();
}

// Reads a content name and finds it; answers why not when the name is not known.
template <typename T, typename Find>
std::optional<std::string> FindNamed(KindFields& read, std::string_view key, const Find& find, std::string_view what,
                                     T& out)
{
    std::string name;
    read.String(key, name);
    if (!read.Ok() || name.empty())
        return std::nullopt;
    T found = find ? find(name) : T{};
    if (!Found(found))
        return Core::Format("field '{0}' names no {1} '{2}'", key, what, name);
    out = std::move(found);
    return std::nullopt;
}

CutsceneKinds::ActionFactory SoundEventFactory()
{
    return [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
    {
        auto& action = object.AddComponent<SoundEventAction>();
        KindFields read(fields, SoundEventAction::kKindName);
        read.OnlyKnown({"loadBanks", "postEvents"});
        std::vector<std::string> banks;
        std::vector<std::string> events;
        read.Strings("loadBanks", banks);
        read.Strings("postEvents", events);
        for (const auto& names : {banks, events})
            for (const std::string& name : names)
                if (read.Ok() && name.empty())
                    return Core::Error{Core::ErrorCode::InvalidInput,
                                       Core::Format("{0}: a bank or event name is empty", SoundEventAction::kKindName)};
        if (read.Ok() && !(banks.empty() && events.empty()))
        {
            AudioActionList list;
            for (std::string& bank : banks)
                list.audioActions.emplace_back(AudioBankActionContext::Named(AudioAction::LoadBank, std::move(bank)));
            for (std::string& event : events)
                list.audioActions.emplace_back(AudioEventActionContext::Named(std::move(event)));
            action._audioSequence =
                std::make_shared<AudioActionContextSequence>(object.Name() + ".sequence", std::move(list));
        }
        return Finish(read, std::nullopt, SoundEventAction::kKindName, action);
    };
}

} // namespace

Core::Result<void> AddStageEffectKinds(CutsceneKinds& kinds, StageEffectAssets assets)
{
    auto shared = std::make_shared<const StageEffectAssets>(std::move(assets));
    std::vector<std::pair<const char*, CutsceneKinds::ActorFactory>> actors;
    actors.emplace_back(ARAnchorActor::kKindName, CutsceneKinds::PlainActor<ARAnchorActor>(ARAnchorActor::kKindName));

    std::vector<std::pair<const char*, CutsceneKinds::ActionFactory>> actions;
    actions.emplace_back(
        LightIntensityAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<LightIntensityAction>();
            KindFields read(fields, LightIntensityAction::kKindName);
            read.OnlyKnown({"intensity", "duration"});
            read.Float("intensity", action._intensity);
            read.Int("duration", action._duration, 0, kMaxInt);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        LightColorAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<LightColorAction>();
            KindFields read(fields, LightColorAction::kKindName);
            read.OnlyKnown({"lightColor", "duration"});
            read.Vector3("lightColor", action._lightColor);
            read.Int("duration", action._duration, 0, kMaxInt);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        SetParticleStateAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<SetParticleStateAction>();
            KindFields read(fields, SetParticleStateAction::kKindName);
            read.OnlyKnown({"shouldPlayParticleSystem"});
            read.Bool("shouldPlayParticleSystem", action._shouldPlayParticleSystem);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        SetARComicFilterAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<SetARComicFilterAction>();
            KindFields read(fields, SetARComicFilterAction::kKindName);
            read.OnlyKnown({"shouldUseComicFilter"});
            read.Bool("shouldUseComicFilter", action._shouldUseComicFilter);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        SpawnVFXAction::kKindName,
        [shared](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<SpawnVFXAction>();
            KindFields read(fields, SpawnVFXAction::kKindName);
            read.OnlyKnown({"animEvent"});
            const auto missing =
                FindNamed(read, "animEvent", shared->Dispatcher, "effect dispatcher", action._animEvent);
            return Finish(read, missing, SpawnVFXAction::kKindName, action);
        });
    actions.emplace_back(SoundEventAction::kKindName, SoundEventFactory());
    actions.emplace_back(
        IntroCineOpenPortalAction::kKindName,
        [shared](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            constexpr const char* kind = IntroCineOpenPortalAction::kKindName;
            auto& action = object.AddComponent<IntroCineOpenPortalAction>();
            KindFields read(fields, kind);
            read.OnlyKnown({"openPortalTapPrefab", "angleAmountToComplete", "duration", "layers"});
            read.Float("angleAmountToComplete", action._angleAmountToComplete);
            read.Int("duration", action._duration, 0, kMaxInt);
            read.Int("layers", action._layers, -1, 255);
            const auto missing =
                FindNamed(read, "openPortalTapPrefab", shared->Template, "template", action.openPortalTapPrefab);
            return Finish(read, missing, kind, action);
        });
    actions.emplace_back(StartARModeAction::kKindName,
                         CutsceneKinds::PlainAction<StartARModeAction>(StartARModeAction::kKindName));
    actions.emplace_back(StopARModeAction::kKindName,
                         CutsceneKinds::PlainAction<StopARModeAction>(StopARModeAction::kKindName));

    for (auto& [name, factory] : actors)
        if (auto added = kinds.AddActorKind(name, std::move(factory)); !added)
            return added;
    for (auto& [name, factory] : actions)
        if (auto added = kinds.AddActionKind(name, std::move(factory)); !added)
            return added;
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::Cinematics::Actors

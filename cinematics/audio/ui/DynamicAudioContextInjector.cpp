/*
 * Tags found on the acting object, and on the one it interacts with, are turned into audio
 * contexts for an action list. GetInjectedContexts drives the work: GetInjectedActionsByFocus
 * pairs each available focus with its tags, queries the audio manager once with all pairs and
 * drops focuses that got no contexts, and the rest is flattened and narrowed by target. A focus
 * takes part only if the definitions have an entry for it and its source component is found. The
 * injector itself stays unchanged, but the lookup may add an AnimEventHandler to the object.
 */
#include "cinematics/audio/ui/DynamicAudioContextInjector.h"

#include "animation/events/AnimEventHandler.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "cinematics/audio/api/IAudioManager.h"
#include "cinematics/audio/ui/RiftRescueAudioContext.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

using Focus = Cinematics::Audio::AudioContextFocus;
using Animation::Events::AnimEventHandler;
using Animation::Events::CharacterAnimEventContext;
using Animation::Events::PropCharacterInteractionContext;

// Runs after FilterHelper, so the id tag stays even when the filter does not list its category.
void AppendCharacterId(std::vector<Core::TagCat>& tags, const AudioContextDefinition& definition,
                       const CharacterAnimEventContext& character)
{
    if (definition.appendCharacterId)
        tags.emplace_back(character.CharacterId, AudioContextDefinitionList::CharacterIdString);
}

} // namespace

std::string DynamicAudioContextInjector::ToString() const
{
    std::string text(AudioActionName(Action()));
    text += ": dynamic action context";
    return text;
}

std::vector<Core::TagCat> DynamicAudioContextInjector::FilterHelper(const std::vector<Core::TagCat>& tags,
                                                                    const AudioContextDefinition& definition)
{
    // An empty filter keeps no tags. Order and duplicates survive: with only category "kind" kept,
    // tags of categories kind, size, kind yield the first and third.
    const auto& keep = definition.categoriesFilter.tagCategories;
    std::vector<Core::TagCat> kept;
    for (const auto& tag : tags)
        if (std::find(keep.begin(), keep.end(), tag.Category) != keep.end())
            kept.push_back(tag);
    return kept;
}

std::vector<InjectableAudioContext> DynamicAudioContextInjector::GetInjectableAudioContextsFromTags(
    const std::vector<std::pair<Focus, std::vector<std::shared_ptr<const AudioActionContext>>>>& map)
{
    // Dropping empty focuses lets the caller read an empty result as nothing to inject.
    std::vector<InjectableAudioContext> groups;
    for (const auto& [focus, contexts] : map)
        if (!contexts.empty())
            groups.emplace_back(focus, contexts);
    return groups;
}

std::vector<InjectableAudioContext>
DynamicAudioContextInjector::GetInjectedActionsByFocus(Engine::Transform& parent) const
{
    const Cinematics::Audio::AudioContextDefinitionList& defs = AudioContextDefinitionList();
    std::vector<AudioContextFocusTags> pairs;
    Engine::GameObject& object = parent.Owner();

    if (const auto* definition = defs.GetDefinition(Focus::riftrescue))
    {
        // The search skips inactive objects, so a context on a disabled child adds no tags.
        auto* rift = object.GetComponentInChildren<RiftRescueAudioContext>(Engine::IncludeInactive::No);
        if (rift != nullptr)
            pairs.emplace_back(Focus::riftrescue, FilterHelper(rift->TagCats, *definition));
    }

    // The context list is read through the handler without a further null check, so one is added
    // when missing; later calls then find it.
    auto* handler = object.GetComponent<AnimEventHandler>();
    if (handler == nullptr)
        handler = &object.AddComponent<AnimEventHandler>();
    auto& contexts = handler->ContextList();
    auto* prop = contexts.GetContextObject<PropCharacterInteractionContext>();
    auto* character = contexts.GetContextObject<CharacterAnimEventContext>();

    if (const auto* definition = defs.GetDefinition(Focus::character); definition != nullptr && character != nullptr)
    {
        // FilterHelper returns a new vector, so appending the id leaves the character's own tags
        // untouched.
        auto tags = FilterHelper(character->GetTags(), *definition);
        AppendCharacterId(tags, *definition, *character);
        pairs.emplace_back(Focus::character, std::move(tags));
    }
    // Both opposing focuses are reached through this prop context, so without it neither
    // prop_other nor character_other can appear.
    if (prop != nullptr)
    {
        // Here the definition only switches the focus on: the prop's own tags go in unfiltered,
        // unlike those of the opposing prop.
        if (defs.GetDefinition(Focus::prop) != nullptr)
            pairs.emplace_back(Focus::prop, prop->GetOwnerPropTags());
        const PropCharacterInteractionContext* opposing = prop->GetOpposingContext();
        if (const auto* definition = defs.GetDefinition(Focus::prop_other);
            definition != nullptr && opposing != nullptr)
            pairs.emplace_back(Focus::prop_other, FilterHelper(opposing->GetOwnerPropTags(), *definition));
        // The destroyed check comes before Owner() is used, and the character is looked for on the
        // opposing object itself, not its children.
        const auto* opponent = opposing != nullptr && !opposing->IsDestroyed()
                                   ? opposing->Owner().GetComponent<CharacterAnimEventContext>()
                                   : nullptr;
        if (const auto* definition = defs.GetDefinition(Focus::character_other);
            definition != nullptr && opponent != nullptr)
        {
            auto tags = FilterHelper(opponent->GetTags(), *definition);
            AppendCharacterId(tags, *definition, *opponent);
            pairs.emplace_back(Focus::character_other, std::move(tags));
        }
    }

    const auto* manager = Core::Singleton<IAudioManager>::Get(); // none: a run without sound finds nothing
    if (manager == nullptr)
        return {};
    return GetInjectableAudioContextsFromTags(manager->GetAllAudioActionContextsByTags(pairs));
}

std::vector<std::shared_ptr<const AudioActionContext>>
DynamicAudioContextInjector::GetInjectedContexts(Engine::Transform& parent) const
{
    const std::vector<InjectableAudioContext> groups = GetInjectedActionsByFocus(parent);
    std::vector<std::shared_ptr<const AudioActionContext>> injected;
    // This also happens when there is no audio manager or no tag led to a context, so the warning
    // is not limited to missing components.
    if (groups.empty())
    {
        Logger().Warning("Unable to retrieve audio actions to inject. {0} doesn't have at least one valid injectable "
                         "component or an anim event handler was not found.",
                         parent.Owner().Name());
        return injected;
    }
    // If contexts exist but none has this injector's target, the result is empty without a
    // warning. A context listed under two focuses is added twice.
    for (const auto& group : groups)
        for (const auto& context : group.AudioActionContexts())
            if (context != nullptr && context->ActionTargetObjectType() == ActionTargetObjectType())
                injected.push_back(context);
    return injected;
}

} // namespace Ruvadi::Cinematics::Audio

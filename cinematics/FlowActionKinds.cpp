/*
 * Turns the fields of a description into authored flow actions. Registration stores a reader under
 * each kind name; the reader runs later, when a description uses that name. The custom readers add
 * their component to the given object first and then fill its public fields through KindFields, so
 * an error answer does not mean the object is untouched. Template names go through the lookup that
 * the heroic choice reader holds.
 */
#include "cinematics/FlowActionKinds.h"

#include "cinematics/CutsceneKinds.h"
#include "cinematics/EndCutsceneAction.h"
#include "cinematics/HeroicChoiceAction.h"
#include "cinematics/ShowSkipCinematicUIAction.h"
#include "cinematics/actors/CameraActor.h"
#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/ObjectTemplate.h"

#include <string>
#include <utility>

namespace Ruvadi::Cinematics
{

namespace
{

using TemplateLookup = std::function<std::shared_ptr<const Engine::ObjectTemplate>(std::string_view name)>;

// Reads a template's name and finds it; an absent field leaves out as it is.
Core::Result<void> FindTemplate(KindFields& read, std::string_view key, const TemplateLookup& find,
                                std::shared_ptr<const Engine::ObjectTemplate>& out)
{
    std::string name;
    // The name starts empty, so an absent field and an empty string both end below with out
    // unchanged: a template is optional.
    read.String(key, name);
    if (!read.Ok() || name.empty())
        return Core::Result<void>::Ok();
    // Calling an unset std::function would throw, so a missing lookup counts as one that knows no
    // name and ends in NotFound.
    auto found = find ? find(name) : nullptr;
    if (found == nullptr)
        return Core::Result<void>::Fail(
            Core::ErrorCode::NotFound,
            Core::Format("{0}: field '{1}' names no template '{2}'", HeroicChoiceAction::kKindName, key, name));
    // Assigned only once the lookup has succeeded, so a refused name leaves the action's template
    // as it was.
    out = std::move(found);
    return Core::Result<void>::Ok();
}

} // namespace

Core::Result<void> AddFlowActionKinds(ICutsceneKinds& kinds, TemplateLookup findTemplate)
{
    // Each refusal returns at once; kinds added before it stay registered.
    if (auto added = kinds.AddActionKind(EndCutsceneAction::kKindName,
                                         CutsceneKinds::PlainAction<EndCutsceneAction>(EndCutsceneAction::kKindName));
        !added)
        return added;
    if (auto added = kinds.AddActionKind(ShowSkipCinematicUIAction::kKindName,
                                         [](Engine::GameObject& object, const nlohmann::json& fields,
                                            const KindReadScope&) -> Core::Result<AbstractAction*>
                                         {
                                             auto& action = object.AddComponent<ShowSkipCinematicUIAction>();
                                             KindFields read(fields, ShowSkipCinematicUIAction::kKindName);
                                             read.OnlyKnown({"duration"});
                                             read.Int("duration", action._duration, 0);
                                             return read.Finish<AbstractAction>(action);
                                         });
        !added)
        return added;
    // The reader outlives this call, so it owns the lookup. Moving it is fine here because no
    // earlier registration uses it.
    return kinds.AddActionKind(
        HeroicChoiceAction::kKindName,
        [find = std::move(findTemplate)](Engine::GameObject& object, const nlohmann::json& fields,
                                         const KindReadScope& scope) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<HeroicChoiceAction>();
            KindFields read(fields, HeroicChoiceAction::kKindName);
            read.OnlyKnown({"screen", "background", "backgroundLayer", "camera"});
            read.Int("backgroundLayer", action._bgUILayer, 0, 255);
            // Read into a plain actor pointer first, since the action's field takes only a
            // CameraActor and the type has still to be checked.
            AbstractActor* camera = nullptr;
            read.Actor("camera", scope, camera);
            if (!read.Ok())
                return *read.FirstError();
            // An absent camera is accepted and leaves the action's field null; only an actor of
            // another type is refused, by the failed cast below.
            if (camera != nullptr)
            {
                action._bgUICamera = dynamic_cast<const Actors::CameraActor*>(camera);
                if (action._bgUICamera == nullptr)
                    return Core::Error{
                        Core::ErrorCode::InvalidInput,
                        Core::Format("{0}: field 'camera' names no camera actor", HeroicChoiceAction::kKindName)};
            }
            if (auto found = FindTemplate(read, "screen", find, action._uiPrefab); !found)
                return found.Error();
            if (auto found = FindTemplate(read, "background", find, action._bgUIPrefab); !found)
                return found.Error();
            return static_cast<AbstractAction*>(&action);
        });
}

} // namespace Ruvadi::Cinematics

#pragma once
// One authored entry of an event dispatcher: its conditions (all must hold, in order) and the action template it
// runs. A dispatcher template carries entries on its own object and its children. The event loader reads them to
// preload the templates a model's clips can reach. Main thread only.
//
//     entryObject.AddComponent<AnimEventEntry>(std::vector<std::shared_ptr<const IAnimEventCondition>>{inCombat},
//                                              ComponentReferenceAnimEventAction(content, "hit-sound-guid"));

#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventDispatcher.h"
#include "core/LogGroup.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Animation::Events
{

class IAnimEventCondition;

class AnimEventEntry final : public Engine::Component, public IAnimEventDispatcher
{
public:
    using Conditions = std::vector<std::shared_ptr<const IAnimEventCondition>>;

    AnimEventEntry() = default;
    AnimEventEntry(Conditions conditions, std::optional<ComponentReferenceAnimEventAction> action);

    // "Ruvadi.Vfx", from Info, with stack traces.
    [[nodiscard]] static const Core::LogGroup& Log();

    // True without conditions; otherwise every condition in order, stopping at the first false. An empty element
    // is an authoring fault: logged and skipped.
    [[nodiscard]] bool WillHandleEvent(Engine::Transform* src, const IAnimEventContextList* ctx) const override;
    [[nodiscard]] const ComponentReferenceAnimEventAction* EventAction() const override;

    [[nodiscard]] const Conditions& GetConditions() const { return _conditions; }
    [[nodiscard]] const std::optional<ComponentReferenceAnimEventAction>& Action() const { return _action; }

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Conditions _conditions;
    std::optional<ComponentReferenceAnimEventAction> _action;
};

} // namespace Ruvadi::Animation::Events

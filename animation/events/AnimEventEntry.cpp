/*
 * Decides whether one dispatcher entry applies, by testing its conditions as a short-circuit AND,
 * and hands out the reference to the action it would run.
 */
#include "animation/events/AnimEventEntry.h"

#include "animation/events/IAnimEventCondition.h"
#include "engine/GameObject.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

AnimEventEntry::AnimEventEntry(Conditions conditions, std::optional<ComponentReferenceAnimEventAction> action)
    : _conditions(std::move(conditions)), _action(std::move(action))
{
}

const Core::LogGroup& AnimEventEntry::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("Ruvadi.Vfx", Core::LogLevel::Info, Core::LogStack::On);
    return s_log;
}

bool AnimEventEntry::WillHandleEvent(Engine::Transform* src, const IAnimEventContextList* ctx) const
{
    for (const auto& condition : _conditions)
    {
        if (condition == nullptr)
        {
            Log().Error("AnimEventEntry:{0} has an empty condition entry. please remove it",
                        IsDestroyed() ? std::string() : Owner().Name());
            // Skipping counts as passing: a list of nothing but empty elements accepts the event,
            // as a list without elements does.
            continue;
        }
        if (!condition->IsTrue(src, ctx))
            return false;
    }
    return true;
}

const ComponentReferenceAnimEventAction* AnimEventEntry::EventAction() const
{
    // Null stands for an entry without an action; otherwise the pointer leads into this component
    // and lasts no longer than it.
    return _action.has_value() ? &*_action : nullptr;
}

std::shared_ptr<Engine::Component> AnimEventEntry::Clone() const
{
    // The clone gets its own vector but shares the condition objects in it.
    return std::make_shared<AnimEventEntry>(_conditions, _action);
}

} // namespace Ruvadi::Animation::Events

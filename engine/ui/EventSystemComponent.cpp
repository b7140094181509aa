#include "engine/ui/EventSystemComponent.h"

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace Ruvadi::Engine
{

bool EventSystemComponent::EventsEnabled(const Runtime& runtime)
{
    const auto* switches = runtime.FindExtension<Switches>();
    return switches == nullptr || switches->Awoken == 0 || switches->Enabled > 0;
}

void EventSystemComponent::Awake()
{
    (void)GetRuntime().Extension<EventSystem>();
    ++GetRuntime().Extension<Switches>().Awoken;
}

void EventSystemComponent::OnEnable()
{
    ++GetRuntime().Extension<Switches>().Enabled;
}

void EventSystemComponent::OnDisable()
{
    --GetRuntime().Extension<Switches>().Enabled;
}

void EventSystemComponent::OnDestroy()
{
    // The engine disables a component before it destroys it, so only the awake count is left to undo.
    --GetRuntime().Extension<Switches>().Awoken;
}

} // namespace Ruvadi::Engine

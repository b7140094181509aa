/*
 * Passes a component's enabled state on to the Runtime reached through its owner: SetEnabled
 * stores the flag before notifying, and with no owner it stores the flag and stops there.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Engine
{

Runtime& Component::GetRuntime() const
{
    return m_owner->GetRuntime();
}

void Component::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_owner == nullptr)
        return;
    if (enabled)
        m_owner->GetRuntime().EnableIfActive(*this);
    else
        m_owner->GetRuntime().DisableIfEnabled(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && !m_destroyed && m_owner != nullptr && m_owner->ActiveInHierarchy();
}

} // namespace Ruvadi::Engine

/*
 * Shows the one child that matches the placement state by setting all three again on each change.
 */
#include "economy/packopening/PositioningPreview.h"

#include "engine/GameObject.h"

namespace Ruvadi::Economy::PackOpening
{

void PositioningPreview::Start()
{
    // Overrides whatever the scene left active, and also a state set before Start.
    SetValid(PreviewState::Invalid);
}

void PositioningPreview::SetValid(PreviewState newState)
{
    m_PreviewState = newState;
    RefreshRenderables();
}

void PositioningPreview::RefreshRenderables()
{
    const auto show = [](const Engine::ObjectRef& child, bool shown)
    {
        if (Engine::GameObject* object = child.Get())
            object->SetActive(shown);
    };
    // If the current state's child is not set, the others are still hidden and nothing shows.
    show(m_Invalid, m_PreviewState == PreviewState::Invalid);
    show(m_Valid, m_PreviewState == PreviewState::Valid);
    show(m_ValidAlt, m_PreviewState == PreviewState::ValidAlt);
}

} // namespace Ruvadi::Economy::PackOpening

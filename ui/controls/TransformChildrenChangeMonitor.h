#pragma once
// Tells its listeners when the children of its object change (added, removed or moved among themselves): the tab
// view puts one on its content to hear of pages coming and going. The listeners are called from a copy of the list,
// so one may add or remove listeners while it is told. Main thread only.
//
//     auto& monitor = content.AddComponent<TransformChildrenChangeMonitor>();
//     const auto id = monitor.TransformChildrenChangedEvent().AddListener([this] { SetDirty(); });

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

namespace Ruvadi::UI::Controls
{

class TransformChildrenChangeMonitor final : public Engine::Component
{
public:
    [[nodiscard]] Engine::UiEvent<>& TransformChildrenChangedEvent() { return m_event; }

protected:
    void OnTransformChildrenChanged() override
    {
        if (m_event.ListenerCount() > 0)
            m_event.Invoke();
    }

private:
    Engine::UiEvent<> m_event;
};

} // namespace Ruvadi::UI::Controls

#pragma once
// A frame loop for the tests: the real callback list and pass, one pass per Frame, with the slots readable so that a
// test can ask whether an object's step is registered. Test-only.

#include "core/IUpdateManager.h"
#include "core/UpdateManager.h"
#include "engine/Component.h"

#include <algorithm>

namespace Ruvadi::UI::Framework
{
class ElementBase;
}

namespace Ruvadi::UI::Framework::Testing
{

class ReadableFrameLoop final : public Core::IUpdateManager
{
public:
    void Add(Core::UpdateFunc f) override { m_impl.Add(f); }
    void Remove(Core::UpdateFunc f) override { m_impl.Remove(f); }
    Engine::Component& GetMonoBehavior() override { return m_host; }

    void Frame() { m_impl.Pass(1.0f / 30); }
    // Whether a live slot holds a step bound to the object at target. Takes the address only, so that it can be
    // asked about an object that has gone.
    [[nodiscard]] bool HasStepOf(const void* target) const
    {
        return std::any_of(m_impl.Slots().begin(), m_impl.Slots().end(),
                           [target](const Core::UpdateFunc& slot) { return slot && slot.Target() == target; });
    }
    // The same for an element, whose step is bound to its ElementBase part.
    [[nodiscard]] bool StepPending(const ElementBase* element) const
    {
        const void* target = element;
        return HasStepOf(target);
    }

private:
    Core::UpdateManager::Impl m_impl;
    Engine::Component m_host;
};

} // namespace Ruvadi::UI::Framework::Testing

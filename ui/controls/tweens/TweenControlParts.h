#pragma once
// What the four tween controls share: a handle to a sequence that reads as gone once its component is destroyed,
// the guarded call of a sequence operation (a failed result or a throw is logged and the update goes on; an
// operation the sequence does not support is logged once per control and operation), and the report of the end
// to the bound element. Main thread only.

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"
#include "ui/controls/tweens/ITweenSequence.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework
{
template <typename... Args> class IUIElementInteractable;
}

namespace Ruvadi::UI::Controls::Tweens
{

// The group of the tween, parallel and series controls ("ui.tween_ui_control", level Error).
[[nodiscard]] const Core::LogGroup& TweenControlLog();

// A sequence given to a control: a component (read through a weak handle, so a destroyed one reads as null) or a
// plain object that its owner keeps alive while the control may call it.
template <typename S> class SequenceRef
{
public:
    SequenceRef() = default;
    explicit SequenceRef(S* sequence) : m_sequence(sequence)
    {
        if (auto* component = dynamic_cast<Engine::Component*>(sequence))
        {
            m_component = Engine::MakeWeakRef(component);
            m_isComponent = true;
        }
    }

    [[nodiscard]] S* Get() const
    {
        if (m_isComponent && !m_component.IsAlive())
            return nullptr;
        return m_sequence;
    }
    [[nodiscard]] bool IsSet() const { return m_sequence != nullptr; }

private:
    S* m_sequence = nullptr;
    Engine::WeakRef<Engine::Component> m_component;
    bool m_isComponent = false;
};

enum class SequenceOperation : std::uint8_t
{
    Setup,
    SetContextualData,
    Play,
    Stop,
    Reset,
};

[[nodiscard]] std::string_view ToString(SequenceOperation operation);

// Runs sequence operations for one control and logs their failures.
class SequenceCalls
{
public:
    // Runs call (returning a SequenceResult) for the control with the given id. Nothing escapes.
    template <typename Call>
    void Run(const Core::LogGroup& log, std::string_view controlId, SequenceOperation operation, Call&& call)
    {
        try
        {
            Report(log, controlId, operation, call());
        }
        catch (...)
        {
            LogThrow(log, controlId, operation);
        }
    }

private:
    void Report(const Core::LogGroup& log, std::string_view controlId, SequenceOperation operation,
                const SequenceResult& result);
    static void LogThrow(const Core::LogGroup& log, std::string_view controlId, SequenceOperation operation);

    // One bit per operation whose not-implemented failure was logged.
    std::uint8_t m_unsupportedLogged = 0;
};

// The children of a parallel or series control, in order; a destroyed child is passed over.
class TweenChildren
{
public:
    void Set(const std::vector<AbstractTweenSequence*>& sequences)
    {
        m_children.clear();
        for (AbstractTweenSequence* sequence : sequences)
            m_children.emplace_back(sequence);
    }
    [[nodiscard]] std::size_t Size() const { return m_children.size(); }
    [[nodiscard]] bool Empty() const { return m_children.empty(); }
    [[nodiscard]] AbstractTweenSequence* At(std::size_t index) const { return m_children[index].Get(); }

    // call(child) for every live child, in order, through calls.
    template <typename Call>
    void ForEach(SequenceCalls& calls, const Core::LogGroup& log, std::string_view controlId,
                 SequenceOperation operation, Call&& call) const
    {
        for (const auto& child : m_children)
            if (AbstractTweenSequence* sequence = child.Get())
                calls.Run(log, controlId, operation, [&] { return call(*sequence); });
    }

private:
    std::vector<SequenceRef<AbstractTweenSequence>> m_children;
};

// Tells the bound element that the sequence is over: OnInteraction of the element as IUIElementInteractable, given
// as interactable (null when the element is not one, which is an error). Nothing without an element (the control
// was unbound meanwhile). A throw of the element's finish callback is logged and goes no further.
void ReportCompletion(const Core::LogGroup& log, std::string_view controlId, bool bound,
                      Framework::IUIElementInteractable<>* interactable);

} // namespace Ruvadi::UI::Controls::Tweens

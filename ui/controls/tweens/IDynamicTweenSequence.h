#pragma once
// A tween sequence built for one selected target out of a list (a carousel's next card, a list row): the dynamic
// tween control sets SelectedIndex before Setup. Main thread only.

#include "core/Result.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/ITweenSequence.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Controls::Tweens
{

class IDynamicTweenSequence : public ITweenSequence
{
public:
    // A tween-library sequence built for the current targets.
    [[nodiscard]] virtual Core::Result<Engine::SequenceHandle> BuildSequence() = 0;
    // The objects the sequence moves; the sequence does not own them.
    [[nodiscard]] virtual const std::vector<Engine::Transform*>& TargetList() const = 0;
    virtual void SetTargetList(std::vector<Engine::Transform*> targets) = 0;
    // The index in TargetList of the selected target.
    [[nodiscard]] virtual std::int32_t SelectedIndex() const = 0;
    virtual void SetSelectedIndex(std::int32_t index) = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens

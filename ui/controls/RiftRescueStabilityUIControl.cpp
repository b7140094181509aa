/*
 * Shows stability records on a gauge: the dividers are made from the first record with enough
 * misses, then every record sends the fill towards its stability. The _dividersInit flag is what
 * keeps later records from adding dividers, even if their miss count differs.
 */
#include "ui/controls/RiftRescueStabilityUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& RiftRescueStabilityUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void RiftRescueStabilityUIControl::OnElementData()
{
    const Framework::RiftRescueStabilityElementData& record = Element()->GetData();
    // Fewer than two misses leave the flag unset, so a later record can still make the dividers.
    // This runs before the fill check, so a gauge without a fill image gets them too.
    if (!_dividersInit && record.MissesUntilLoss >= 2)
        CreateStabilityDividers(record.MissesUntilLoss);
    Engine::Image* fill = _fillImage.Get();
    if (fill == nullptr)
        return;
    // A newer stability wins: the fill moves from wherever the older tween left it.
    if (m_fillTween.IsActive())
        m_fillTween.Kill();
    m_fillTween = Engine::FillAmount(GetRuntime().Extension<Engine::RuntimeTweens>().Library(), *fill, record.Stability,
                                     _tweenDuration)
                      .SetEase(_ease);
}

// Check _dividersInit before calling: the method does not look at it, and a second call would add
// another set.
void RiftRescueStabilityUIControl::CreateStabilityDividers(std::int32_t missesUntilLoss)
{
    Engine::RectTransform* parent = _dividerParent.Get();
    if (_dividerPrefab == nullptr || parent == nullptr)
    {
        // Told once: the gauge makes its dividers only once either way.
        Log().Warning("Stability gauge {0} has no divider template or parent; no dividers", Id());
        _dividersInit = true;
        return;
    }
    // A negative setting counts as 0, which makes no dividers; the step below then avoids dividing
    // by zero.
    const std::int32_t bound = std::max<std::int32_t>(0, m_maxDividers);
    std::int32_t count = missesUntilLoss;
    if (count > bound)
    {
        Log().Warning("Stability gauge {0} asked for {1} dividers; making {2}", Id(), missesUntilLoss, bound);
        count = bound;
    }
    // The dividers made split the ring evenly, also when there are fewer than the misses.
    const float step = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
    for (std::int32_t i = 0; i < count; ++i)
    {
        Engine::GameObject& divider = _dividerPrefab->Instantiate(GetRuntime(), &parent->Owner().GetTransform());
        // With 4 dividers the step is 90, giving 0, 90, 180 and 270 degrees; 150 misses under a
        // bound of 100 give 100 dividers 3.6 degrees apart.
        divider.GetTransform().SetRotation(Engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(i) * step}));
    }
    _dividersInit = true;
}

void RiftRescueStabilityUIControl::SetDividerParent(Engine::RectTransform* parent)
{
    // Held weakly, so a parent that is gone by the first record leads to the warning above instead
    // of a dangling pointer.
    _dividerParent = Engine::MakeWeakRef(parent);
}

} // namespace Ruvadi::UI::Controls

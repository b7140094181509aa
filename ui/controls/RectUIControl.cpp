/*
 * Applies a rect record to the object: size, rotation, enabled state and active state, in that
 * order. The two setters treat the record type's defaults as "leave alone", so a default arriving
 * after a real value keeps that value and does not bring back the template's.
 */
#include "ui/controls/RectUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& RectUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void RectUIControl::Render(const Framework::RectElementData& record)
{
    SetRectTransformSize(record._rectSize);
    SetRectTransformRotation(record._rectRotation);
    // Enabled unless an override is on and says false; the record has no say in this, only in the
    // active state below.
    SetEnabled(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : record._isActive);
}

void RectUIControl::SetRectTransformSize(Engine::Vector2 size)
{
    constexpr Engine::Vector2 kDefault = Framework::RectElementData::DefaultRectSize;
    // Both sides must match to be skipped: (999999, 50) is applied as a size.
    if (size.x == kDefault.x && size.y == kDefault.y)
        return;
    if (auto* rect = Owner().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta(size);
    else
        Log().Warning("Rect ui control {0} has no rect transform to size", Id());
}

void RectUIControl::SetRectTransformRotation(Engine::Quaternion rotation)
{
    constexpr Engine::Quaternion kDefault = Framework::RectElementData::DefaultRectRotation;
    if (rotation.x == kDefault.x && rotation.y == kDefault.y && rotation.z == kDefault.z && rotation.w == kDefault.w)
        return;
    Owner().GetTransform().SetRotation(rotation);
}

} // namespace Ruvadi::UI::Controls

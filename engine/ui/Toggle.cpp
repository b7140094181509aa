/*
 * Flips a toggle's state and keeps the toggles of a group exclusive. Clicks and setters meet in
 * Set, which may refuse the change, stores it, has the group turn the others off, then shows the
 * mark and raises the event. The group calls back into Set for those others, and as a toggle going
 * off notifies no group, the recursion ends there.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace Ruvadi::Engine
{

void Toggle::SetMark(Graphic* mark)
{
    m_mark = MakeWeakRef(mark);
    ShowMark();
}

ToggleGroup* Toggle::Group() const
{
    return m_group.Get();
}

// A toggle that joins while on wins: the others in the group go off, and their events are raised.
void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.Get())
        old->Unregister(*this);
    m_group = MakeWeakRef(group);
    if (group != nullptr)
    {
        group->Register(*this);
        if (m_isOn)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify)
{
    if (on == m_isOn)
        return;
    ToggleGroup* group = m_group.Get();
    // The one that is on in a group that does not allow switching off stays on.
    if (!on && group != nullptr && !group->AllowSwitchOff() && group->IsActive())
        if (group->ActiveToggles() == std::vector<Toggle*>{this})
            return;
    // Stored before the group is told, so listeners of the toggles it turns off already see this
    // one on.
    m_isOn = on;
    if (on && group != nullptr)
        group->NotifyToggleOn(*this, notify);
    ShowMark();
    if (notify)
        m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowMark()
{
    if (Graphic* mark = m_mark.Get())
        mark->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0.1f);
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.Button != PointerButton::Left || !IsActive() || !IsInteractable())
        return;
    SetIsOn(!m_isOn);
}

void Toggle::OnDestroy()
{
    // The group keeps plain pointers, so the toggle has to leave before it is gone.
    if (ToggleGroup* group = m_group.Get())
        group->Unregister(*this);
    Selectable::OnDestroy();
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* toggle : m_toggles)
        if (toggle->IsOn())
            on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const bool allow = m_allowSwitchOff;
    // Lifted during the loop, or Set would refuse to turn off the last toggle that is on.
    m_allowSwitchOff = true;
    for (Toggle* toggle : std::vector<Toggle*>(m_toggles))
        toggle->Set(false, notify);
    m_allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle)
{
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end())
        m_toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    std::erase(m_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    const bool allow = m_allowSwitchOff;
    m_allowSwitchOff = true;
    // Loops over a copy, as a listener may join or leave the group and so change m_toggles.
    for (Toggle* other : std::vector<Toggle*>(m_toggles))
        if (other != &toggle)
            other->Set(false, notify);
    m_allowSwitchOff = allow;
}

} // namespace Ruvadi::Engine

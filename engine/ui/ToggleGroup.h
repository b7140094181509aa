#pragma once
// A group of toggles of which at most one is on: turning one on turns the others off (each notified). Unless it
// allows switching off, clicking the toggle that is on leaves it on. Main thread only.

#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Ruvadi::Engine
{

class Toggle;

class ToggleGroup final : public UIBehaviour
{
public:
    [[nodiscard]] bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

private:
    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

} // namespace Ruvadi::Engine

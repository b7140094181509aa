#pragma once
// The age-gate screen: three lists (day, month, year) and a submit button that only a change of the year list
// enables, so a player cannot submit the preselected date by accident. Main thread only.

#include "engine/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class Dropdown;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Login
{

class LoginAgeGateState;

class LoginAgeGateGuiController final : public Engine::Component
{
public:
    struct Controls
    {
        Engine::Dropdown* dayDropdown = nullptr;
        Engine::Dropdown* monthDropdown = nullptr;
        Engine::Dropdown* yearDropdown = nullptr;
        Engine::Button* submitButton = nullptr;
    };
    void Wire(LoginAgeGateState* ageGateState, Controls controls);

    // Replaces each list's options; the submit button waits for a change of the year list.
    void InitializeDropdowns(const std::vector<std::string>& days, const std::vector<std::string>& months,
                             const std::vector<std::string>& years);
    void ClickSubmit();

private:
    LoginAgeGateState* m_ageGateState = nullptr;
    Controls m_controls;
    std::optional<std::uint64_t> m_yearChanged;
};

} // namespace Ruvadi::Boot::Login

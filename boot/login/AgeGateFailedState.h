#pragma once
// The screen of a failed age gate: shown when pushed and kept; nothing in the flow leaves it. Main thread only.

#include "boot/login/LoginFlowState.h"

namespace Ruvadi::Boot::Login
{

class AgeGateFailedState final : public LoginFlowState
{
public:
    void Enter() override { ShowScreen(); }
    void Exit() override { HideScreen(); }
    void Activate() override { ShowScreen(); }
    void Deactivate() override { HideScreen(); }
    [[nodiscard]] std::string_view Name() const override { return "AgeGateFailedState"; }
};

} // namespace Ruvadi::Boot::Login

#pragma once
// The incident's developer panel: the active incident's state as its runner draws it (the usable heroes, the
// loading, the playing, the rewards received with the "CLAIM" button that ends the reward sequence); nothing while
// no incident runs. Listed by the developer panel host of the --dev-panels run; main thread only.
//
//     host.AddPanel(std::make_unique<IncidentManagerDbgWindow>());

#include "core/IDbgPanel.h"

#include <string>

namespace Ruvadi::Activities::Incident
{

class IncidentManagerDbgWindow final : public Core::IDbgPanel
{
public:
    IncidentManagerDbgWindow() = default;

    [[nodiscard]] std::string PanelId() const override { return "incident"; }
    [[nodiscard]] std::string MenuEntry() const override { return "Incident"; }
    [[nodiscard]] int PanelHeight() const override { return 0; }
    void OnShow() override {}
    void OnHide() override {}
    // The runner's pass (IIncidentManager::DebugDrawActiveIncident) on the engine's GUI.
    void Draw() override;
};

} // namespace Ruvadi::Activities::Incident

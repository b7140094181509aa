#pragma once
// The developer panel of the template experiments: the active experiment ids of the template manager and a button
// that asks it for a template download. Draws nothing while no template manager is installed. Main thread only,
// inside the host's GUI pass.

#include "core/IDbgPanel.h"

namespace Ruvadi::Engine
{
class GuiRecorder;
}

namespace Ruvadi::App
{

class ExperimentDbgWindow final : public Core::IDbgPanel
{
public:
    explicit ExperimentDbgWindow(Engine::GuiRecorder& gui) : m_gui(gui) {}

    [[nodiscard]] std::string PanelId() const override { return "experiments"; }
    [[nodiscard]] std::string MenuEntry() const override { return "Experiments"; }
    [[nodiscard]] int PanelHeight() const override { return 0; }
    void OnShow() override {}
    void OnHide() override {}
    void Draw() override;

private:
    Engine::GuiRecorder& m_gui;
};

} // namespace Ruvadi::App

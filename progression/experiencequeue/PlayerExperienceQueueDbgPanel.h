#pragma once
// The developer panel of the player experience queue: the running queue's name and step, with a button that
// completes the current step ("Complete current step", DbgCompleteCurrentStep), or a line saying no queue runs.
// Draws nothing while no queue manager is installed. Development builds' debug window only; main thread, inside the
// host's GUI pass.

#include "core/IDbgPanel.h"

namespace Ruvadi::Engine
{
class GuiRecorder;
}

namespace Ruvadi::Progression::ExperienceQueue
{

class PlayerExperienceQueueDbgPanel final : public Core::IDbgPanel
{
public:
    explicit PlayerExperienceQueueDbgPanel(Engine::GuiRecorder& gui) : m_gui(gui) {}

    [[nodiscard]] std::string PanelId() const override { return "playerExperienceQueue"; }
    [[nodiscard]] std::string MenuEntry() const override { return "Player Experience Queue"; }
    [[nodiscard]] int PanelHeight() const override { return 0; }
    void OnShow() override {}
    void OnHide() override {}
    void Draw() override;

private:
    Engine::GuiRecorder& m_gui;
};

} // namespace Ruvadi::Progression::ExperienceQueue

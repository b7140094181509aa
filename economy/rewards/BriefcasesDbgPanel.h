#pragma once
// The developer panel "Briefcases" (development builds only: it sends real OPEN_BRIEFCASE calls): the player's
// briefcases with their counts; a selected one shows its reward box and cost box and opens one briefcase, the reply's
// status (or the failure's text) becoming the panel's message. Main thread, inside the debug window host's GUI pass.
//
//     host.AddPanel(std::make_unique<BriefcasesDbgPanel>(runtime.Gui()));   // as the --dev-panels run does

#include "core/IDbgPanel.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GuiRecorder;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::Rewards
{

class BriefcasesDbgPanel final : public Core::IDbgPanel
{
public:
    static constexpr std::string_view kPanelId = "Briefcases";
    static constexpr std::string_view kMenuEntry = "Briefcases Menu";
    static constexpr int kPanelHeight = 1000;
    static constexpr std::string_view kHint =
        "***To test, give yourself the briefcase 1-4 reward box in the rewards menu***";

    explicit BriefcasesDbgPanel(Engine::GuiRecorder& gui);
    ~BriefcasesDbgPanel() override;
    BriefcasesDbgPanel(const BriefcasesDbgPanel&) = delete;
    BriefcasesDbgPanel& operator=(const BriefcasesDbgPanel&) = delete;

    [[nodiscard]] std::string PanelId() const override { return std::string(kPanelId); }
    [[nodiscard]] std::string MenuEntry() const override { return std::string(kMenuEntry); }
    [[nodiscard]] int PanelHeight() const override { return kPanelHeight; }
    void OnShow() override;
    void OnHide() override;
    void Draw() override;

    [[nodiscard]] const std::string& DebugMessage() const { return m_state->DebugMessage; }
    [[nodiscard]] const std::optional<Protos::Inventory::PlayerVaultItem>& SelectedBriefcase() const
    {
        return m_state->SelectedBriefcase;
    }

private:
    // Shared with the open request's reply, which may arrive after the panel is gone: it then writes nowhere seen.
    struct PanelState
    {
        std::optional<Protos::Inventory::PlayerVaultItem> SelectedBriefcase;
        std::string DebugMessage;
    };

    void DrawSelected(const Protos::Inventory::PlayerVaultItem& briefcase);
    void SendOpen(const Protos::Inventory::PlayerVaultItem& briefcase);

    Engine::GuiRecorder& m_gui;
    std::shared_ptr<PanelState> m_state = std::make_shared<PanelState>();
};

} // namespace Ruvadi::Economy::Rewards

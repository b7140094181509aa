#pragma once
// The developer panel "Combat Settings": per combat type, whether characters start a fight with full energy, kept
// in the player preferences under the type's name ("CCO_DEBUG", "CCO_NUE", "CCO_VILLAIN_SPAWN", "CCO_CAMPAIGN",
// "CCO_PVP"; 1 on, 0 off). The flags are read again each time the panel is shown; a toggle writes its flag (and
// saves the preferences) when it changes. Main thread only, inside the debug window host's GUI pass.
//
//     host.AddPanel(std::make_unique<CombatSettingsDbgPanel>(runtime.Gui(), runtime.Prefs()));

#include "core/IDbgPanel.h"

#include <array>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GuiRecorder;
class PlayerPrefs;
} // namespace Ruvadi::Engine

namespace Ruvadi::Combat::Presentation
{

class CombatSettingsDbgPanel final : public Ruvadi::Core::IDbgPanel
{
public:
    static constexpr std::string_view _panelId = "Combat Settings";
    static constexpr std::string_view COMBAT_TYPE_PREFIX = "CCO_";
    // The combat types offered, in row order: the CombatType names of 0, 6, 5, 1 and 4.
    static constexpr std::array<std::string_view, 5> _validStringTags = {"CCO_DEBUG", "CCO_NUE", "CCO_VILLAIN_SPAWN",
                                                                         "CCO_CAMPAIGN", "CCO_PVP"};
    static constexpr float kTagWidth = 150.0f;
    static constexpr float kToggleWidth = 75.0f;
    static constexpr float kRowHeight = 20.0f;
    static constexpr float kSpace = 10.0f;

    CombatSettingsDbgPanel(Engine::GuiRecorder& gui, Engine::PlayerPrefs& prefs) : m_gui(gui), m_prefs(prefs) {}

    [[nodiscard]] std::string PanelId() const override { return std::string(_panelId); }
    [[nodiscard]] std::string MenuEntry() const override { return std::string(_panelId); }
    [[nodiscard]] int PanelHeight() const override { return 0; }
    void OnShow() override { UpdatePrefs(); }
    void OnHide() override {}
    void Draw() override;

    // Reads every flag: on exactly when the preferences hold its key with a value other than 0.
    void UpdatePrefs();
    [[nodiscard]] const std::array<bool, 5>& CombatTypeEnergyPrefs() const { return _combatTypeEnergyPrefs; }

private:
    Engine::GuiRecorder& m_gui;
    Engine::PlayerPrefs& m_prefs;
    std::array<bool, 5> _combatTypeEnergyPrefs{};
};

} // namespace Ruvadi::Combat::Presentation

#include "combat/presentation/ui/CombatSettingsDbgPanel.h"

#include "core/LogGroup.h"
#include "engine/GuiRecorder.h"
#include "engine/PlayerPrefs.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.settings_panel", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

} // namespace

void CombatSettingsDbgPanel::UpdatePrefs()
{
    for (std::size_t i = 0; i < _validStringTags.size(); ++i)
        _combatTypeEnergyPrefs[i] = m_prefs.HasKey(_validStringTags[i]) && m_prefs.GetInt(_validStringTags[i]) != 0;
}

void CombatSettingsDbgPanel::Draw()
{
    // The title in white (the headless GUI has no bold or sizes), then the header row and one row per combat type.
    const auto tint = m_gui.GetColor();
    m_gui.SetColor(Engine::Color::White());
    float y = 0.0f;
    m_gui.Label(Engine::Rect(0.0f, y, kTagWidth + kToggleWidth, kRowHeight), "Max Character Energy On Start");
    m_gui.SetColor(tint);
    y += kRowHeight + kSpace;
    m_gui.Label(Engine::Rect(0.0f, y, kTagWidth, kRowHeight), "Combat Type");
    m_gui.Label(Engine::Rect(kTagWidth, y, kToggleWidth, kRowHeight), "MAX Energy");
    y += kRowHeight + kSpace;
    bool changed = false;
    for (std::size_t i = 0; i < _validStringTags.size(); ++i, y += kRowHeight)
    {
        const auto tag = _validStringTags[i];
        m_gui.Label(Engine::Rect(0.0f, y, kTagWidth, kRowHeight), std::string(tag.substr(COMBAT_TYPE_PREFIX.size())));
        const bool on =
            m_gui.Toggle(Engine::Rect(kTagWidth, y, kToggleWidth, kRowHeight), _combatTypeEnergyPrefs[i], "ON/OFF");
        if (on == _combatTypeEnergyPrefs[i])
            continue;
        // Written only when the toggle changes: a pass must not put back a flag another writer has just set.
        _combatTypeEnergyPrefs[i] = on;
        m_prefs.SetInt(tag, on ? 1 : 0);
        changed = true;
    }
    if (changed && !m_prefs.Save())
        Log().Warning("The combat settings could not be saved: they hold for this run only");
}

} // namespace Ruvadi::Combat::Presentation

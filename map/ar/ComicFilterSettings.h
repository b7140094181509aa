#pragma once
// The comic filter's debug panel: sliders, number inputs and a drop-down that edit one filter's parameters live.
// When enabled it shows the filter's values and binds the controls' value-changed events; text that does not read
// as a number (invariant format: digits, one point) changes nothing. Build makes the panel's controls under an
// object of the caller's (a canvas's rect); Bind takes controls made elsewhere. Main thread only.
//
//     auto& settings = ComicFilterSettings::Build(panelRoot, filter);

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Dropdown;
class GameObject;
class InputField;
class Slider;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class ARComicFilter;

class ComicFilterSettings final : public Engine::Component
{
public:
    struct Controls
    {
        Engine::Slider* LutContributionSlider = nullptr;
        Engine::InputField* LutContributionInput = nullptr;
        Engine::InputField* ColorShadesInput = nullptr;
        Engine::InputField* ColorBrightnessBiasInput = nullptr;
        Engine::InputField* EdgeDistInput = nullptr;
        Engine::Slider* EdgeSizeSlider = nullptr;
        Engine::InputField* EdgeSizeInput = nullptr;
        Engine::Slider* EdgeThicknessSlider = nullptr;
        Engine::InputField* EdgeThicknessInput = nullptr;
        Engine::Dropdown* ShaderOutputDropdown = nullptr;
    };

    // A panel of its own: one child of parent per control (rects stacked from the top), and the settings on
    // parent, editing filter.
    static ComicFilterSettings& Build(Engine::GameObject& parent, ARComicFilter& filter);

    // The filter and the controls; takes effect at the next enable (at once while enabled).
    void Bind(ARComicFilter& filter, const Controls& controls);
    [[nodiscard]] ARComicFilter* Filter() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Listen();
    void Unlisten();
    void ShowValues();

    Engine::WeakRef<ARComicFilter> m_filter;
    std::vector<Engine::WeakRef<Engine::Slider>> m_sliders;    // LUT contribution, edge size, edge thickness
    std::vector<Engine::WeakRef<Engine::InputField>> m_inputs; // LUT, shades, bias, distance, size, thickness
    Engine::WeakRef<Engine::Dropdown> m_dropdown;
    // Listener ids in the order Listen adds them, one per control.
    std::vector<std::uint64_t> m_listeners;
    bool m_listening = false;
};

} // namespace Ruvadi::Map::AR

#pragma once
// The tooltip slots of every screen: three bubbles (TooltipVariantSubController "0" to "2") that EvtShowTooltip
// shows, moves, re-texts and re-arrows and EvtCloseTooltip hides. It keeps the shown slots in the order they were
// first shown. The one instance is made by the UI manager from the app's controller table (kTooltipsControllerRow)
// and hears both events from construction until disposed. Main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Screens
{

class TooltipVariantSubController;
struct EvtCloseTooltip;
struct EvtShowTooltip;

class TooltipsController final : public Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Tooltip_Controller";
    static constexpr const char* kLogGroup = "ui.tooltip_controller";

    TooltipsController();
    ~TooltipsController() override;
    TooltipsController(const TooltipsController&) = delete;
    TooltipsController& operator=(const TooltipsController&) = delete;

    // The slots' elements are made by the slots; this controller holds none in fields of its own.
    [[nodiscard]] Framework::FieldElementList FieldElements() const { return {}; }

    void OnShowTooltip(const EvtShowTooltip& show);
    void OnCloseTooltip(const EvtCloseTooltip& close);
    // Drops the subscriptions; also run by the destructor.
    void Dispose();

    // The slot of that number, or null when there is none.
    [[nodiscard]] TooltipVariantSubController* Slot(std::int32_t id) const;
    [[nodiscard]] const std::vector<std::int32_t>& DisplayedTooltips() const { return m_currentlyDisplayedTooltips; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::map<std::int32_t, std::unique_ptr<TooltipVariantSubController>> m_allTooltips;
    std::vector<std::int32_t> m_currentlyDisplayedTooltips;
    Core::ChList m_subscriptions;
};

inline constexpr Framework::ControllerRegistrar kTooltipsControllerRow =
    Framework::ControllerRegistrar::Of<TooltipsController>("Ruvadi.UI.Tooltips.TooltipsController");

} // namespace Ruvadi::UI::Screens

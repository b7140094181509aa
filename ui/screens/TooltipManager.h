#pragma once
// Turns tooltip requests into EvtShowTooltip and EvtCloseTooltip for the tooltips controller; it holds nothing. A
// system ("tooltip_manager", after "ui_manager") created at boot and installed as ITooltipManager. Main thread only.

#include "core/ISystem.h"
#include "ui/screens/api/ITooltipManager.h"

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Screens
{

class TooltipManager final : public ITooltipManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "tooltip_manager";
    static constexpr const char* kLogGroup = "tooltip.tooltip_manager";
    static constexpr std::int32_t MAX_TOOLTIP_VARIANTS = 3;

    TooltipManager();

    // Installs a new manager as ITooltipManager (the boot row).
    static void Create();

    [[nodiscard]] std::int32_t GetMaxTooltipVariants() const override { return MAX_TOOLTIP_VARIANTS; }
    void DisplayTooltip(std::string content, Engine::Vector3 position, std::int32_t id,
                        TooltipArrowPosition arrowPosition) override;
    void CloseTooltip(std::vector<std::int32_t> ids) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override {}

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::UI::Screens

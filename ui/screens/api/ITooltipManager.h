#pragma once
// Small text bubbles over any screen: up to GetMaxTooltipVariants() at a time, each in its own slot, with pointer
// arrows on the edges the arrow bits name. Installed at boot as Singleton<ITooltipManager>. A call takes effect when
// the outermost channel send returns (the requests travel as events). Main thread only.
//
//     if (auto* tooltips = Core::Singleton<ITooltipManager>::Get())
//     {
//         const int slot = entry.Order % tooltips->GetMaxTooltipVariants();
//         tooltips->DisplayTooltip(entry.Description, anchor, slot,
//                                  static_cast<TooltipArrowPosition>(1 << slot));
//     }

#include "engine/Vector3.h"
#include "ui/screens/api/TooltipArrowPosition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{

class ITooltipManager
{
public:
    virtual ~ITooltipManager() = default;
    // How many slots there are; valid slot numbers are 0 to this minus 1.
    [[nodiscard]] virtual std::int32_t GetMaxTooltipVariants() const = 0;
    // Shows (or moves, re-texts and re-arrows) the slot; a slot out of range is logged by the controller.
    virtual void DisplayTooltip(std::string content, Engine::Vector3 position, std::int32_t id,
                                TooltipArrowPosition arrowPosition) = 0;
    // Hides the slots in order; one that is not shown is logged and skipped.
    virtual void CloseTooltip(std::vector<std::int32_t> ids) = 0;
};

} // namespace Ruvadi::UI::Screens

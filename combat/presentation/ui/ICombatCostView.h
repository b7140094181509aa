#pragma once
// What the start-combat screen asks of the view of a fight's price (the store's simple cost view, which a later
// folder builds): show the items of a cost box, or hide them all. The screen gets one from the factory the app
// installs as Singleton<ICombatCostViewFactory>; without one it shows the price's texts alone. Main thread only.

#include <memory>
#include <string>

namespace Ruvadi::Protos::Gmt
{
class CostBoxProto;
}
namespace Ruvadi::UI::Framework
{
class ColorConfig;
}

namespace Ruvadi::Combat::Presentation
{

class ICombatCostView
{
public:
    virtual ~ICombatCostView() = default;

    virtual void SetCost(const Protos::Gmt::CostBoxProto& costBox) = 0;
    virtual void HideAll() = 0;
};

class ICombatCostViewFactory
{
public:
    virtual ~ICombatCostViewFactory() = default;

    // The cost view with that id under the controller (colorConfig borrowed, may be null).
    [[nodiscard]] virtual std::unique_ptr<ICombatCostView>
    MakeCostView(const std::string& id, const std::string& parentControllerId,
                 const UI::Framework::ColorConfig* colorConfig) const = 0;
};

} // namespace Ruvadi::Combat::Presentation

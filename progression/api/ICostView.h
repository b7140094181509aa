#pragma once
// The view of a price that a training tier panel shows: the items of a cost box with what the player holds of them
// (the economy's simple cost view, a later folder's), made by the factory the app installs as
// Singleton<ICostViewFactory>; a panel without it shows no cost items. Main thread only.

#include <memory>
#include <string>

namespace Ruvadi::Protos::Gmt
{
class CostBoxProto;
}

namespace Ruvadi::Progression
{

class ICostView
{
public:
    virtual ~ICostView() = default;

    virtual void SetCost(const Protos::Gmt::CostBoxProto& costBox) = 0;
    virtual void HideAll() = 0;
};

class ICostViewFactory
{
public:
    virtual ~ICostViewFactory() = default;

    // The view with that id under the controller, in the UI manager's colours.
    [[nodiscard]] virtual std::unique_ptr<ICostView> MakeCostView(const std::string& id,
                                                                  const std::string& parentControllerId) const = 0;
};

} // namespace Ruvadi::Progression

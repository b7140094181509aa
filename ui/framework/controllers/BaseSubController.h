#pragma once
// The base of the sub-controllers: parts of a controller's screen (a list row, a tab) made by feature code with an
// id unique within their parent. A sub-controller is registered nowhere: it makes its elements under its parent's
// controller id and names them by its own id, a dot and the element name, so that they are listed in the parent's
// table and found by the three-part id (controller, sub-controller, name). Main thread only.
//
//     class RewardRow final : public BaseSubController
//     {
//     public:
//         RewardRow(std::string id, const std::string& controllerId)
//             : BaseSubController(std::move(id)), Icon(MakeElement<ImageElement>(ElementId("icon"), controllerId)) {}
//         void Dispose() override {}
//         std::shared_ptr<ImageElement> Icon;
//     };
//     // The row "list_rewards.row3" of "Store_Controller": its icon is "Store_Controller.list_rewards.row3.icon".

#include "ui/framework/api/ISubController.h"

#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{

class BaseSubController : public ISubController
{
public:
    [[nodiscard]] const std::string& Id() const override { return _id; }

protected:
    explicit BaseSubController(std::string id);

    // The id of an element this sub-controller makes: its own id, a dot and the element's name.
    [[nodiscard]] std::string ElementId(std::string_view name) const;

private:
    const std::string _id;
};

} // namespace Ruvadi::UI::Framework

/*
 * Keeps a fixed id and builds element ids by prefixing it to names.
 */
#include "ui/framework/controllers/BaseSubController.h"

#include <utility>

namespace Ruvadi::UI::Framework
{

BaseSubController::BaseSubController(std::string id) : _id(std::move(id)) {}

std::string BaseSubController::ElementId(std::string_view name) const
{
    std::string id;
    // One allocation at most: "list_rewards.row3" and "icon" need 17 + 1 + 4 = 22.
    id.reserve(Id().size() + 1 + name.size());
    id.append(Id()).append(".").append(name);
    return id;
}

} // namespace Ruvadi::UI::Framework

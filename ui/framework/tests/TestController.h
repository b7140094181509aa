#pragma once
// The controller class of the tests: a BaseController with the id it is given, which a test may derive from to write
// a controller class as a feature does, and a count of how often an element stands in its table. Test-only.

#include "ui/framework/api/IElementId.h"
#include "ui/framework/controllers/BaseController.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::UI::Framework::Testing
{

class TestController : public BaseController
{
public:
    explicit TestController(std::string id) : BaseController(std::move(id)) {}

    // How many times the element stands under its id.
    [[nodiscard]] long Listed(const IElementId& elem) const
    {
        const auto list = Elements().find(elem.Id());
        if (list == Elements().end())
            return 0;
        return std::count_if(list->second.begin(), list->second.end(),
                             [&elem](const auto& entry) { return entry.get() == &elem; });
    }
};

// The controllers a test registry keeps by id, and what it does with an element for one of them: lists it in that
// controller, or takes it out (false when no controller has the id).
class ControllerMap
{
public:
    using Map = std::map<std::string, std::shared_ptr<IController>, std::less<>>;

    bool AddTo(std::string_view controllerId, std::shared_ptr<IElementId> element) const
    {
        const auto controller = Controllers.find(controllerId);
        if (controller == Controllers.end())
            return false;
        controller->second->AddElement(std::move(element));
        return true;
    }
    bool RemoveFrom(std::string_view controllerId, const IElementId& element) const
    {
        const auto controller = Controllers.find(controllerId);
        if (controller == Controllers.end())
            return false;
        controller->second->RemoveElement(element);
        return true;
    }
    [[nodiscard]] IController* Find(std::string_view id) const
    {
        const auto found = Controllers.find(id);
        return found == Controllers.end() ? nullptr : found->second.get();
    }

    Map Controllers;
};

} // namespace Ruvadi::UI::Framework::Testing

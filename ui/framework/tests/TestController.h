#pragma once
// The controller class of the tests: a BaseController with the id it is given, which a test may derive from to write
// a controller class as a feature does, and a count of how often an element stands in its table. Test-only.

#include "ui/framework/api/IElementId.h"
#include "ui/framework/controllers/BaseController.h"

#include <algorithm>
#include <string>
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

} // namespace Ruvadi::UI::Framework::Testing

#pragma once
// How the editor's tag picker shows the global tag vocabulary for a field.

#include "core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Ruvadi::Core::Attributes
{

class GlobalTagsAttribute final : public Attribute
{
public:
    GlobalTagsAttribute(bool multiSelect, bool showSelectCategories,
                        std::vector<std::string> defaultDisplayedCategories)
        : MultiSelect(multiSelect), ShowSelectCategories(showSelectCategories),
          DefaultDisplayedCategories(std::move(defaultDisplayedCategories))
    {
    }

    bool MultiSelect;
    bool ShowSelectCategories;
    std::vector<std::string> DefaultDisplayedCategories;
};

} // namespace Ruvadi::Core::Attributes

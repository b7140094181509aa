#pragma once
// The tag vocabulary edited in the editor, kept as a data asset.

#include <string>
#include <vector>

namespace Ruvadi::Core::Tags
{

struct TagList
{
    std::vector<std::string> Entries;
};

} // namespace Ruvadi::Core::Tags

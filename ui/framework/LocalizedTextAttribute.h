#pragma once
// A tag for a serialized string field: the field holds a key into the table `tableName`, for the authoring tools.
// It has no effect while the game runs.

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct LocalizedTextAttribute
{
    explicit LocalizedTextAttribute(std::string table) : tableName(std::move(table)) {}

    std::string tableName;
};

} // namespace Ruvadi::UI::Framework

#pragma once
// The editor draws the field only while the named sibling enumeration field holds one of the values.

#include "core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Ruvadi::Core::Attributes
{

class DrawIfEnumEqualsAttribute final : public Attribute
{
public:
    DrawIfEnumEqualsAttribute(std::string field, std::vector<int> values)
        : enumField(std::move(field)), enumValues(std::move(values))
    {
    }

    std::string enumField;
    std::vector<int> enumValues;
};

} // namespace Ruvadi::Core::Attributes

#pragma once
// The tags a field or type carries.

#include "core/TypeRegistry.h"

#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Core::Tags
{

class TagAttribute final : public Core::Attribute
{
public:
    explicit TagAttribute(std::string t) : _tags{std::move(t)} {}
    // A copy of the tags.
    explicit TagAttribute(std::span<const std::string> t) : _tags(t.begin(), t.end()) {}

    [[nodiscard]] const std::vector<std::string>& Tags() const { return _tags; }

private:
    std::vector<std::string> _tags;
};

} // namespace Ruvadi::Core::Tags

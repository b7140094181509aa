#pragma once
// What the tag-carrying conditions, contexts and components offer the authoring tools: their editable tag list and
// their name. Main thread only.

#include "core/TagCat.h"

#include <string>
#include <vector>

namespace Ruvadi::Animation::Events
{

class IGetStringArrayWrapper
{
public:
    virtual ~IGetStringArrayWrapper() = default;
    [[nodiscard]] virtual std::vector<Core::TagCat>& GetTagCats() = 0;
    [[nodiscard]] virtual std::string GetName() const = 0;
};

} // namespace Ruvadi::Animation::Events

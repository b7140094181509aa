#pragma once
// The values for a text's tokens as an element record holds them: one list shared by the feature code, the element
// and every copy of the record (a copy of the record does not copy the list). Null means no references.

#include "ui/framework/api/TextReference.h"

#include <memory>
#include <vector>

namespace Ruvadi::UI::Framework
{

using TextReferenceList = std::shared_ptr<const std::vector<TextReference>>;

} // namespace Ruvadi::UI::Framework

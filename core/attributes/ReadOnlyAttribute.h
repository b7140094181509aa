#pragma once
// Marks a field the editor shows but does not let anyone edit; carries no data at run time.

#include "core/TypeRegistry.h"

namespace Ruvadi::Core::Attributes
{

class ReadOnlyAttribute final : public Attribute
{
};

} // namespace Ruvadi::Core::Attributes

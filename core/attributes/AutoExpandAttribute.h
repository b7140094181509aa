#pragma once
// Marks a section the editor shows expanded; carries no data at run time.

#include "core/TypeRegistry.h"

namespace Ruvadi::Core::Attributes
{

class AutoExpandAttribute final : public Attribute
{
};

} // namespace Ruvadi::Core::Attributes

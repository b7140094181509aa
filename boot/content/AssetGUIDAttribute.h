#pragma once
// Authoring information on a text field that holds an asset's GUID: the type of asset it names. Carried only.

#include <typeindex>

namespace Ruvadi::Boot::Content
{

struct AssetGUIDAttribute
{
    std::type_index Type;
};

} // namespace Ruvadi::Boot::Content

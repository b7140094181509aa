#pragma once
// Asset id of the store icon map. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct StoreConst
{
    static constexpr std::string_view TempIdToIconAddress = "TempStoreIdToIconMap";
};

} // namespace Ruvadi::Core::Constants

#pragma once
// An addressable asset reference as serialized data holds it: the asset's GUID text (its runtime key) and,
// optionally, the name of a sub-object inside that asset (a sprite in a sheet).

#include <string>

namespace Ruvadi::Boot::Content
{

struct AssetReference
{
    std::string AssetGUID;
    std::string SubObjectName;

    [[nodiscard]] const std::string& RuntimeKey() const { return AssetGUID; }
    [[nodiscard]] bool RuntimeKeyIsValid() const { return !AssetGUID.empty(); }
};

} // namespace Ruvadi::Boot::Content

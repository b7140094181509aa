#pragma once
// A component without behaviour that holds asset references in every shape serialized data can give them: the
// content build's check that its dependency scan finds references wherever they sit.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{

class DependencyCatalogTest final : public Engine::Component
{
public:
    // An asset reference is the referred asset's GUID text.
    using AssetReference = std::string;
    struct SomeData
    {
        AssetReference _ref3;
    };
    struct OtherData
    {
        std::vector<AssetReference> _ref4;
    };

    AssetReference _ref1;
    std::vector<AssetReference> _ref2;
    std::vector<SomeData> _ref5;
    OtherData _ref6;
    SomeData _ref7;
};

} // namespace Ruvadi::Boot::Content

#pragma once
// The maps kit's credentials, the built-in resource "Maps SDK/MapsAuthConfig" (Runtime::RegisterResource): the app
// makes it from its build settings; the map manager reads the key when it starts the kit. The key is never logged.
//
//     runtime.RegisterResource(std::string(Map::MapsAuthConfig::kResourceName),
//                              std::make_shared<Map::MapsAuthConfig>(apiKeyFromBuildSettings));

#include "engine/DataAsset.h"

#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Map
{

class MapsAuthConfig final : public Engine::DataAsset
{
public:
    static constexpr std::string_view kResourceName = "Maps SDK/MapsAuthConfig";

    explicit MapsAuthConfig(std::string keelmarkApiKey)
        : DataAsset(std::string(kResourceName)), KeelmarkAPIKey(std::move(keelmarkApiKey))
    {
    }

    std::string KeelmarkAPIKey;
};

} // namespace Ruvadi::Map

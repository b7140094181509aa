/*
 * Answers the calls it overrides with empty results: no player avatar, a null instance, default
 * operations and an empty list.
 */
#pragma once
// An avatar system that builds no models: the base of the tests' fakes, which override what they play. Test-only.

#include "avatar/api/IAvatarManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::Testing
{

class StubAvatarManager : public IAvatarManager
{
public:
    [[nodiscard]] std::optional<PlayerAvatar> GetPlayerAvatar() const override { return std::nullopt; }
    [[nodiscard]] std::shared_ptr<IAvatarInstance> CreateInstance(Engine::Transform*, const std::string&,
                                                                  AvatarBuildInfo) override
    {
        // Null, so a test whose code goes on to use the instance has to override this method.
        return nullptr;
    }
    [[nodiscard]] Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<IAvatarInstance>&, const PlayerAvatar&,
                                                           std::optional<int>) override
    {
        // Default-constructed, with no work behind it. A test that depends on how the operation
        // ends has to supply its own.
        return {};
    }
    Engine::AsyncOperation UpdateAvatarInstance(const std::string&, const PlayerAvatar&) override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<IAvatarInstance>> GetAvatarInstances(const std::string&,
                                                                                   State::FeatureState) const override
    {
        // Empty whatever id or state is asked for, so loops over the instances do nothing.
        return {};
    }
};

} // namespace Ruvadi::Avatar::Testing

#pragma once
// The random looks of combat bots: each look is AvatarHelper::RandomizeAvatar over the avatar collectable
// templates, seeded by a new text per look (a fresh GUID text in play, so every bot gets its own look; a fixed
// seed in tests). Installed in the service locator at boot; main thread only.
//
//     Singleton<Combat::Core::IRandomAvatarSource>::Set(std::make_shared<RandomAvatarSource>());

#include "combat/core/IRandomAvatarSource.h"

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace Ruvadi::Avatar
{

class RandomAvatarSource final : public Combat::Core::IRandomAvatarSource
{
public:
    using SeedText = std::function<std::string()>;

    // Seeds from a new GUID text per look.
    RandomAvatarSource();
    explicit RandomAvatarSource(SeedText seedText);

    [[nodiscard]] std::optional<Protos::Gmt::PlayerAvatar> RandomizeAvatar() const override;

private:
    SeedText m_seedText;
};

} // namespace Ruvadi::Avatar

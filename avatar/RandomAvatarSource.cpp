/*
 * Gets a seed text from the stored function for each look and hands it to AvatarHelper.
 */
#include "avatar/RandomAvatarSource.h"

#include "avatar/api/AvatarHelper.h"
#include "core/Guid.h"

#include <memory>
#include <utility>

namespace Ruvadi::Avatar
{

// The generator sits behind a shared pointer so that copies of the function advance one sequence
// instead of repeating it.
RandomAvatarSource::RandomAvatarSource()
    : m_seedText([random = std::make_shared<std::mt19937_64>(std::random_device{}())]
                 { return Core::Guid::NewGuid(*random).ToString(); })
{
}

RandomAvatarSource::RandomAvatarSource(SeedText seedText) : m_seedText(std::move(seedText)) {}

std::optional<Protos::Gmt::PlayerAvatar> RandomAvatarSource::RandomizeAvatar() const
{
    if (!m_seedText)
        return std::nullopt;
    return AvatarHelper::RandomizeAvatar(m_seedText());
}

} // namespace Ruvadi::Avatar

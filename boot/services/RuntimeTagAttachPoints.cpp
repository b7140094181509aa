/*
 * Joins two parallel lists into one list of pairs, built on the first call and returned from the
 * cache afterwards.
 */
#include "boot/services/RuntimeTagAttachPoints.h"

#include <algorithm>

namespace Ruvadi::Boot::Services
{

RuntimeTagAttachPoints::RuntimeTagAttachPoints(std::string name, std::vector<std::string> tags,
                                               std::vector<std::int32_t> attachPoints)
    : DataAsset(std::move(name)),
      _logger(Core::LogGroup::Create("tag.runtime_tag_attach_points", Core::LogLevel::Error)), _tags(std::move(tags)),
      _attachPoints(std::move(attachPoints))
{
}

const std::vector<std::pair<std::string, Avatar::Mesh::AttachPoint>>& RuntimeTagAttachPoints::TagToAttachPoint()
{
    if (_tagToAttachPoint)
        return *_tagToAttachPoint;
    // The cache is filled in place, and later calls return above, so the warnings below come once
    // for each asset.
    auto& map = _tagToAttachPoint.emplace();
    for (std::size_t i = 0; i < _tags.size(); ++i)
    {
        // With three tags and two points the loop stops at i = 2 and keeps two pairs. Surplus
        // points are ignored without a warning.
        if (i >= _attachPoints.size())
        {
            _logger.Warning("{0}: not enough attach points for the given tags ({1} tags, {2} attach points)", Name(),
                            _tags.size(), _attachPoints.size());
            break;
        }
        const auto same = [&](const auto& pair)
        {
            return pair.first == _tags[i];
        };
        // Tags a, b, a with points 1, 2, 3 give (a, 1) and (b, 2). The repeat uses up point 3, so
        // later tags keep their own index.
        if (std::any_of(map.begin(), map.end(), same))
        {
            _logger.Warning("{0}: tag {1} is given twice; its first attach point stays", Name(), _tags[i]);
            continue;
        }
        map.emplace_back(_tags[i], static_cast<Avatar::Mesh::AttachPoint>(_attachPoints[i]));
    }
    return map;
}

} // namespace Ruvadi::Boot::Services

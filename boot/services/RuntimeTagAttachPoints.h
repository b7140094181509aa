#pragma once
// A data asset pairing runtime tags with the attach points of an assembled model: the i-th tag goes to the i-th
// attach point. The map is built on first read and kept; a tag given twice keeps its first pairing (the repeat is
// skipped with a warning), and tags beyond the attach points are left out with a warning. Main thread only.

#include "avatar/mesh/AttachPoint.h"
#include "core/LogGroup.h"
#include "engine/DataAsset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Services
{

class RuntimeTagAttachPoints final : public Engine::DataAsset
{
public:
    RuntimeTagAttachPoints(std::string name, std::vector<std::string> tags, std::vector<std::int32_t> attachPoints);

    // (tag, attach point) pairs in the order of the tags.
    [[nodiscard]] const std::vector<std::pair<std::string, Avatar::Mesh::AttachPoint>>& TagToAttachPoint();

private:
    const Core::LogGroup& _logger;
    std::vector<std::string> _tags;
    std::vector<std::int32_t> _attachPoints;
    std::optional<std::vector<std::pair<std::string, Avatar::Mesh::AttachPoint>>> _tagToAttachPoint;
};

} // namespace Ruvadi::Boot::Services

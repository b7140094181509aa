#pragma once
// The resolve arguments the runner keeps for one run: the consumables spent on it, consumable id to count (a copy of
// the map it is built from). Built from EvtRiftRescueExecuteLoading when loading begins. A plain value.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueStartArgs
{
public:
    RiftRescueStartArgs() = default;
    explicit RiftRescueStartArgs(std::map<std::string, std::int32_t> consumables)
        : m_consumables(std::move(consumables))
    {
    }

    [[nodiscard]] const std::map<std::string, std::int32_t>& Consumables() const { return m_consumables; }

private:
    std::map<std::string, std::int32_t> m_consumables;
};

} // namespace Ruvadi::Activities::RiftRescue

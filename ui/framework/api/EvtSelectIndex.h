#pragma once
// Select an index in the list with that id. Sent on its StaticCh; main thread only.

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtSelectIndex
{
    EvtSelectIndex() = default;
    EvtSelectIndex(std::string id, std::int32_t index) : IndexToSelect(index), Id(std::move(id)) {}

    std::int32_t IndexToSelect = 0;
    std::string Id;
};

} // namespace Ruvadi::UI::Framework

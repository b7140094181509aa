#pragma once
// Flash the pips of a target. Sent on its StaticCh; main thread only.

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtFlashPips
{
    EvtFlashPips() = default;
    explicit EvtFlashPips(std::string targetId) : Id(std::move(targetId)) {}

    std::string Id;
};

} // namespace Ruvadi::UI::Framework

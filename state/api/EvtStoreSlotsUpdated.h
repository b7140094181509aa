#pragma once
// Sent on its StaticCh by the store-slot manager when a refresh of the player's store slots finished.

#include <optional>
#include <string>

namespace Ruvadi::State
{

struct EvtStoreSlotsUpdated
{
    std::optional<std::string> Error; // none on success, else the name of the failed call's status
};

} // namespace Ruvadi::State

#pragma once
// Resolves a heroic choice with the server once the player has picked an option in its cinematic: the request
// RESOLVE_HEROIC_ENCOUNTER carries the encounter, its source and the option's index; the reply's reward results go
// back to the caller. Honours the kill switch "heroic_choice". Installed at boot as Singleton<IHeroicChoiceManager>;
// main thread only (replies arrive there).
//
//     Singleton<IHeroicChoiceManager>::Require().ResolveEncounter(
//         encounterId, source, 1, [](const auto& rewards) { show(rewards); }, [] { leave(); });

#include "protocol/core/EncounterCommon.msg.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Rpc
{
class RewardBoxResultsProto;
}

namespace Ruvadi::Activities
{

class IHeroicChoiceManager
{
public:
    using Success = std::function<void(const std::vector<Protos::Rpc::RewardBoxResultsProto>&)>;
    using Failure = std::function<void()>;

    static constexpr const char* kLogGroup = "manager.heroic_choice";

    virtual ~IHeroicChoiceManager() = default;

    // Exactly one of the two callbacks runs (either may be empty): onFailure before the call returns when the kill
    // switch is on or a resolve of the same encounter is still awaiting its reply (one request in flight per
    // encounter; a double tap sends one), otherwise once the server has answered or the call has failed.
    virtual void ResolveEncounter(std::string_view encounterId, const Protos::Common::EncounterSource& source,
                                  std::uint32_t choice, Success onSuccess, Failure onFailure) = 0;
};

} // namespace Ruvadi::Activities

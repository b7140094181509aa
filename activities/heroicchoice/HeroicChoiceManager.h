#pragma once
// The one IHeroicChoiceManager: sends RESOLVE_HEROIC_ENCOUNTER for the option a player picked and hands the reply's
// reward results back. It keeps only the encounters whose resolve awaits its reply, so that a second resolve of
// one encounter (a double tap) is refused with a warning instead of sent. A plain service installed at boot as
// Singleton<IHeroicChoiceManager>, not a named system; main thread only.

#include "activities/api/IHeroicChoiceManager.h"

#include <memory>
#include <set>
#include <string>

namespace Ruvadi::Activities::HeroicChoice
{

class HeroicChoiceManager final : public IHeroicChoiceManager
{
public:
    HeroicChoiceManager();
    HeroicChoiceManager(const HeroicChoiceManager&) = delete;
    HeroicChoiceManager& operator=(const HeroicChoiceManager&) = delete;
    ~HeroicChoiceManager() override;

    // Installs a new manager under IHeroicChoiceManager.
    static void Create();

    void ResolveEncounter(std::string_view encounterId, const Protos::Common::EncounterSource& source,
                          std::uint32_t choice, Success onSuccess, Failure onFailure) override;

    // Whether a resolve of the encounter awaits its reply.
    [[nodiscard]] bool IsResolving(std::string_view encounterId) const;

private:
    // Shared with the reply callbacks, which may outlive the manager (a reply after logout finds it gone).
    std::shared_ptr<std::set<std::string, std::less<>>> m_inFlight;
};

} // namespace Ruvadi::Activities::HeroicChoice

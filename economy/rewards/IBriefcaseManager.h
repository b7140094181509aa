#pragma once
// Briefcases: vault items the player opens for rewards, paying a cost box of other vault items (keys) per briefcase.
// Opens them on the game server, answers how many of one kind the player can open with what is held now, and reads
// a briefcase's tier from its id. Installed as Singleton<IBriefcaseManager> by the "briefcase_manager" system; main
// thread only.
//
//     auto& briefcases = Core::Singleton<IBriefcaseManager>::Require();
//     if (const int count = briefcases.GetMaxBriefcaseCountCanAfford("Briefcase_Tier_2"); count > 0)
//         briefcases.OpenBriefcase("Briefcase_Tier_2", count, [] { ... });

#include <functional>
#include <string_view>

namespace Ruvadi::Economy::Rewards
{

class IBriefcaseManager
{
public:
    virtual ~IBriefcaseManager() = default;

    // Sends the open request for qty briefcases; onResponse (may be empty) runs when the reply arrives, whatever its
    // status, after the reply's inventory delta is applied. A call that fails on the way is logged and runs nothing.
    virtual void OpenBriefcase(std::string_view briefcaseId, int qty, std::function<void()> onResponse) = 0;
    // The briefcases held, limited by each non-zero cost item to the whole payments the held stock covers; 0 for an
    // empty id, an id without a template, a template that is no briefcase or a cost box that does not exist.
    [[nodiscard]] virtual int GetMaxBriefcaseCountCanAfford(std::string_view briefcaseId) const = 0;
    // The tier read from the id: the decimal number after "_Tier" and one separator (1 to 4 in the templates); -1
    // for an empty id and for an id that holds no "_Tier" followed by a separator and a number.
    [[nodiscard]] virtual int GetBriefcaseRarityValue(std::string_view briefcaseId) const = 0;
};

} // namespace Ruvadi::Economy::Rewards

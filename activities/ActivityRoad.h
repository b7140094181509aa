#pragma once
// A developer hook: the app's road hears what the quest giver and heroic choice screens show and what the server
// answered, to print it and to script the player's presses. Every hook has an empty default. Set class-wide with
// ActivityRoad::SetObserver (null for none, the default; not owned). Main thread only.
//
// entity is the map entity the encounter came from (the spawn's id), or the encounter id when it came from
// elsewhere.

#include <cstddef>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Rpc
{
class RewardBoxResultsProto;
}

namespace Ruvadi::Activities
{

class IActivityRoadObserver
{
public:
    virtual ~IActivityRoadObserver() = default;

    // The quest giver's offer is up, and whether its accept button accepts (the player is near).
    virtual void OnQuestGiverOffered(std::string_view entity, std::string_view questGiverId, bool acceptEnabled)
    {
        (void)entity;
        (void)questGiverId;
        (void)acceptEnabled;
    }
    // How the quest giver's visit ended without an offer ("list full", "complete, tracker opened", "held, cinematic
    // only") or what ADD_QUEST answered ("ADD_QUEST -> SUCCESS", "ADD_QUEST -> FAILED").
    virtual void OnQuestGiverOutcome(std::string_view entity, std::string_view outcome)
    {
        (void)entity;
        (void)outcome;
    }
    // The heroic choice's overview is up with that many options and likes.
    virtual void OnHeroicChoiceOverview(std::string_view entity, std::size_t options, unsigned likes)
    {
        (void)entity;
        (void)options;
        (void)likes;
    }
    // One option of the choice, once set up: "free" (no cost), "affordable" or "unaffordable".
    virtual void OnHeroicChoiceOption(std::string_view entity, int index, std::string_view state)
    {
        (void)entity;
        (void)index;
        (void)state;
    }
    // The resolve of the chosen option answered: the status ("SUCCESS", or "FAILED" for a refusal, a transport
    // failure or the kill switch) and the reward boxes granted (none unless SUCCESS).
    virtual void OnHeroicChoiceResolved(std::string_view entity, int index, std::string_view status,
                                        const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
    {
        (void)entity;
        (void)index;
        (void)status;
        (void)rewards;
    }
};

class ActivityRoad
{
public:
    static void SetObserver(IActivityRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static IActivityRoadObserver* Observer() { return s_observer; }

private:
    static inline IActivityRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Activities

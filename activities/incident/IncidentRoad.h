#pragma once
// A developer hook: the app's road hears what the incident overview shows, what the player sent, each state the
// incident runner enters, the stars the incident earned and what the server answered, to print it and to script the
// player's presses. Every hook has an empty default. Set class-wide with IncidentRoad::SetObserver (null for none,
// the default; not owned). Main thread only.
//
// incident is the incident spawn's id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Rpc
{
class RewardBoxResultsProto;
}

namespace Ruvadi::Activities::Incident
{

class IIncidentRoadObserver
{
public:
    virtual ~IIncidentRoadObserver() = default;

    // The overview is up: the incident's skill (its enumeration name), goal power and the heroes of the card row in
    // card order (the leading card first).
    virtual void OnIncidentSelected(std::string_view incident, std::string_view skill, std::int32_t goalPower,
                                    const std::vector<std::string>& heroes)
    {
        (void)incident;
        (void)skill;
        (void)goalPower;
        (void)heroes;
    }
    // Go was pressed with that hero and that many consumables marked.
    virtual void OnIncidentGo(std::string_view incident, std::string_view hero, std::int32_t consumables)
    {
        (void)incident;
        (void)hero;
        (void)consumables;
    }
    // The runner entered the state (its name).
    virtual void OnIncidentState(std::string_view state) { (void)state; }
    // The incident's cutscene ended with these points and stars (the stars the resolve reports).
    virtual void OnIncidentStars(std::string_view incident, std::int32_t points, std::int32_t stars)
    {
        (void)incident;
        (void)points;
        (void)stars;
    }
    // The resolve answered: its status ("SUCCESS", a refusal's status name, or "FAILED" for a transport failure)
    // and the reward boxes granted (none unless SUCCESS).
    virtual void OnIncidentResolved(std::string_view incident, std::string_view hero, std::int32_t stars,
                                    std::string_view status,
                                    const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
    {
        (void)incident;
        (void)hero;
        (void)stars;
        (void)status;
        (void)rewards;
    }
};

class IncidentRoad
{
public:
    static void SetObserver(IIncidentRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static IIncidentRoadObserver* Observer() { return s_observer; }

private:
    static inline IIncidentRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Activities::Incident

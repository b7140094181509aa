#pragma once
// The faction base's pushes on the road: once the landing screen of kPoiId is up (EvtPoiOpened with that POI
// current), the server's side is asked, kScript's seconds of game time apart, for a room of the base defeated, a
// health update and an update of the base's object, as the server sends them (IScenarioServer). The health update is
// dated at the device's clock, or, with --scenario base-clock-skew, kSkewMs ahead of it. The script runs once a run;
// its step keeps the run going until its last push is out. Without a server's side (none given) nothing is pushed.
// A component on a persistent object; main thread only.
//
//     FactionBasePushRoad::Attach(runtime, options, &services.Scenario());

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class IScenarioServer;

class FactionBasePushRoad final : public Engine::Component
{
public:
    static constexpr std::string_view kStep = "faction base pushes";
    static constexpr std::string_view kPoiId = "base-50";
    static constexpr std::string_view kClockSkewScenario = "base-clock-skew";
    static constexpr std::uint64_t kSkewMs = 120'000;
    // The health the update gives the base.
    static constexpr std::int32_t kPushedHealth = 900;
    // The room the server reports defeated: the second room of the attacking floor, the one a defender fights.
    static constexpr bool kDefeatedOnDefendingFloor = false;
    static constexpr std::int32_t kDefeatedRoom = 1;

    enum class Push
    {
        RoomDefeated,
        Health,
        ObjectUpdate,
    };
    struct Scripted
    {
        double AtSeconds; // after the landing screen is up
        Push What;
    };
    static constexpr std::array<Scripted, 3> kScript = {
        {{1.0, Push::RoomDefeated}, {3.0, Push::Health}, {5.0, Push::ObjectUpdate}}};

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario);

    // The time the health update is dated: the device's clock, ahead by kSkewMs under the skew scenario.
    [[nodiscard]] static std::uint64_t HealthUpdateTimeMs(std::int64_t deviceNowMs, bool clockSkew);

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void BeginScript();
    void Send(Push push);

    IScenarioServer* m_scenario = nullptr;
    bool m_clockSkew = false;
    bool m_started = false;
    double m_startedAt = 0; // game time
    std::size_t m_next = 0; // the next push of kScript
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App

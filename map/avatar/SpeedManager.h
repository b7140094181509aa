#pragma once
// The driving warning: once the map screen has opened it samples the device fix every frame until it holds ten,
// then every ten seconds estimates the travel speed over the newest ten; at 20 miles per hour (or on more than two
// jumps above 100 m/s) it opens the speed warning prompt. It only informs: after the prompt closes no warning shows
// for seven minutes, and none shows while the player experience queue runs. Installed in the locator under its own
// class at boot; not a named system. Main thread only.
//
//     SpeedManager::Create();                                  // the boot row
//     Singleton<SpeedManager>::Require().CheckSpeeds();        // restart sampling (the map screen's opening does it)

#include "core/ChList.h"
#include "core/ISystem.h"
#include "engine/RoutineHost.h"
#include "platform/LatLng.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Screens
{
struct GenericPromptData;
}

namespace Ruvadi::Map::Avatar
{

class SpeedManager final : public Core::ISystem
{
public:
    static constexpr const char* kLogGroup = "map.speed_manager";
    static constexpr int DEFAULT_SAMPLE_COUNT = 10;
    static constexpr double DRIVING_SPEED_SAMPLE_INTERVAL_SECONDS = 10.0;
    static constexpr double DEFAULT_WARNING_COOLDOWN_MINUTES = 7.0;
    static constexpr float DEFAULT_SPEED_LIMIT = 8.9408f; // m/s, 20 miles per hour
    static constexpr double MAX_TIME_GAP_SECONDS = 15.0;
    static constexpr double MAX_SPEED_METERS_PER_SECOND = 100.0;
    static constexpr int MAX_SPEED_INSTANCES_TO_TOLERATE = 2;
    static constexpr const char* kMapScreenId = "map";

    struct Sample
    {
        Corvane::Platform::LatLng Position;
        double Seconds = 0.0; // unscaled seconds since the start of the app
    };

    SpeedManager();
    ~SpeedManager() override;
    SpeedManager(const SpeedManager&) = delete;
    SpeedManager& operator=(const SpeedManager&) = delete;

    // The boot row: installs a new manager under its own class.
    static void Create();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

    // Restarts the sampling routine; the samples stay.
    void CheckSpeeds();
    void StopSpeedCheck();
    void ResumeSpeedCheck();
    void ClearLocationHistory() { _previousPositions.clear(); }

    [[nodiscard]] static int SampleCount() { return DEFAULT_SAMPLE_COUNT; }
    [[nodiscard]] static double SampleIntervalSeconds() { return DRIVING_SPEED_SAMPLE_INTERVAL_SECONDS; }
    [[nodiscard]] static double SpeedWarningCooldownMinutes() { return DEFAULT_WARNING_COOLDOWN_MINUTES; }
    [[nodiscard]] static float SpeedLimit() { return DEFAULT_SPEED_LIMIT; }
    [[nodiscard]] bool HasEnoughSample() const
    {
        return _previousPositions.size() >= static_cast<std::size_t>(DEFAULT_SAMPLE_COUNT);
    }
    [[nodiscard]] bool ShouldCheckSpeed();
    [[nodiscard]] bool SpeedExceedsLimit(float limit) const;

    // 1 for driving, else the mean speed of the counted steps over the limit, in [0, 1]: samples oldest first.
    [[nodiscard]] static float Classify(const std::deque<Sample>& samples, float limit);

    // For the road and the tests.
    [[nodiscard]] const std::deque<Sample>& Samples() const { return _previousPositions; }
    [[nodiscard]] bool SpeedWarningShowing() const { return _speedWarningShowing; }
    [[nodiscard]] bool IsPEQRunning() const { return _isPEQRunning; }
    [[nodiscard]] bool SpeedCheckPaused() const { return _speedCheckPaused; }
    [[nodiscard]] bool IsSampling() const { return m_routine.has_value(); }
    // Local wall-clock milliseconds when the last warning closed; 0 before any.
    [[nodiscard]] std::int64_t ShownDrivingWarningTimestamp() const { return _shownDrivingWarningTimestamp; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    Engine::RoutineWait SampleStep();
    void ShowDrivingWarning();
    void OnPopupsClosed();
    void OnPromptClosed(const std::shared_ptr<const UI::Screens::GenericPromptData>& prompt);
    void WarningClosed();
    void OnScreenOpened(const std::string& screenId);
    [[nodiscard]] static std::int64_t NowMs();
    [[nodiscard]] static Engine::RoutineHost* Host();

    Core::ChList _chList;
    std::deque<Sample> _previousPositions;
    std::optional<Engine::RoutineId> m_routine;
    std::int64_t _shownDrivingWarningTimestamp = 0;
    bool _speedWarningShowing = false;
    bool _isPEQRunning = false;
    bool _speedCheckPaused = false;
    std::shared_ptr<const UI::Screens::GenericPromptData> m_prompt; // the warning sent last
};

} // namespace Ruvadi::Map::Avatar

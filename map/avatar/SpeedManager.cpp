#include "map/avatar/SpeedManager.h"

#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/MapMath.h"
#include "platform/mirrin/ViewPoint.h"
#include "telemetry/TimeUtil.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/screens/api/PromptEvents.h"
#include "ui/screens/api/SpeedWarningPrompt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Map::Avatar
{
namespace
{

using Corvane::Platform::Analytics::Telemetry::Utils::TimeUtil;

constexpr double kMsPerMinute = 60'000.0;

bool IsOne(float c)
{
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(c), 1.0f), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(1.0f - c) < tolerance;
}

} // namespace

const Core::LogGroup& SpeedManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

SpeedManager::SpeedManager()
{
    (void)Log();
    _chList.Move(
        Core::StaticCh<UI::Framework::EvtPopupsComplete>::Subscribe([this](const auto&) { OnPopupsClosed(); }));
    _chList.Move(Core::StaticCh<UI::Framework::EvtScreenOpened>::Subscribe(
        [this](const UI::Framework::EvtScreenOpened& opened) { OnScreenOpened(opened.ScreenId); }));
    _chList.Move(Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Subscribe([this](const auto&)
                                                                                           { _isPEQRunning = true; }));
    _chList.Move(Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Subscribe(
        [this](const auto&) { _isPEQRunning = false; }));
    // The prompt screen reports a closed prompt on this channel; the popups' end may never come for a prompt
    // opened outside their sequence, and without it no warning would ever show again.
    _chList.Move(Core::StaticCh<UI::Screens::EvtClosePrompt>::Subscribe(
        [this](const UI::Screens::EvtClosePrompt& closed) { OnPromptClosed(closed.Prompt); }));
}

SpeedManager::~SpeedManager()
{
    Dispose();
}

void SpeedManager::Create()
{
    Core::Singleton<SpeedManager>::Set(std::make_shared<SpeedManager>());
}

Core::RepeatCall SpeedManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall SpeedManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void SpeedManager::Dispose()
{
    _speedWarningShowing = false;
    _isPEQRunning = false;
    _speedCheckPaused = false;
    _shownDrivingWarningTimestamp = 0;
    if (m_routine)
        if (auto* host = Host())
            host->StopRoutine(*m_routine);
    m_routine.reset();
    _previousPositions.clear();
    _chList.Dispose();
}

Engine::RoutineHost* SpeedManager::Host()
{
    // Without the frame loop (a tool, or after it went at shutdown) nothing can be sampled.
    auto* loop = Core::Singleton<Core::IUpdateManager>::Get();
    if (loop == nullptr)
        return nullptr;
    auto& mono = loop->GetMonoBehavior();
    if (mono.IsDestroyed())
        return nullptr;
    auto& object = mono.Owner();
    if (auto* host = object.GetComponent<Engine::RoutineHost>())
        return host;
    return &object.AddComponent<Engine::RoutineHost>();
}

std::int64_t SpeedManager::NowMs()
{
    // Without the frame loop there is no clock: the epoch, which no cooldown outlasts.
    auto* loop = Core::Singleton<Core::IUpdateManager>::Get();
    if (loop == nullptr)
        return 0;
    const Engine::IClock& clock = loop->GetMonoBehavior().GetRuntime().Clock();
    return TimeUtil(clock, TimeUtil::SystemZoneOffsetMs(clock.UnixMillis())).NowMs();
}

void SpeedManager::CheckSpeeds()
{
    if (m_routine)
        StopSpeedCheck();
    ResumeSpeedCheck();
}

void SpeedManager::StopSpeedCheck()
{
    _speedCheckPaused = true;
    if (m_routine)
        if (auto* host = Host())
            host->StopRoutine(*m_routine);
    m_routine.reset();
}

void SpeedManager::ResumeSpeedCheck()
{
    auto* host = Host();
    if (host == nullptr)
    {
        Log().Error("the speed check has no frame loop to sample on");
        return;
    }
    const Engine::RoutineId id = host->StartRoutine([this] { return SampleStep(); }, [this] { m_routine.reset(); });
    if (id != Engine::RoutineHost::kRefused)
        m_routine = id;
    _speedCheckPaused = false;
}

void SpeedManager::OnScreenOpened(const std::string& screenId)
{
    // The screen now on top decides; without the UI manager the opened screen's id stands for it.
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get();
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    const std::string& shown = current != nullptr ? current->ScreenId() : screenId;
    if (shown == kMapScreenId)
        CheckSpeeds();
}

Engine::RoutineWait SpeedManager::SampleStep()
{
    const auto fix = Core::StaticCh<Corvane::Platform::Mirrin::Location>::Get(); // zeros before the first fix
    // The step runs as a routine on the frame loop's host, so the loop is there.
    auto& loop = Core::Singleton<Core::IUpdateManager>::Require();
    const double seconds = loop.GetMonoBehavior().GetRuntime().RealtimeSinceStartup();
    _previousPositions.push_back(Sample{{fix.LatitudeDeg, fix.LongitudeDeg}, seconds});
    while (_previousPositions.size() > static_cast<std::size_t>(DEFAULT_SAMPLE_COUNT))
        _previousPositions.pop_front();
    if (!HasEnoughSample())
        return Engine::RoutineWait::NextFrame();
    if (ShouldCheckSpeed() && SpeedExceedsLimit(DEFAULT_SPEED_LIMIT))
        ShowDrivingWarning();
    return Engine::RoutineWait::ForSeconds(DRIVING_SPEED_SAMPLE_INTERVAL_SECONDS);
}

bool SpeedManager::ShouldCheckSpeed()
{
    const std::int64_t now = NowMs();
    // A wall clock set back before the last close would keep the warning quiet for as long as it was moved: the
    // cooldown counts from the moved clock instead.
    if (now < _shownDrivingWarningTimestamp)
        _shownDrivingWarningTimestamp = now;
    const double quietMs = DEFAULT_WARNING_COOLDOWN_MINUTES * kMsPerMinute;
    return static_cast<double>(now - _shownDrivingWarningTimestamp) > quietMs && !_speedCheckPaused && !_isPEQRunning &&
           !_speedWarningShowing;
}

bool SpeedManager::SpeedExceedsLimit(float limit) const
{
    if (!HasEnoughSample())
        return false;
    return IsOne(Classify(_previousPositions, limit));
}

float SpeedManager::Classify(const std::deque<Sample>& samples, float limit)
{
    if (samples.empty())
        return 0.0f;
    int jumps = 0;
    int steps = 0;
    double distance = 0.0;
    double time = 0.0;
    const Sample* previous = &samples.front();
    for (auto it = samples.begin() + 1; it != samples.end(); ++it)
    {
        const double dt = it->Seconds - previous->Seconds;
        const double meters = Corvane::Platform::MapMath::MetersBetween(previous->Position, it->Position);
        previous = &*it;
        // Samples of one instant, or out of order, say nothing about speed.
        if (!(dt > 0.0))
            continue;
        if (meters / dt > MAX_SPEED_METERS_PER_SECOND)
        {
            if (++jumps > MAX_SPEED_INSTANCES_TO_TOLERATE)
                return 1.0f;
            continue;
        }
        if (dt < MAX_TIME_GAP_SECONDS)
        {
            ++steps;
            distance += meters;
            time += dt;
        }
    }
    if (steps == 0 || !(limit > 0.0f))
        return 0.0f;
    const double r = distance / (time * static_cast<double>(limit));
    if (!(r >= 0.0))
        return 0.0f;
    return static_cast<float>(std::min(r, 1.0));
}

void SpeedManager::ShowDrivingWarning()
{
    _speedWarningShowing = true;
    m_prompt = std::make_shared<UI::Screens::SpeedWarningPrompt>();
    Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(
        UI::Screens::EvtOpenPrompt{.Data = m_prompt, .OnPromptOpened = {}});
}

void SpeedManager::OnPopupsClosed()
{
    if (_speedWarningShowing)
        WarningClosed();
}

void SpeedManager::OnPromptClosed(const std::shared_ptr<const UI::Screens::GenericPromptData>& prompt)
{
    // A close naming another prompt leaves the warning open.
    if (_speedWarningShowing && (prompt == nullptr || prompt == m_prompt))
        WarningClosed();
}

void SpeedManager::WarningClosed()
{
    _speedWarningShowing = false;
    _shownDrivingWarningTimestamp = NowMs();
    m_prompt.reset();
}

} // namespace Ruvadi::Map::Avatar

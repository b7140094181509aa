/*
 * Runs one ring match from a checked template to its closing pause. Create validates the template
 * and announces the game, and its owner's ticks then move it through introduction, ring starts and
 * ending. One timer serves all these phases: it returns to zero when the introduction ends and at
 * each ring start. Scoring runs beside the ticks, driven by the display's ring-end events, so a
 * ring without a report scores nothing and holds nothing up.
 */
#include "activities/incident/minigame/RingMatchGameplay.h"

#include "activities/events/MiniGameEvents.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "core/StaticCh.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace Ruvadi::Activities::Incident
{

namespace
{

using Protos::Gmt::AccuracyRangeProto;
using Protos::Gmt::RingMatchDataProto;

Core::Error NotANumber(const std::string& what)
{
    return Core::Error{Core::ErrorCode::InvalidInput, what + " is not a finite number"};
}

// Points never wrap around: a template of huge bands stops at the largest total.
int AddPoints(int total, int points)
{
    const long long sum = static_cast<long long>(total) + points;
    // The sum is made in 64 bits, where two ints cannot overflow, and then clamped. A total of
    // 2147483000 plus 1000 points gives 2147484000, which is stored as 2147483647.
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace

Core::Result<void> RingMatchGameplay::Validate(const RingMatchDataProto& config,
                                               const std::vector<AccuracyRangeProto>& accuracies)
{
    // OnTick reads the ring to start next and the last ring on every tick, so it needs at least
    // one.
    if (config.TotalRings.empty())
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "the ring match has no rings");
    // A NaN duration would make every timer comparison false, and the introduction or the ending
    // would never be reached. Only finiteness is checked, so zero and negative values pass.
    const std::pair<const char*, float> values[] = {
        {"IntroDuration", config.IntroDuration},
        {"EndDuration", config.EndDuration},
        {"TargetRingRadius", config.TargetRingRadius},
        {"Width", config.Width},
        {"Origin.X", config.Origin->X},
        {"Origin.Y", config.Origin->Y},
    };
    for (const auto& [name, value] : values)
        if (!std::isfinite(value))
            return NotANumber(name);
    for (std::size_t i = 0; i < config.TotalRings.size(); ++i)
    {
        const auto& ring = config.TotalRings[i];
        for (const float value : {ring.StartRadius, ring.EndRadius, ring.MaxMovementDuration, ring.TimeBeforeLastRing,
                                  ring.RingRotationDuration})
            if (!std::isfinite(value))
                return NotANumber("a value of ring " + std::to_string(i + 1));
    }
    for (const auto& accuracy : accuracies)
        if (!std::isfinite(accuracy.ValidRange))
            return NotANumber("an accuracy band's ValidRange");
    if (auto bands = BuildAccuracyMap(accuracies); !bands)
        return bands.Error();
    return Core::Result<void>::Ok();
}

Core::Result<std::unique_ptr<RingMatchGameplay>> RingMatchGameplay::Create(RingMatchDataProto config,
                                                                           std::vector<AccuracyRangeProto> accuracies)
{
    if (auto valid = Validate(config, accuracies); !valid)
        return valid.Error();
    // Validate has already built a map from the same bands, so this result is dereferenced without
    // another test.
    auto bands = BuildAccuracyMap(accuracies);
    auto gameplay =
        std::make_unique<RingMatchGameplay>(Checked{}, std::move(config), std::move(accuracies), std::move(*bands));
    // The arguments have been moved from by now, so the event takes its data from the new object.
    // It goes out before the caller holds the game.
    Core::StaticCh<EvtConfigRingMatchMiniGame>::Send({gameplay->_config, gameplay->_bestAccuracy()});
    return gameplay;
}

RingMatchGameplay::RingMatchGameplay(Checked, RingMatchDataProto config, std::vector<AccuracyRangeProto> accuracies,
                                     AccuracyMap accuracyDataMap)
    : BaseMiniGameplay(std::move(accuracyDataMap)), _config(std::move(config)), _accuracies(std::move(accuracies))
{
}

MiniGameState RingMatchGameplay::OnTick(float secondsDelta)
{
    if (m_finished)
        return MiniGameState::Finished;
    if (!Started())
    {
        // Scoring is subscribed before the start is announced, and only on the first tick, so one
        // report is scored once.
        _chList.Move(Core::StaticCh<EvtFinishRingMovement>::Subscribe([this](const EvtFinishRingMovement& evt)
                                                                      { ScorePoints(evt); }));
        EvtRingMatchStart start;
        if (_config.IntroSprite.HasValue())
            start.IntroFadingSprite = *_config.IntroSprite;
        Core::StaticCh<EvtRingMatchStart>::Send(start);
        m_currRing = 0;
        Started(true);
    }

    const auto ringCount = _config.TotalRings.size();
    // The wait of the ring to start next, read before the introduction's end can reset the timer.
    const double wait = _config.TotalRings[m_currRing].TimeBeforeLastRing;
    // A negative, zero or non-finite delta adds no time, but the phase checks below still run.
    if (std::isfinite(secondsDelta) && secondsDelta > 0.0f)
        _timeSinceLast += secondsDelta;

    if (!_introFinished && _currRingIndex == 0 && _timeSinceLast >= _config.IntroDuration)
    {
        Core::StaticCh<EvtRingMatchFinishIntro>::Send({});
        _introFinished = true;
        _timeSinceLast = 0.0;
    }

    const double lastMovement = LastRing().MaxMovementDuration;
    // Once all rings have started, the timer counts from the last start. With a last movement of 3
    // seconds and an EndDuration of 2, the ending begins at 3 and the game finishes at 5.
    if (_currRingIndex == ringCount && _timeSinceLast >= lastMovement)
        _isEnding = true;

    if (_isEnding)
    {
        if (_timeSinceLast - lastMovement < _config.EndDuration)
            return MiniGameState::Running;
        // The flag is set and the subscription dropped before the end is announced, so a ring end
        // sent in answer to that event adds no points.
        m_finished = true;
        _chList.Dispose();
        Core::StaticCh<Activities::Events::EvtMiniGameEnd>::Send(
            {Protos::Gmt::SegmentPointRange::Types::SegmentId::NONE});
        return MiniGameState::Finished;
    }

    if (_introFinished && !_displayingLastRing && _timeSinceLast >= wait)
    {
        Core::StaticCh<EvtStartRingMovement>::Send({_config.TotalRings[m_currRing], _config.Width, *_config.Origin});
        _timeSinceLast = 0.0;
        ++_currRingIndex;
        // With three rings _currRingIndex goes 1, 2, 3 while m_currRing goes 1, 2, 2. It stays on
        // the last ring because the wait is still looked up through it on later ticks.
        if (_currRingIndex < ringCount)
            ++m_currRing;
        else
            _displayingLastRing = true;
    }
    return MiniGameState::Running;
}

void RingMatchGameplay::ScorePoints(const EvtFinishRingMovement& evt)
{
    // Covers direct calls, which do not pass through the dropped subscription.
    if (m_finished)
        return;
    const AccuracyRangeProto& band = GetScoredAccuracy(evt.CompletionRadius);
    PointTotal(AddPoints(PointTotal(), band.PointsGained));
    Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Send({PointTotal()});
    Core::StaticCh<EvtResolveRingMatchSuccessType>::Send({band, evt.CompletionRadius});
}

const AccuracyRangeProto& RingMatchGameplay::GetScoredAccuracy(float currentRingRadius) const
{
    // A ring that shrank to nothing untouched is a miss whatever the bands accept; so is a radius that is not a
    // number (every comparison with it fails).
    if (!(currentRingRadius > 0.0f))
        return _worstAccuracy();
    // With a target of 200 and bands of range 10 and then 30, radii 175 and 225 both lie 25 away
    // and take the second band. The limit itself counts as inside. A wide band listed before a
    // narrower one would hide it.
    const float distance = std::fabs(currentRingRadius - _config.TargetRingRadius);
    for (const auto& band : _accuracies)
        if (band.ValidRange >= distance)
            return band;
    return _worstAccuracy();
}

} // namespace Ruvadi::Activities::Incident

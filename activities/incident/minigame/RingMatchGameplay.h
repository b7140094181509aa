#pragma once
// The rules of the ring match: after the introduction, rings start one after another on the template's timetable
// (each wait counted from the end of the introduction or from the start of the previous ring; at most one ring
// starts per tick, and the overshoot of a tick is dropped); the display reports each ring's end radius
// (EvtFinishRingMovement), which scores the first band in template order that accepts its distance to the target
// ring (Miss for a radius of 0 or less and when none accepts). The game never waits for the player: it ends by
// time, the last ring's movement plus EndDuration after that ring started. It owns no visuals and no clock: its
// owner ticks it with elapsed seconds once a frame. Main thread only.
//
//     auto game = RingMatchGameplay::Create(config, bands);   // sends EvtConfigRingMatchMiniGame
//     if (!game) { log(game.Error().Message); return; }      // a template that makes no game, as a value
//     while ((*game)->OnTick(frameSeconds) == MiniGameState::Running) ...

#include "activities/incident/minigame/BaseMiniGameplay.h"
#include "core/Result.h"
#include "protocol/heroes/AccuracyRange.msg.h"
#include "protocol/world/Ringmatch.msg.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ruvadi::Activities::Incident
{

struct EvtFinishRingMovement;

class RingMatchGameplay final : public BaseMiniGameplay
{
public:
    // Why the template and its bands make no game: no rings, a time, radius or width that is not a finite number,
    // or bands that BuildAccuracyMap refuses.
    [[nodiscard]] static Core::Result<void> Validate(const Protos::Gmt::RingMatchDataProto& config,
                                                     const std::vector<Protos::Gmt::AccuracyRangeProto>& accuracies);
    // The rules of one game, once Validate accepts the template; sends EvtConfigRingMatchMiniGame with the
    // Excellent band, which the display builds itself from.
    [[nodiscard]] static Core::Result<std::unique_ptr<RingMatchGameplay>>
    Create(Protos::Gmt::RingMatchDataProto config, std::vector<Protos::Gmt::AccuracyRangeProto> accuracies);

    // The first call subscribes the scoring and sends EvtRingMatchStart. Finished once the closing pause has run;
    // the game then sends EvtMiniGameEnd (next segment NONE) and scores nothing more.
    MiniGameState OnTick(float secondsDelta) override;
    // Scores one ring's end: adds its band's points, sends EvtMiniGamePointsUpdate with the game's running total,
    // then EvtResolveRingMatchSuccessType.
    void ScorePoints(const EvtFinishRingMovement& evt);
    // The band of an end radius, in template units.
    [[nodiscard]] const Protos::Gmt::AccuracyRangeProto& GetScoredAccuracy(float currentRingRadius) const;

    [[nodiscard]] const Protos::Gmt::RingMatchDataProto& Config() const { return _config; }
    // Rings started so far.
    [[nodiscard]] int CurrentRingIndex() const { return static_cast<int>(_currRingIndex); }
    [[nodiscard]] bool IntroFinished() const { return _introFinished; }
    [[nodiscard]] bool IsEnding() const { return _isEnding; }
    [[nodiscard]] bool IsFinished() const { return m_finished; }

private:
    // Only Create makes the rules, once the template has been checked.
    struct Checked
    {
    };

public:
    RingMatchGameplay(Checked, Protos::Gmt::RingMatchDataProto config,
                      std::vector<Protos::Gmt::AccuracyRangeProto> accuracies, AccuracyMap accuracyDataMap);

private:
    [[nodiscard]] const Protos::Gmt::RingMatchDataProto::Types::RingData& LastRing() const
    {
        return _config.TotalRings.back();
    }

    Protos::Gmt::RingMatchDataProto _config;
    std::vector<Protos::Gmt::AccuracyRangeProto> _accuracies; // template order: the first band that accepts wins
    bool _introFinished = false;
    bool _isEnding = false;
    std::size_t _currRingIndex = 0;
    std::size_t m_currRing = 0; // currRingData: the next ring to start, the last once all have started
    // Seconds since the introduction ended or the last ring started; double, so that a long game of small frame
    // times does not drift from its timetable.
    double _timeSinceLast = 0.0;
    bool _displayingLastRing = false;
    bool m_finished = false;
};

} // namespace Ruvadi::Activities::Incident

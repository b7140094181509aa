#pragma once
// The rules base of a timing mini-game: the point total, whether the first tick has run, and the game's accuracy
// bands by success type, with the best (Excellent) and the worst (Miss) band. The owner ticks a game once a frame
// until it answers Finished; a game is played once and never reused. Main thread only.
//
//     auto bands = BaseMiniGameplay::BuildAccuracyMap(accuracies);   // an error for a repeated success type
//     if (!bands) log(bands.Error().Message);

#include "activities/incident/minigame/MiniGameState.h"
#include "core/ChList.h"
#include "core/Result.h"
#include "protocol/heroes/AccuracyRange.msg.h"

#include <map>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::Incident
{

class BaseMiniGameplay
{
public:
    using AccuracyMap = std::map<Protos::Gmt::SuccessType, Protos::Gmt::AccuracyRangeProto>;

    virtual ~BaseMiniGameplay() = default;
    BaseMiniGameplay(const BaseMiniGameplay&) = delete;
    BaseMiniGameplay& operator=(const BaseMiniGameplay&) = delete;

    // Advances the game by the seconds given (a negative or non-finite delta counts as 0).
    virtual MiniGameState OnTick(float secondsDelta) = 0;

    [[nodiscard]] int PointTotal() const { return m_pointTotal; }
    void PointTotal(int points) { m_pointTotal = points; }
    [[nodiscard]] bool Started() const { return m_started; }
    void Started(bool started) { m_started = started; }

    // The bands by success type, or why they make no game: a success type listed twice, one outside Miss to
    // Excellent, or no Excellent or no Miss band.
    [[nodiscard]] static Core::Result<AccuracyMap>
    BuildAccuracyMap(const std::vector<Protos::Gmt::AccuracyRangeProto>& accuracies);

protected:
    // The map comes from BuildAccuracyMap, so it holds both the Excellent and the Miss band.
    explicit BaseMiniGameplay(AccuracyMap accuracyDataMap) : _accuracyDataMap(std::move(accuracyDataMap)) {}

    [[nodiscard]] const Protos::Gmt::AccuracyRangeProto& _bestAccuracy() const
    {
        return _accuracyDataMap.at(Protos::Gmt::SuccessType::Excellent);
    }
    [[nodiscard]] const Protos::Gmt::AccuracyRangeProto& _worstAccuracy() const
    {
        return _accuracyDataMap.at(Protos::Gmt::SuccessType::Miss);
    }

    AccuracyMap _accuracyDataMap;
    Core::ChList _chList;

private:
    int m_pointTotal = 0;
    bool m_started = false;
};

} // namespace Ruvadi::Activities::Incident

/*
 * Builds default template data in which a test changes single values, and turns channel traffic
 * into text so that a whole run can be compared with one list of strings. Band and Ring make
 * single records, FixtureBands and FixtureConfig gather them, and FixtureTemplates wraps both in
 * keyed envelopes. The builders return by value, so a change made in one test does not reach
 * another. EventLog listens on the static channels from its construction on, so it has to exist
 * before the action whose events it should record.
 */
#pragma once
// The ring match's test material: the fixture's template and bands (three rings 1, 2 and 2 s apart after a 3 s
// introduction, moving 1.5 s, a 2 s close, target radius 100, bands Excellent 5 / 100, Great 10 / 50, Good 20 / 25
// and Miss), the same as template envelopes for a template store, and a recorder of the ring-match events in the
// order they arrive.

#include "activities/events/MiniGameEvents.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "core/StaticCh.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"

#include <string>
#include <vector>

namespace Ruvadi::Activities::Incident::Testing
{

using Protos::Gmt::AccuracyRangeProto;
using Protos::Gmt::RingMatchDataProto;
using Protos::Gmt::SuccessType;

inline AccuracyRangeProto Band(SuccessType type, float range, int points)
{
    AccuracyRangeProto band;
    band.SuccessType = type;
    band.ValidRange = range;
    band.PointsGained = points;
    return band;
}

// The order matters: the first band that accepts a distance wins, so the ranges go from narrow to
// wide, and tests change bands by their position here.
inline std::vector<AccuracyRangeProto> FixtureBands()
{
    return {Band(SuccessType::Excellent, 5, 100), Band(SuccessType::Great, 10, 50), Band(SuccessType::Good, 20, 25),
            Band(SuccessType::Miss, 0, 0)};
}

// The wait comes first because it is what the tests vary most often by itself; it counts from the
// previous ring's start, or from the end of the introduction for the first ring. The default ring
// shrinks from 220 to 0 and so passes the target radius of 100.
inline RingMatchDataProto::Types::RingData Ring(float wait, float movement = 1.5f, float start = 220.0f,
                                                float end = 0.0f)
{
    RingMatchDataProto::Types::RingData ring;
    ring.StartRadius = start;
    ring.EndRadius = end;
    ring.MaxMovementDuration = movement;
    ring.TimeBeforeLastRing = wait;
    return ring;
}

inline RingMatchDataProto FixtureConfig()
{
    RingMatchDataProto config;
    // The centre of the 1125 x 2436 reference screen: 1125 / 2 = 562.5 and 2436 / 2 = 1218.
    config.Origin.Mutable().X = 562.5f;
    config.Origin.Mutable().Y = 1218.0f;
    config.TargetRingRadius = 100.0f;
    config.Width = 12.0f;
    config.IntroDuration = 3.0f;
    config.EndDuration = 2.0f;
    config.TotalRings = {Ring(1), Ring(2), Ring(2)};
    config.RefArAccuracyData = {"T_Excellent", "T_Great", "T_Good", "T_Miss"};
    return config;
}

// The fixture as envelopes: "MGRM_T" and its bands "AR_T_Excellent" ... "AR_T_Miss".
inline std::vector<Protos::Gmt::RuvadiGMTProto>
FixtureTemplates(const RingMatchDataProto& config = FixtureConfig(),
                 const std::vector<AccuracyRangeProto>& bands = FixtureBands())
{
    std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
    // This reference holds only until the next emplace_back, which may reallocate the vector, so
    // the ring's envelope is filled before the loop adds the bands.
    auto& ring = envelopes.emplace_back();
    ring.TemplateId = State::IGmtManager::KeyOf<RingMatchDataProto>("T");
    ring.MutableMinigameRingmatch() = config;
    // Bands pair with the configuration's references by index, and the shorter list sets the
    // count: with three bands, the fourth reference, T_Miss, gets no envelope.
    for (std::size_t i = 0; i < bands.size() && i < config.RefArAccuracyData.size(); ++i)
    {
        auto& band = envelopes.emplace_back();
        band.TemplateId = State::IGmtManager::KeyOf<AccuracyRangeProto>(config.RefArAccuracyData[i]);
        band.MutableAccuracyRange() = bands[i];
    }
    return envelopes;
}

// Every ring-match and mini-game event, as one line each in arrival order.
class EventLog
{
public:
    // The handlers capture this, so a log must stay at its address while it is subscribed.
    EventLog()
    {
        using namespace Activities::Events;
        m_subscriptions.Move(Core::StaticCh<EvtConfigRingMatchMiniGame>::Subscribe(
            [this](const EvtConfigRingMatchMiniGame& e) { Lines.push_back("config " + Name(e.TargetZone)); }));
        m_subscriptions.Move(Core::StaticCh<EvtRingMatchUIInstanced>::Subscribe([this](const EvtRingMatchUIInstanced&)
                                                                                { Lines.push_back("ready"); }));
        m_subscriptions.Move(Core::StaticCh<EvtRingMatchStart>::Subscribe([this](const EvtRingMatchStart&)
                                                                          { Lines.push_back("start"); }));
        m_subscriptions.Move(Core::StaticCh<EvtRingMatchFinishIntro>::Subscribe([this](const EvtRingMatchFinishIntro&)
                                                                                { Lines.push_back("intro done"); }));
        m_subscriptions.Move(Core::StaticCh<EvtStartRingMovement>::Subscribe([this](const EvtStartRingMovement&)
                                                                             { Lines.push_back("ring"); }));
        m_subscriptions.Move(Core::StaticCh<EvtFinishRingMovement>::Subscribe(
            [this](const EvtFinishRingMovement& e) { Lines.push_back("end " + Number(e.CompletionRadius)); }));
        m_subscriptions.Move(Core::StaticCh<EvtResolveRingMatchSuccessType>::Subscribe(
            [this](const EvtResolveRingMatchSuccessType& e) { Lines.push_back("band " + Name(e.Accuracy)); }));
        m_subscriptions.Move(Core::StaticCh<EvtMiniGamePointsUpdate>::Subscribe(
            [this](const EvtMiniGamePointsUpdate& e) { Lines.push_back("points " + std::to_string(e.TotalPoints)); }));
        m_subscriptions.Move(Core::StaticCh<EvtCumulativePointsUpdate>::Subscribe(
            [this](const EvtCumulativePointsUpdate& e) { Lines.push_back("sum " + std::to_string(e.TotalPoints)); }));
        // The two prefixes differ from their first letter, so Only("stars") leaves out the final
        // result.
        m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Subscribe(
            [this](const UI::Framework::EvtMiniGameStarsUpdate& e)
            { Lines.push_back((e.FinalResult ? "final stars " : "stars ") + std::to_string(e.StarsEarned)); }));
        m_subscriptions.Move(
            Core::StaticCh<EvtMiniGameEnd>::Subscribe([this](const EvtMiniGameEnd&) { Lines.push_back("game end"); }));
    }

    // The lines that begin with prefix, in order.
    [[nodiscard]] std::vector<std::string> Only(const std::string& prefix) const
    {
        // A search limited to position 0 can match only at the start of a line, so "end" keeps
        // "end 100" but not "game end".
        std::vector<std::string> kept;
        for (const auto& line : Lines)
            if (line.rfind(prefix, 0) == 0)
                kept.push_back(line);
        return kept;
    }

    std::vector<std::string> Lines;

private:
    static std::string Name(const AccuracyRangeProto& band)
    {
        switch (band.SuccessType)
        {
        case SuccessType::Miss:
            return "Miss";
        case SuccessType::Good:
            return "Good";
        case SuccessType::Great:
            return "Great";
        case SuccessType::Excellent:
            return "Excellent";
        default:
            return "?";
        }
    }
    // Shortens the six decimals of std::to_string: 97.5 goes from "97.500000" to "97.5", and 100
    // from "100.000000" through "100." to "100".
    static std::string Number(float value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }

    // Declared after Lines and therefore destroyed before it, since the handlers held here write
    // to Lines.
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::Activities::Incident::Testing

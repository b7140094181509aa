/*
 * Plays and reports ring matches from outside the game: Step polls the live UI and taps it, while
 * three event subscriptions keep the game number, ring count and total that the log lines show.
 * The two halves share no state, so with Mode::None the rings are still logged.
 */
#include "roads/activities/RingMatchTaps.h"

#include "activities/events/MiniGameEvents.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "app/common/AppLog.h"
#include "core/StaticCh.h"
#include "protocol/runtime/EnumNames.h"

#include <utility>

namespace Ruvadi::App
{

std::optional<RingMatchTaps::Mode> RingMatchTaps::ParseMode(std::string_view text)
{
    if (text == "exact")
        return Mode::Exact;
    if (text == "early")
        return Mode::Early;
    if (text == "none")
        return Mode::None;
    return std::nullopt;
}

RingMatchTaps::RingMatchTaps(Mode mode, std::vector<std::string> ringMatchIds)
    : m_mode(mode), m_ids(std::move(ringMatchIds))
{
    m_subscriptions.Move(Core::StaticCh<Activities::Incident::EvtConfigRingMatchMiniGame>::Subscribe(
        [this](const Activities::Incident::EvtConfigRingMatchMiniGame&)
        {
            ++m_game;
            m_ring = 0;
            m_total = 0;
        }));
    m_subscriptions.Move(Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Subscribe(
        [this](const Activities::Events::EvtMiniGamePointsUpdate& evt) { m_total = evt.TotalPoints; }));
    m_subscriptions.Move(Core::StaticCh<Activities::Incident::EvtResolveRingMatchSuccessType>::Subscribe(
        [this](const Activities::Incident::EvtResolveRingMatchSuccessType& evt)
        {
            ++m_ring;
            // m_game counts from 1, so game 1 reads m_ids[0], and with two ids a third game prints
            // "?". The test for 0 keeps m_game - 1 from wrapping when a ring is scored before any
            // configure event.
            const std::string id = m_game > 0 && m_game <= m_ids.size() ? m_ids[m_game - 1] : std::string("?");
            // m_total is the last total heard, so it includes this ring only if its points update
            // came first.
            AppLog().Info("ring match {0}: ring {1} {2} +{3}, total {4}", id, m_ring,
                          Protocol::EnumName(evt.Accuracy.SuccessType), evt.Accuracy.PointsGained, m_total);
        }));
}

bool RingMatchTaps::Step(Engine::Runtime& runtime)
{
    if (m_mode == Mode::None)
        return false;
    Activities::Incident::RingMatchUI* ui = Activities::Incident::RingMatchUI::FindLive(runtime);
    if (ui == nullptr)
        return false;
    const auto radius = ui->CurrentRingRadius();
    const float offset = m_mode == Mode::Early ? kEarlyUnits : 0.0f;
    // With a target radius of 100, Exact taps at 100 or less and Early at 130 or less. A missing
    // radius or a refused tap counts nothing, and the next call tries again.
    if (!radius || *radius > ui->TargetRingRadius() + offset || !ui->Tap())
        return false;
    ++m_taps;
    return true;
}

} // namespace Ruvadi::App

/*
 * Connects the templates, the rules and the display for a single test game. Configure makes the
 * rules, the display's ready event sets _started, and Update ticks only when both are there. A
 * finished game stays in _gameplay, which lets the next templates event replace it.
 */
#include "activities/incident/minigame/RingMatchTester.h"

#include "activities/incident/minigame/RequiredTemplate.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "activities/incident/minigame/RingMatchGameplay.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/Runtime.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/IGmtManager.h"

#include <vector>

namespace Ruvadi::Activities::Incident
{

// Defined here because the header only forward-declares RingMatchGameplay, and the unique_ptr
// needs the full type to delete it.
RingMatchTester::RingMatchTester() = default;
RingMatchTester::~RingMatchTester() = default;

void RingMatchTester::Awake()
{
    // A refresh of the templates while a game runs would configure the display a second time (a second moving
    // ring, two ends per tap): the game under way plays on, and a later refresh sets up the next one.
    _chList.Move(Core::StaticCh<State::EvtGmtReceived>::Subscribe(
        [this](const State::EvtGmtReceived&)
        {
            // Only this event respects a running game; a direct call to Configure replaces it.
            if (_gameplay == nullptr || _gameplay->IsFinished())
                (void)Configure();
        }));
    _chList.Move(Core::StaticCh<EvtRingMatchUIInstanced>::Subscribe([this](const EvtRingMatchUIInstanced&)
                                                                    { _started = true; }));
}

bool RingMatchTester::Configure()
{
    _gameplay.reset();
    // Cleared before Create, because the display may report ready while the configuration event is
    // being sent, and a later reset would lose that.
    _started = false;
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: nothing to play yet
    if (templates == nullptr)
        return false;
    auto made = [&]() -> Core::Result<std::unique_ptr<RingMatchGameplay>>
    {
        auto config = RequiredTemplate<Protos::Gmt::RingMatchDataProto>(*templates, _ringMatchDataProtoID);
        if (!config)
            return config.Error();
        _config = **config;
        std::vector<Protos::Gmt::AccuracyRangeProto> bands;
        // The bands keep the template's order, since scoring takes the first one that accepts.
        for (const auto& id : _config.RefArAccuracyData)
        {
            auto band = RequiredTemplate<Protos::Gmt::AccuracyRangeProto>(*templates, id);
            if (!band)
                return band.Error();
            bands.push_back(**band);
        }
        return RingMatchGameplay::Create(_config, std::move(bands));
    }();
    if (!made)
    {
        RingMatchUI::Log().Error("ring match tester {0}: {1}", Core::Echo(_ringMatchDataProtoID), made.Error().Message);
        return false;
    }
    _gameplay = std::move(*made);
    return true;
}

void RingMatchTester::Update()
{
    if (!_started || _gameplay == nullptr)
        return;
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: no frame time
    // Without an engine the game is still ticked, but no time passes in it.
    const float seconds = runtime != nullptr ? runtime->DeltaTime() : 0.0f;
    if (_gameplay->OnTick(seconds) != MiniGameState::Finished)
        return;
    _started = false;
    if (RingMatchUI* ui = _ui.Get())
        ui->DestroySelf();
}

void RingMatchTester::OnDestroy()
{
    // The handlers capture this component, so their subscriptions must end with it.
    _chList.Dispose();
}

} // namespace Ruvadi::Activities::Incident

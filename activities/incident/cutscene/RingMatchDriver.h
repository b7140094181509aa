#pragma once
// Drives one ring match inside an incident cutscene: made by the mini-game action when the display has arrived,
// with the ring-match template and its bands (fetched in template order; a template the rules refuse, or a band
// the templates lack, makes no driver: an error value). Its first tick makes the rules, which configure the
// display; until the display reports ready it holds the action; then each tick passes the cutscene time since the
// previous ready tick (frames / 30; 0 on the first and after a segment restart) to the rules. Each scored ring
// plays its band's sound sequence on the cutscene's audio handler and announces the interim stars; the game's end
// destroys the display. A ring match always ends with no next segment. Main thread only.
//
//     auto driver = RingMatchDriver::Create(context, handler, display, template);
//     if (!driver) { log(driver.Error().Message); display.DestroySelf(); }

#include "activities/incident/cutscene/AbstractMiniGameDriver.h"
#include "core/ChList.h"
#include "core/Result.h"
#include "engine/WeakRef.h"
#include "protocol/heroes/AccuracyRange.msg.h"
#include "protocol/world/Ringmatch.msg.h"

#include <memory>
#include <vector>

namespace Ruvadi::Cinematics
{
class IAttributeList;
} // namespace Ruvadi::Cinematics

namespace Ruvadi::Cinematics::Audio
{
class SceneReceiverAudioActionHandler;
} // namespace Ruvadi::Cinematics::Audio

namespace Ruvadi::Activities::Incident
{

class IncidentCutsceneInstanceContext;
class RingMatchGameplay;
class RingMatchUI;
struct EvtResolveRingMatchSuccessType;

class RingMatchDriver final : public AbstractMiniGameDriver
{
public:
    // The driver of a ring match with its bands, or why the template makes no game.
    [[nodiscard]] static Core::Result<std::unique_ptr<RingMatchDriver>>
    Create(std::shared_ptr<IncidentCutsceneInstanceContext> cutsceneContext,
           Cinematics::Audio::SceneReceiverAudioActionHandler* audioHandler, RingMatchUI& ui,
           Protos::Gmt::RingMatchDataProto assignedData);

    struct Checked
    {
    };
    RingMatchDriver(Checked, std::shared_ptr<IncidentCutsceneInstanceContext> cutsceneContext,
                    Cinematics::Audio::SceneReceiverAudioActionHandler* audioHandler, RingMatchUI& ui,
                    Protos::Gmt::RingMatchDataProto assignedData,
                    std::vector<Protos::Gmt::AccuracyRangeProto> accuracies);
    ~RingMatchDriver() override;

    MiniGameState DoTick(Cinematics::IAttributeList& attributes, float frame) override;

    [[nodiscard]] bool ReadyToStart() const { return _readyToStart; }
    [[nodiscard]] float SecondsDelta() const { return _secondsDelta; }
    // Null before the first tick.
    [[nodiscard]] const RingMatchGameplay* Gameplay() const { return _gameplay.get(); }

private:
    void StartGame() { _readyToStart = true; }
    void DestroyUI();
    void PlayAccuracyAudio(const EvtResolveRingMatchSuccessType& evt);
    void SendMiniGameStarsUpdate() const;

    std::shared_ptr<IncidentCutsceneInstanceContext> _cutsceneContext;
    Protos::Gmt::RingMatchDataProto _assignedData;
    std::vector<Protos::Gmt::AccuracyRangeProto> _accuracies;
    Engine::WeakRef<RingMatchUI> _ui;
    std::unique_ptr<RingMatchGameplay> _gameplay;
    Engine::WeakRef<Cinematics::Audio::SceneReceiverAudioActionHandler> _audioHandler;
    bool _readyToStart = false;
    bool _actionStarted = false;
    float _lastFrames = 0.0f;
    float _secondsDelta = 0.0f;
    Core::ChList _chList;
    // Ends the sound loads still on their way when the driver goes.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Activities::Incident

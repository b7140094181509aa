#pragma once
// The developer component that plays one ring-match template on its own, with the display in the same scene: on
// a templates-received event while no game is under way (and on Configure) it fetches the template
// (_ringMatchDataProtoID, without its "MGRM" prefix) and its bands and makes new rules, which configure the display;
// once the display reports ready it ticks the rules with the engine's frame time, and when they finish it destroys the
// display. A template that makes no game is logged and leaves it without one. Main thread only.
//
//     auto& tester = object.AddComponent<RingMatchTester>();
//     tester._ringMatchDataProtoID = "RM_Fixture";
//     tester._ui = Engine::MakeWeakRef(&display);
//     tester.Configure();

#include "core/ChList.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "protocol/world/Ringmatch.msg.h"

#include <memory>
#include <string>

namespace Ruvadi::Activities::Incident
{

class RingMatchGameplay;
class RingMatchUI;

class RingMatchTester final : public Engine::Component
{
public:
    std::string _ringMatchDataProtoID = "1001_02";
    Engine::WeakRef<RingMatchUI> _ui;

    RingMatchTester();
    ~RingMatchTester() override;

    // Subscribes to the templates-received and the display-ready events.
    void Awake() override;
    // Ticks the rules while started.
    void Update() override;
    void OnDestroy() override;

    // Fetches the template and its bands and makes new rules; false (logged) when they make no game.
    bool Configure();

    [[nodiscard]] bool IsStarted() const { return _started; }
    [[nodiscard]] const RingMatchGameplay* Gameplay() const { return _gameplay.get(); }

private:
    Protos::Gmt::RingMatchDataProto _config;
    std::unique_ptr<RingMatchGameplay> _gameplay;
    bool _started = false;
    Core::ChList _chList;
};

} // namespace Ruvadi::Activities::Incident

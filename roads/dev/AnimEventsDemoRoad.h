#pragma once
// The animation-events demo on the app's road (--anim-events-demo). Once the first frame has run (no login needed)
// it builds one model from in-code content registered in the engine's content table (the sound action's template,
// the prop action's template, the dispatchers "Dispatcher_C_SFX_Hit" and "Dispatcher_Prop_Sword", the prop
// "Sword"): a priority-set list with two equally likely candidates, an event loader, an event handler and a prop
// holder over named attach points. It plays a clip whose three "Dispatcher_C_SFX_Hit" events fall at game times
// 1.00, 1.10 and 1.16 of the clip and whose prop event puts the sword in the right hand, and prints
// "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.00", "anim-events: filtered Dispatcher_C_SFX_Hit t=1.10",
// "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.16", "anim-events: prop Sword on Prop_R_Hand" and the two
// choices of the list ("anim-events: chose A then B"). Before the sounds, the clip's effect events fire a bolt
// (a projectile) and a beam from the right hand at a dummy's spine, through the hero's projectile target, and shake
// the camera (the scene's main camera, or one of the demo's own): "anim-events: bolt fired by AnimEventsHero",
// "anim-events: bolt hit AnimEventsDummy, stuck on Prop_Spine3", "anim-events: beam head hit AnimEventsDummy",
// "anim-events: beam tail hit AnimEventsDummy", "anim-events: camera shook and came back to rest"; after the
// prop an invisibility dissolves the hero's cloak and takes itself off at the fade's end ("anim-events: Cloak
// turning invisible", "anim-events: Cloak's invisibility ended and took itself off"). The run fails when a line's
// work did not happen. While it plays, the runtime's time scale makes every frame
// 0.02 s of game time, whatever the run's frame time, so the repeat filter sees the clip's own times. A component on
// a persistent object, a step of the run's RoadSteps until it has printed. Main thread only.
//
//     AnimEventsDemoRoad::Attach(runtime, options);   // after the boot methods ran

#include "animation/effects/Projectile.h"
#include "app/common/AppOptions.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class AnimEventsDemoRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "anim events demo";
    // The game seconds each frame of the demo takes.
    static constexpr double kGameStep = 0.02;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    AnimEventsDemoRoad() : Road(kStep) {}

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    // The dispatchers of the sounds, the prop, the bolt, the beam, the shake and the invisibility, in that order.
    void Play(const std::vector<Engine::GameObject*>& dispatchers);
    // Notes the camera's moves while a shake runs; once it is over, says whether the camera came back to rest.
    void WatchCamera();
    // Says when the cloak starts turning invisible and when its invisibility has taken itself off.
    void WatchCloak();
    // The projectiles on the dummy's spine.
    [[nodiscard]] std::size_t StuckOnDummy() const;
    // Gives the time scale back and finishes the road.
    void End(std::string_view reason = {});

    bool m_built = false;
    bool m_playing = false;
    bool m_waiting = false; // for the model's event loader
    int m_waitedFrames = 0;
    int m_frames = 0;
    float m_timeScaleBefore = 1.0f;
    bool m_propPrinted = false;
    std::string m_choice;
    Animation::Effects::TransformRef m_dummySpine;
    Animation::Effects::TransformRef m_camera;
    Animation::Effects::TransformRef m_ownCamera; // the demo's camera, when the scene had none
    Engine::Vector3 m_cameraRestPosition;
    Engine::Quaternion m_cameraRestRotation;
    bool m_shakeSeen = false;
    bool m_cameraMoved = false;
    bool m_cameraPrinted = false;
    Animation::Effects::TransformRef m_cloak;
    bool m_cloakFading = false;
    bool m_cloakEnded = false;
    Engine::GameObject* m_model = nullptr;
    std::weak_ptr<const void> m_modelLife;
};

} // namespace Ruvadi::App

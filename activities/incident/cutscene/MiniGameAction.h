#pragma once
// The cutscene action that holds an incident cutscene at a timing mini-game until the player has played it. Each
// instance takes the incident's next mini-game when the cutscene instantiates it (so the mini-game actions of a
// cutscene receive the incident's mini-games in instantiation order); for a ring match it instantiates the display
// "minigame_ringmatch_ui" and, when the display arrives, makes the RingMatchDriver that it ticks while the game
// runs. The action waits for its display up to m_maxDisplayWaitSeconds of cutscene time; a display that comes
// without a playable game is destroyed. Outside an incident cutscene, in a simulation, for a mini-game that is not
// a ring match and once the incident's mini-games are used up, it is done at once. Its actor may play an idle clip
// during the game and a success clip after each ring that scores (m_defaultAnimation, m_successAnimation, loaded
// with the display and released with the instance; RingMatchDriver plays them). Main thread only.
//
//     auto& game = actionObject.AddComponent<MiniGameAction>();   // in an incident cutscene's actor
//     cutscene.InstanceContext = incidentContext;                 // before the playback instantiates it

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/CutsceneKinds.h"
#include "engine/ObjectRef.h"

#include <memory>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Cinematics
{
class IPlaybackContext;
}

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Activities::Incident
{

class AbstractMiniGameDriver;
class IncidentCutsceneInstanceContext;

class MiniGameAction final : public Cinematics::AbstractAction
{
public:
    static constexpr const char* kKindName = "MiniGameAction";
    // The address of the ring match display's object template.
    static constexpr const char* _minigameRingmatchUIId = "minigame_ringmatch_ui";

    // "cinematics.minigame", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // How long the action waits for its display, in seconds of cutscene time, before it gives the game up.
    float m_maxDisplayWaitSeconds = 10.0f;
    // The clips (content addresses) the action's actor plays while the ring match runs; empty: none.
    std::string m_defaultAnimation;
    std::string m_successAnimation;
    // Whole seconds the success clip plays; 0: its own length.
    int m_successDuration = 0;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // The description kind's factory: the fields "maxDisplayWaitSeconds" (optional, a number of 0 or more),
    // "defaultAnimation" and "successAnimation" (optional clip addresses) and "successDuration" (optional, whole
    // seconds, 0 or more).
    [[nodiscard]] static Cinematics::CutsceneKinds::ActionFactory Factory();

    class Instance;
};

class MiniGameAction::Instance final : public Cinematics::AbstractActionInstance
{
public:
    // Takes the incident's next mini-game and, for a ring match, starts instantiating its display.
    explicit Instance(const MiniGameAction& action);
    ~Instance() override;

    // The base's, then keeps the playback.
    void Fixup(Cinematics::IPlaybackContext& ctx) override;

    // Null until the display has arrived with a playable game, and after the game has ended.
    [[nodiscard]] AbstractMiniGameDriver* Driver() const { return _driver.get(); }
    // The display is still being instantiated.
    [[nodiscard]] bool IsWaitingForDisplay() const;

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& attributes, float frame) override;
    // Ends the driver and destroys a display that is still there or still on its way.
    void OnDispose() override;

private:
    struct DisplayLoad;
    struct ClipLoads;

    void OnDisplayArrived(Engine::GameObject* display, const std::string& ringMatchId);
    // Starts the loads of the action's clips; each fills its slot of the clips the driver reads when it arrives.
    void LoadClips(Engine::Runtime& runtime);

    const MiniGameAction& m_action;
    std::unique_ptr<AbstractMiniGameDriver> _driver;
    Cinematics::IPlaybackContext* _ctx = nullptr;
    std::shared_ptr<IncidentCutsceneInstanceContext> _cutsceneCtx;
    std::shared_ptr<DisplayLoad> m_load; // the display on its way; shared with its completion
    std::shared_ptr<ClipLoads> m_clips;  // the actor's clips, shared with the driver and the loads' completions
    Engine::ObjectRef m_display;         // the display made for this instance
    float m_waitStartFrame = -1.0f;      // the frame the wait for the display began
};

} // namespace Ruvadi::Activities::Incident

#pragma once
// The rift rescue's heads-up display on the screen "heroics": the shot list (one button per emitter of the running
// game, opened from the shots button), the stability ring with its percentage, the target's health bar, the miss and
// result banners, a pause panel and the back key. It acts only on the rift rescue's events and on screen events
// while "heroics" is the current screen; the game itself is reached through the manager's active scene.
//
// Road of one visit: the game has loaded (EvtRiftRescueGameplayLoaded): the shot buttons are built in the emitters'
// order, the ring takes the stability and the misses allowed, this controller listens to the stability, and the
// default shot is selected. Hits animate the health bar from the last fraction shown; misses show the miss banner
// unless the miss lost the game; the game's end (or quit from the pause panel) shows the result banner and, once it
// has played, asks the runner to resolve the run (EvtRiftRescueRequestResolve).
//
// Where this departs from the plain form, on purpose:
//   - the pause panel pauses: while it shows, no shot can be fired and the target and obstacles stand still (as
//     during a cinematic); continue restores the shot availability the game last announced; quit still resolves
//     the run as a failure;
//   - a hit reported with a maximum health of 0 or less shows an empty bar instead of dividing by it;
//   - the percentage is of the stability kept within [0, 1] (the ring gets the value as it is);
//   - the first end of a game is its end: once the result banner shows (a game complete, or quit), a later game
//     complete, the pause button, the back key and quit change nothing, so a won game's banner is never swapped for
//     the failure text and the run is asked to resolve once; a pause panel open when the game ends closes, and the
//     game stays held.
//
// Made once per run by the UI manager from the app's controller table (kRiftRescueControllerRow). Main thread only.

#include "activities/riftrescue/IRiftRescueStabilityListener.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class RectElement;
class RiftRescueStabilityElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::RiftRescue
{
class RiftRescueGameplayLogic;
class RiftRescueScene;
} // namespace Ruvadi::Activities::RiftRescue

namespace Ruvadi::Activities::RiftRescue::UI
{

class RiftRescueShotSubController;

// Where the controller finds the running game. By default the manager's active scene: its gameplay logic, and holding
// the game still through its input panel and its movers.
struct RiftRescueHudGame
{
    // The running game's logic; null while none runs.
    std::function<RiftRescueGameplayLogic*()> Gameplay;
    // held: no shot can be fired and nothing moves; otherwise shots are as available and movement runs again.
    std::function<void(bool held, bool available)> Hold;

    [[nodiscard]] static RiftRescueHudGame ActiveScene();
};

class RiftRescueController final : public Ruvadi::UI::Framework::BaseController, public IRiftRescueStabilityListener
{
public:
    static constexpr const char* CONTROLLER_ID = "RiftRescue_Controller";
    static constexpr const char* _shotListId = "shot_list";
    static constexpr const char* _shotSubControllersId = "shot_list.item_";
    static constexpr const char* SuccessTextKey = "UI.RiftRescueUI.RiftRescue_Controller.rr_text_success";
    static constexpr const char* FailureTextKey = "UI.RiftRescueUI.RiftRescue_Controller.rr_text_failure";
    // The percentage's key, "{n1}%". Given with every value: the text shows nothing before the game's first one, so
    // no key is ever shown without its token.
    static constexpr const char* StabilityTextKey = "UI.RiftRescueUI.RiftRescue_Controller.rr_text_stab";
    // The health tween's contextual keys, fractions 0 to 1.
    static constexpr const char* kFillFromKey = "fill_from";
    static constexpr const char* kFillToKey = "fill_to";

    RiftRescueController();
    ~RiftRescueController() override;
    RiftRescueController(const RiftRescueController&) = delete;
    RiftRescueController& operator=(const RiftRescueController&) = delete;

    // "ui.rift_rescue_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    [[nodiscard]] Ruvadi::UI::Framework::FieldElementList FieldElements() const;

    // The stability listener: the ring and the percentage.
    void SetStability(float stability) override;
    void SetPausePanelVisibility(bool visible);
    // Replaces where the running game is found (the active scene by default).
    void SetGame(RiftRescueHudGame game) { m_game = std::move(game); }
    // The press of a shot button: makes that shot the game's active one.
    void OnItemClicked(const std::string& shotConfigId);

    // The buttons' presses.
    void OnShotsButtonClicked();
    void OnShotsPanelCloseButtonClicked();
    void OnClickOutsideShotSelect();
    void OnPauseClicked();
    void OnQuitClicked();

    // The events, as their channels deliver them.
    void OnScreenOpened();
    void OnScreenClosed();
    void OnRiftRescueRunning();
    void OnShotMissed(float stability);
    void OnShotHitTarget(int health, int maxHealth);
    // None: the quit button's failure.
    void OnGameplayComplete(std::optional<int> resultScore);
    void OnShotAvailabilityUpdated(bool available);
    void OnEmitterUpdated(const std::string& emitterRef);
    void OnSystemBackPressed();

    [[nodiscard]] const std::vector<std::shared_ptr<RiftRescueShotSubController>>& Shots() const { return _shots; }
    // The button of that shot, or null.
    [[nodiscard]] RiftRescueShotSubController* ShotEntry(const std::string& shotConfigId) const;
    [[nodiscard]] RiftRescueShotSubController* ActiveShot() const { return _activeSubController; }
    [[nodiscard]] bool PauseScreenVisible() const { return _pauseScreenVisible; }
    // The result banner of this visit's game shows (the game completed or the player quit).
    [[nodiscard]] bool GameOver() const { return m_gameOver; }
    [[nodiscard]] float LastHealth() const { return _lastHealth; }
    [[nodiscard]] const Ruvadi::UI::Framework::TweenElementData::ContextualData& HealthTweenData() const
    {
        return *_tweenContextualData;
    }

    [[nodiscard]] Ruvadi::UI::Framework::ButtonElement& ShotsButton() const { return *_shotsButton; }
    [[nodiscard]] Ruvadi::UI::Framework::ButtonElement& ShotsPanelBackground() const { return *_shotsPanelBackground; }
    [[nodiscard]] Ruvadi::UI::Framework::RectElement& ShotsPanel() const { return *_shotsPanelRect; }
    [[nodiscard]] Ruvadi::UI::Framework::ListElement& ShotsList() const { return *_shotsList; }
    [[nodiscard]] Ruvadi::UI::Framework::TweenElement& ShotsPanelTweenIn() const { return *_shotsPanelTweenIn; }
    [[nodiscard]] Ruvadi::UI::Framework::TweenElement& ShotsPanelTweenOut() const { return *_shotsPanelTweenOut; }
    [[nodiscard]] Ruvadi::UI::Framework::TweenElement& ShotsButtonTween() const { return *_shotsButtonTween; }
    [[nodiscard]] Ruvadi::UI::Framework::TweenElement& MissTextTween() const { return *_missTextTween; }
    [[nodiscard]] Ruvadi::UI::Framework::TweenElement& ResultTextTween() const { return *_resultTextTween; }
    [[nodiscard]] Ruvadi::UI::Framework::TweenElement& MonsterHealthTween() const { return *_monsterHealthTween; }
    [[nodiscard]] Ruvadi::UI::Framework::TextElement& ResultText() const { return *_resultText; }
    [[nodiscard]] Ruvadi::UI::Framework::TextElement& StabilityText() const { return *_stabilityText; }
    [[nodiscard]] Ruvadi::UI::Framework::RiftRescueStabilityElement& Stability() const { return *_stability; }
    [[nodiscard]] Ruvadi::UI::Framework::RectElement& PausePanel() const { return *_pausePanelRectParent; }
    [[nodiscard]] Ruvadi::UI::Framework::ButtonElement& PauseButton() const { return *_pauseButton; }
    [[nodiscard]] Ruvadi::UI::Framework::ButtonElement& ContinueButton() const { return *_continueButton; }
    [[nodiscard]] Ruvadi::UI::Framework::ButtonElement& QuitButton() const { return *_quitButton; }

private:
    void PopulateShots(RiftRescueGameplayLogic& gameplay);
    void SetShotSelectionActive(bool active);
    void OnTweenOutComplete();
    // Holds the game still (shots off, movement stopped) or lets it go on with the last announced availability.
    void PauseGame(bool paused) const;
    void ClearShots();
    [[nodiscard]] RiftRescueGameplayLogic* Gameplay() const { return m_game.Gameplay ? m_game.Gameplay() : nullptr; }
    [[nodiscard]] static bool IsHeroicsCurrent();

    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _shotsButton;
    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _shotsPanelCloseButton;
    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _shotsPanelBackground;
    std::shared_ptr<Ruvadi::UI::Framework::RectElement> _shotsPanelRect;
    std::shared_ptr<Ruvadi::UI::Framework::ListElement> _shotsList;
    std::shared_ptr<Ruvadi::UI::Framework::TweenElement> _shotsPanelTweenIn;
    std::shared_ptr<Ruvadi::UI::Framework::TweenElement> _shotsPanelTweenOut;
    std::shared_ptr<Ruvadi::UI::Framework::TweenElement> _shotsButtonTween;
    std::shared_ptr<Ruvadi::UI::Framework::TweenElement> _missTextTween;
    std::shared_ptr<Ruvadi::UI::Framework::TweenElement> _resultTextTween;
    std::shared_ptr<Ruvadi::UI::Framework::TweenElement> _monsterHealthTween;
    std::shared_ptr<Ruvadi::UI::Framework::TextElement> _resultText;
    std::shared_ptr<Ruvadi::UI::Framework::TextElement> _stabilityText;
    std::shared_ptr<Ruvadi::UI::Framework::RiftRescueStabilityElement> _stability;
    std::shared_ptr<Ruvadi::UI::Framework::RectElement> _pausePanelRectParent;
    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _pauseButton;
    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _continueButton;
    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _quitButton;

    std::vector<std::shared_ptr<RiftRescueShotSubController>> _shots;
    std::map<std::string, RiftRescueShotSubController*, std::less<>> _rrscRefToSubController;
    RiftRescueShotSubController* _activeSubController = nullptr;
    bool _pauseScreenVisible = false;
    bool m_gameOver = false;
    // The availability the game announced last, restored when the pause ends.
    bool m_shotAvailable = false;
    float _lastHealth = 1.0F;
    std::shared_ptr<Ruvadi::UI::Framework::TweenElementData::ContextualData> _tweenContextualData;
    RiftRescueHudGame m_game = RiftRescueHudGame::ActiveScene();
    Core::ChList _chList;
};

inline constexpr Ruvadi::UI::Framework::ControllerRegistrar kRiftRescueControllerRow =
    Ruvadi::UI::Framework::ControllerRegistrar::Of<RiftRescueController>("Ruvadi.RiftRescue.UI.RiftRescueController");

} // namespace Ruvadi::Activities::RiftRescue::UI

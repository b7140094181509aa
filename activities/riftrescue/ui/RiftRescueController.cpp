/*
 * Drives the shot list, stability display, health bar, banners and pause panel from events the
 * constructor subscribes to, and reaches the running game through the two callbacks of m_game. The
 * game's load builds one sub-controller per emitter; _shots owns them, while
 * _rrscRefToSubController and _activeSubController point into it, so the three must be cleared
 * together. Button presses do not mark a shot themselves: they ask the gameplay, and
 * OnEmitterUpdated moves the mark when the game announces the change. m_gameOver and
 * _pauseScreenVisible decide which later input still counts, and a pause, a quit and an end under
 * the pause panel hold the game through PauseGame.
 */
#include "activities/riftrescue/ui/RiftRescueController.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/IRiftRescueProjectileEmitter.h"
#include "activities/riftrescue/RiftRescueGameplayLogic.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueRoadObserver.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "activities/riftrescue/RiftRescueStabilityManager.h"
#include "activities/riftrescue/ui/RiftRescueShotSubController.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/RiftRescueConstants.h"
#include "core/constants/UIScreenConst.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/RiftRescueStabilityElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace Ruvadi::Activities::RiftRescue::UI
{
namespace
{

namespace Elements = Ruvadi::UI::Framework;
using Controller = RiftRescueController;

// The id is the one part of the element's identity that varies; the controller id is fixed, so
// elements built here belong to this controller. The two empty strings and the empty token list
// leave the button without text of its own from this side.
std::shared_ptr<Elements::ButtonElement> Button(std::string id, std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(std::move(id), Controller::CONTROLLER_ID, std::string(),
                                                          std::string(), std::move(onClick),
                                                          Elements::TextReferenceList());
}

std::shared_ptr<Elements::TweenElement> Tween(std::string id)
{
    return Elements::MakeElement<Elements::TweenElement>(std::move(id), Controller::CONTROLLER_ID,
                                                         std::function<void()>{}, nullptr);
}

std::shared_ptr<Elements::RectElement> Rect(std::string id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::move(id), Controller::CONTROLLER_ID, active);
}

std::shared_ptr<Elements::TextElement> Text(std::string id)
{
    return Elements::MakeElement<Elements::TextElement>(std::move(id), Controller::CONTROLLER_ID);
}

} // namespace

// The group is created on the first call and the reference is kept for the rest of the process, so
// later calls cost no lookup.
const Core::LogGroup& RiftRescueController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.rift_rescue_controller", Core::LogLevel::Error);
    return s_log;
}

// The button callbacks and event handlers capture this, so the object must stay at one address for
// as long as they can run; the deleted copy operations in the class keep to that. m_game takes its
// default from ActiveScene, which looks nothing up until it is called, so the controller can be
// built before a scene exists.
RiftRescueController::RiftRescueController()
    : BaseController(CONTROLLER_ID), _shotsButton(Button("rr_btn_shots", [this] { OnShotsButtonClicked(); })),
      _shotsPanelCloseButton(Button("rr_btn_shotsPanelClose", [this] { OnShotsPanelCloseButtonClicked(); })),
      _shotsPanelBackground(Button("rr_rect_shotsPanelBackground", [this] { OnClickOutsideShotSelect(); })),
      _shotsPanelRect(Rect("rr_rect_shotsPanel", false)),
      _shotsList(Elements::MakeElement<Elements::ListElement>(_shotListId, CONTROLLER_ID)),
      _shotsPanelTweenIn(Tween("rr_tween_shotsPanelIn")), _shotsPanelTweenOut(Tween("rr_tween_shotsPanelOut")),
      _shotsButtonTween(Tween("rr_tween_shotsButton")), _missTextTween(Tween("rr_tween_missText")),
      _resultTextTween(Tween("rr_tween_resultText")), _monsterHealthTween(Tween("rr_tween_monsterHealth")),
      _resultText(Text("rr_text_result")), _stabilityText(Text("rr_text_stab")),
      _stability(Elements::MakeElement<Elements::RiftRescueStabilityElement>("rr_stability", CONTROLLER_ID)),
      _pausePanelRectParent(Rect("rr_pause_panel_parent", true)),
      _pauseButton(Button("rr_btn_pause", [this] { OnPauseClicked(); })),
      _continueButton(Button("rr_btn_pause_continue", [this] { SetPausePanelVisibility(false); })),
      _quitButton(Button("rr_btn_pause_quit", [this] { OnQuitClicked(); })),
      _tweenContextualData(std::make_shared<Elements::TweenElementData::ContextualData>())
{
    // The rect is built active and switched off here, which matches _pauseScreenVisible starting
    // as false. PauseGame is not involved, as there is nothing to hold yet.
    _pausePanelRectParent->SetActive(false, false);
    _lastHealth = 1.0F;
    (*_tweenContextualData)[kFillFromKey] = 1.0F;
    (*_tweenContextualData)[kFillToKey] = 0.0F;

    // The first subscription is assigned and the later ones are moved into the same list, so a
    // single Dispose in the destructor ends them all. A new subscription has to be added with Move
    // too; an assignment would replace those already held.
    _chList = Core::StaticCh<Elements::EvtScreenOpened>::Subscribe([this](const Elements::EvtScreenOpened&)
                                                                   { OnScreenOpened(); });
    _chList.Move(Core::StaticCh<Elements::EvtScreenClosed>::Subscribe([this](const Elements::EvtScreenClosed&)
                                                                      { OnScreenClosed(); }));
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueGameplayLoaded>::Subscribe(
        [this](const Activities::EvtRiftRescueGameplayLoaded&) { OnRiftRescueRunning(); }));
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Subscribe(
        [this](const Activities::EvtRiftRescueShotMissed& missed) { OnShotMissed(missed.Stability); }));
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Subscribe(
        [this](const Activities::EvtRiftRescueShotHitTarget& hit) { OnShotHitTarget(hit.Health, hit.MaxHealth); }));
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Subscribe(
        [this](const Activities::EvtRiftRescueGameplayComplete& complete)
        { OnGameplayComplete(complete.ResultScore); }));
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Subscribe(
        [this](const Activities::EvtRiftRescueShotAvailabilityUpdated& update)
        { OnShotAvailabilityUpdated(update.Available); }));
    _chList.Move(Core::StaticCh<Activities::EvtRiftRescueEmitterUpdated>::Subscribe(
        [this](const Activities::EvtRiftRescueEmitterUpdated& update) { OnEmitterUpdated(update.EmitterRef); }));
    _chList.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
}

RiftRescueController::~RiftRescueController()
{
    // Subscriptions go first, so no event can reach a handler while the shots below are being torn
    // down.
    _chList.Dispose();
    // The result is dropped because having nothing to unregister is normal: OnScreenClosed may
    // have done it already, or no game ever loaded.
    if (auto* gameplay = Gameplay())
        (void)gameplay->StabilityManager().Unregister(*this);
    ClearShots();
}

Elements::FieldElementList RiftRescueController::FieldElements() const
{
    return {_shotsButton,
            _shotsPanelCloseButton,
            _shotsPanelBackground,
            _shotsPanelRect,
            _shotsList,
            _shotsPanelTweenIn,
            _shotsPanelTweenOut,
            _shotsButtonTween,
            _missTextTween,
            _resultTextTween,
            _monsterHealthTween,
            _resultText,
            _stabilityText,
            _stability,
            _pausePanelRectParent,
            _pauseButton,
            _continueButton,
            _quitButton};
}

// Both callbacks look the scene up again on each call instead of keeping a pointer, so a scene
// that ends or is replaced between two calls is never used after its time. With no manager or no
// scene, Gameplay gives null and Hold does nothing.
RiftRescueHudGame RiftRescueHudGame::ActiveScene()
{
    auto scene = []() -> RiftRescueScene*
    {
        const auto* manager = Core::Singleton<IRiftRescueManager>::Get(); // none in a boot without the rift rescue
        return manager != nullptr ? manager->GetActiveRiftRescueScene() : nullptr;
    };
    return {.Gameplay = [scene]() -> RiftRescueGameplayLogic*
            {
                auto* active = scene();
                return active != nullptr ? active->GameplayLogic() : nullptr;
            },
            .Hold =
                [scene](bool held, bool available)
            {
                auto* active = scene();
                if (active == nullptr)
                    return;
                // Shots need both conditions: held false with available true enables them, while
                // held true disables them whatever was announced. Movement depends on held alone,
                // and is switched even when the scene has no input panel.
                if (auto* input = active->InputPanel())
                    input->SetShotAvailable(!held && available);
                active->EnableMovement(!held);
            }};
}

// The screen handlers ignore the content of their event, so this question to the UI manager is
// what ties them to the right screen. Without a manager the answer is false and they do nothing.
bool RiftRescueController::IsHeroicsCurrent()
{
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get(); // none before the UI manager is up
    return ui != nullptr &&
           Elements::UIManagerExtensions::IsCurrentScreen(*ui, Core::Constants::UIScreenConst::RiftRescue);
}

// The pointer is borrowed from _shots and is good until the next ClearShots. After a game's end
// the map is empty, so this gives null although the buttons still exist.
RiftRescueShotSubController* RiftRescueController::ShotEntry(const std::string& shotConfigId) const
{
    const auto found = _rrscRefToSubController.find(shotConfigId);
    return found != _rrscRefToSubController.end() ? found->second : nullptr;
}

// --- The stability

void RiftRescueController::SetStability(float stability)
{
    _stability->SetStability(stability);
    // The percentage of what is left: a value below 0 (a start below full stability) reads 0, not a negative share.
    const float shown = std::isfinite(stability) ? std::clamp(stability, 0.0F, 1.0F) : 0.0F;
    auto tokens = std::make_shared<std::vector<Elements::TextReference>>();
    // The cast cuts the fraction off: 0.756 shows 75, and 100 appears only at full stability. A
    // small rest such as 0.004 shows 0 although the game is not lost. The finite check above
    // matters here, since clamp passes NaN through and converting NaN to int is undefined;
    // infinity also reads 0.
    const int percent = static_cast<int>(shown * 100.0F);
    tokens->emplace_back(Elements::TokenTypeEnum::Number, std::to_string(percent));
    _stabilityText->SetText(StabilityTextKey, std::move(tokens));
    // The observer is optional, and it receives the same whole percentage the text shows, not the
    // raw stability.
    if (auto* road = RiftRescueRoad::Observer())
        road->OnHudStability(percent);
}

// --- Screens

void RiftRescueController::OnScreenOpened()
{
    if (!IsHeroicsCurrent())
        return;
    // The result banner stays active after a game's end, so the next visit has to hide it. The
    // monster health tween is left out of the loop below because OnShotHitTarget sets it up for
    // each hit with fresh data.
    _resultText->SetActive(false);
    for (const auto& tween :
         {_shotsPanelTweenIn, _shotsPanelTweenOut, _shotsButtonTween, _missTextTween, _resultTextTween})
        tween->Setup();
    // The first hit of the new visit then animates from a full bar, not from where the last visit
    // stopped.
    _lastHealth = 1.0F;
}

void RiftRescueController::OnScreenClosed()
{
    if (!IsHeroicsCurrent())
        return;
    if (auto* gameplay = Gameplay())
        (void)gameplay->StabilityManager().Unregister(*this);
    ClearShots();
}

// Entries are disposed explicitly because the list element was handed its own shared pointers and
// may keep them alive after _shots is emptied. The map and the active pointer do not own anything,
// so they must be reset here or they could dangle.
void RiftRescueController::ClearShots()
{
    for (const auto& shot : _shots)
        shot->Dispose();
    _shots.clear();
    _rrscRefToSubController.clear();
    _activeSubController = nullptr;
}

// --- The game

void RiftRescueController::OnRiftRescueRunning()
{
    auto* gameplay = Gameplay();
    // Leaving here changes nothing: m_gameOver and any earlier buttons stay as they were.
    if (gameplay == nullptr)
    {
        Log().Error("The rift rescue has loaded without a scene or gameplay: the screen shows no shots");
        return;
    }
    m_gameOver = false;
    // The buttons must exist before the default shot is selected at the end, because
    // OnEmitterUpdated can only mark an entry it finds in the map filled here.
    PopulateShots(*gameplay);
    SetShotSelectionActive(false);
    auto& stability = gameplay->StabilityManager();
    // This sets the ring directly; the percentage text is written only by SetStability, which the
    // registration below makes reachable for the stability manager.
    _stability->SetStability(stability.Stability());
    _stability->SetMissesUntilLoss(stability.MissesUntilLoss());
    stability.Register(*this);
    gameplay->SetActiveEmitter(Core::Constants::RiftRescueConstants::DefaultShotRef);
}

void RiftRescueController::PopulateShots(RiftRescueGameplayLogic& gameplay)
{
    // Clearing first keeps a second load from adding its buttons to those of the previous game.
    ClearShots();
    int index = 0;
    for (const auto& [shotConfigId, emitter] : gameplay.Emitters())
    {
        const auto& data = emitter->EmitterData();
        // Sub-controller ids count up from zero in emitter order: shot_list.item_0,
        // shot_list.item_1 and so on.
        auto entry = std::make_shared<RiftRescueShotSubController>(
            _shotSubControllersId + std::to_string(index++), CONTROLLER_ID, data.ShotItem, data.ShotTier,
            [this](const std::string& id) { OnItemClicked(id); });
        // The raw pointer has to be taken before the entry is moved into _shots. If two emitters
        // carry the same reference, both get a button, but lookups find the later one.
        _rrscRefToSubController[data.ShotItem.RefRrscShotConfig] = entry.get();
        _shots.push_back(std::move(entry));
    }
    // The list gets a separate vector of base pointers, so clearing _shots later does not change
    // the data under the element.
    auto list = std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>(_shots.begin(), _shots.end());
    _shotsList->SetListData(std::move(list));
    _shotsList->RefreshList();
}

void RiftRescueController::OnItemClicked(const std::string& shotConfigId)
{
    if (auto* gameplay = Gameplay())
        gameplay->SetActiveEmitter(shotConfigId);
}

void RiftRescueController::OnEmitterUpdated(const std::string& emitterRef)
{
    RiftRescueShotSubController* found = emitterRef.empty() ? nullptr : ShotEntry(emitterRef);
    // The old entry is switched off before the new one is switched on, so announcing the same shot
    // twice leaves it active. An empty or unknown reference leaves no shot active.
    if (_activeSubController != nullptr)
        _activeSubController->SetActive(false);
    _activeSubController = found;
    if (_activeSubController != nullptr)
        _activeSubController->SetActive(true);
    // Choosing a shot closes the panel by this route; the press itself does not.
    SetShotSelectionActive(false);
}

void RiftRescueController::OnShotAvailabilityUpdated(bool available)
{
    // Stored even while paused: if true arrives under the panel, the game is held again at once,
    // and continue later passes that true on.
    m_shotAvailable = available;
    if (_pauseScreenVisible)
        PauseGame(true); // the game recomputed its availability under the panel: it stays held
    if (_activeSubController != nullptr)
        _activeSubController->SetActive(available);
}

void RiftRescueController::OnShotHitTarget(int health, int maxHealth)
{
    // With integers the division would give 0 for any health below the maximum, hence the casts.
    // From a full bar, 30 of 120 animates 1.0 to 0.25, and a following hit that leaves 0 animates
    // 0.25 to 0.
    const float fraction = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0F;
    (*_tweenContextualData)[kFillFromKey] = _lastHealth;
    (*_tweenContextualData)[kFillToKey] = fraction;
    // The tween receives its own copy, so the next hit can rewrite _tweenContextualData without
    // touching values already handed over. The data is set before Setup and the start, so that
    // both work with this hit's range.
    _monsterHealthTween->SetContextualData(
        std::make_shared<const Elements::TweenElementData::ContextualData>(*_tweenContextualData));
    _monsterHealthTween->Setup();
    _monsterHealthTween->StartSequence({});
    _lastHealth = fraction;
}

void RiftRescueController::OnShotMissed(float stability)
{
    // Written as a negated comparison so that NaN also counts as lost; a plain "less or equal"
    // test would let it through.
    if (!(stability > 0.0F))
        return; // the game is lost: the result banner follows
    _missTextTween->StartSequence([this] { _missTextTween->ResetSequence(); });
}

void RiftRescueController::OnGameplayComplete(std::optional<int> resultScore)
{
    if (m_gameOver)
        return; // the banner of the game's first end shows; its resolve is asked for once
    m_gameOver = true;
    if (_pauseScreenVisible)
    {
        // A volley in flight under the panel ended the game: the panel goes, the game stays held.
        SetPausePanelVisibility(false);
        // Closing the panel has just released the game through PauseGame(false), so the hold must
        // come after it, not before.
        PauseGame(true);
    }
    _resultText->SetActive(true);
    // A score of 1 or more is a success; 0, a negative score or none at all is a failure.
    _resultText->SetText(resultScore.has_value() && *resultScore > 0 ? SuccessTextKey : FailureTextKey,
                         Elements::TextReferenceList());
    // The resolve is requested from the completion callback, so the banner plays out before the
    // run is asked to end.
    _resultTextTween->StartSequence(
        [this]
        {
            Core::StaticCh<Activities::EvtRiftRescueRequestResolve>::Send(Activities::EvtRiftRescueRequestResolve{});
            _resultTextTween->ResetSequence();
        });
    // Emitter updates after the end find no button to mark. _shots stays filled, so the active
    // pointer remains valid until ClearShots.
    _rrscRefToSubController.clear();
}

// --- The shot selection

void RiftRescueController::OnShotsButtonClicked()
{
    SetShotSelectionActive(true);
}

void RiftRescueController::OnShotsPanelCloseButtonClicked()
{
    SetShotSelectionActive(false);
}

void RiftRescueController::OnClickOutsideShotSelect()
{
    SetShotSelectionActive(false);
}

// Opening and closing are not symmetrical: opening shows the panel at once, while closing keeps it
// active until the out tween has finished and OnTweenOutComplete hides it. Closing an already
// closed panel, as a game's load does, plays the out tween again and ends in the same state.
void RiftRescueController::SetShotSelectionActive(bool active)
{
    _shotsPanelBackground->SetActive(active);
    if (active)
    {
        _shotsPanelRect->SetActive(true, false);
        _shotsButtonTween->StartSequence({});
        _shotsButton->SetActive(false);
        _shotsPanelTweenIn->StartSequence({});
        return;
    }
    _shotsPanelTweenOut->StartSequence([this] { OnTweenOutComplete(); });
}

void RiftRescueController::OnTweenOutComplete()
{
    _shotsPanelRect->SetActive(false, false);
    _shotsButton->SetActive(true);
    // Opening started this tween on the shots button, so it is rewound once the button is visible
    // again.
    _shotsButtonTween->ResetSequence();
}

// --- Pause and back

void RiftRescueController::SetPausePanelVisibility(bool visible)
{
    // There is no m_gameOver check here; the callers that open the panel make it.
    // OnGameplayComplete closes the panel after setting that flag, so a guard in this method would
    // leave it open.
    _pauseScreenVisible = visible;
    _pausePanelRectParent->SetActive(visible, false);
    PauseGame(visible);
}

void RiftRescueController::PauseGame(bool paused) const
{
    // SetGame may supply a game without a Hold callback, and calling an empty std::function
    // throws.
    if (m_game.Hold)
        m_game.Hold(paused, m_shotAvailable);
}

void RiftRescueController::OnPauseClicked()
{
    if (m_gameOver)
        return;
    SetPausePanelVisibility(true);
}

void RiftRescueController::OnQuitClicked()
{
    if (m_gameOver)
        return;
    // The panel closes first, so OnGameplayComplete below finds _pauseScreenVisible false and
    // skips its own closing branch. This call also releases the game, which is why the hold
    // follows it.
    SetPausePanelVisibility(false);
    PauseGame(true); // the run ends: nothing moves or fires while the result shows
    m_shotAvailable = false;
    // m_gameOver is set inside this call. Setting it here beforehand would make the call return
    // early, with no banner and no resolve.
    OnGameplayComplete(std::nullopt);
}

void RiftRescueController::OnSystemBackPressed()
{
    if (!IsHeroicsCurrent() || m_gameOver)
        return;
    // The key toggles: one press opens the panel and holds the game, the next closes it and lets
    // the game go on.
    SetPausePanelVisibility(!_pauseScreenVisible);
}

} // namespace Ruvadi::Activities::RiftRescue::UI

/*
 * Screen events and the back key arrive through static channels and are dropped unless they
 * concern the profile screen. An opening first tells every state controller that the profile is
 * open and then enters the opening state through SetScreenState, the one place that enters or
 * leaves a state. Closing takes a round trip: ClosePlayerProfile fires the hide trigger, the
 * animator's notification reaches OnHidden, which pops the screen, and the closed event clears
 * _currentState. State controllers are found through LookUp, which caches them and binds this
 * controller to each.
 */
#include "social/profile/PlayerProfileScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "engine/tween/Animator.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "protocol/world/Ui.msg.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/PlayerProfileStateController.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/AnimatorElement.h"

#include <string>

namespace Ruvadi::Social::Profile
{
namespace
{

namespace F = UI::Framework;
using Core::Singleton;
using Core::Constants::UIScreenConst;

// The opened event's own content isn't read, so this check on the UI manager's current screen
// decides whether OnScreenOpened and OnSystemBackPressed concern the profile.
bool ProfileIsCurrent()
{
    const auto* ui = Singleton<F::IUIManager>::Get(); // none: a boot without screens shows no profile
    const auto screen = ui != nullptr ? ui->CurrScreen() : nullptr;
    return screen != nullptr && screen->ScreenId() == UIScreenConst::PlayerProfileId;
}

// The editor when the screen's data asks for it by its string, the hero profile in every other case.
PlayerProfileScreenState OpeningState()
{
    // Require is used here because OnScreenOpened calls this only after ProfileIsCurrent has found
    // a UI manager.
    const auto screen = Singleton<F::IUIManager>::Require().CurrScreen();
    if (screen == nullptr)
        return PlayerProfileScreenState::HeroProfile;
    const auto& context = screen->ContextualData();
    // The contextual data is a map, and the entry for this screen is stored under the screen's own
    // id.
    const auto entry = context.find(UIScreenConst::PlayerProfileId);
    if (entry == context.end())
        return PlayerProfileScreenState::HeroProfile;
    const auto& data = entry->second;
    // The case is tested first so that the string is read only when the entry holds one. Data of
    // another kind, or any other string, opens the hero profile.
    const bool editor =
        data.ContextualDataTypeCase() == Protos::Gmt::ScreenUIContextualData::ContextualDataTypeOneofCase::StringData &&
        data.StringData() == UIScreenConst::AvatarCustomizationState;
    return editor ? PlayerProfileScreenState::PlayerProfileAvatar : PlayerProfileScreenState::HeroProfile;
}

} // namespace

// The result is more than a log text: SetScreenState hashes it into a trigger, and the profile's
// view names its animator parameters and states with it. A value outside the enum gives an empty
// string.
std::string_view ToString(PlayerProfileScreenState state)
{
    switch (state)
    {
    case PlayerProfileScreenState::HeroProfile:
        return "HeroProfile";
    case PlayerProfileScreenState::PlayerProfileAvatar:
        return "PlayerProfileAvatar";
    }
    return "";
}

const Core::LogGroup& PlayerProfileScreenController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The hide trigger is hashed once here. The handlers capture this, and the channel subscriptions
// are held in _subscriptions, a member of the controller.
PlayerProfileScreenController::PlayerProfileScreenController()
    : BaseController(ControllerId),
      _transitionAnimator(F::MakeElement<F::AnimatorElement>(std::string(kAnimatorId), std::string(ControllerId))),
      _transitionAnimatorHideHash(Engine::Animator::StringToHash(kHideTrigger))
{
    // The other half of ClosePlayerProfile: the screen is popped from this notification and not
    // when the trigger is set, so the hide animation has time to play.
    _transitionAnimator->SubscribeToNotification(kHiddenNotification,
                                                 [this](const F::AnimatorUIControlNotification&) { OnHidden(); });
    _subscriptions.Move(
        Core::StaticCh<F::EvtScreenOpened>::Subscribe([this](const F::EvtScreenOpened&) { OnScreenOpened(); }));
    _subscriptions.Move(Core::StaticCh<F::EvtScreenClosed>::Subscribe([this](const F::EvtScreenClosed& evt)
                                                                      { OnScreenClosed(evt.ScreenId); }));
    _subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
}

PlayerProfileScreenController::~PlayerProfileScreenController() = default;

F::FieldElementList PlayerProfileScreenController::FieldElements() const
{
    return {_transitionAnimator};
}

// Only a success is cached; a failed lookup is tried again on the next call, so a controller
// registered later is still found.
PlayerProfileStateController* PlayerProfileScreenController::LookUp(Slot& slot)
{
    if (slot.Controller != nullptr)
        return slot.Controller;
    const auto* ui = Singleton<F::IUIManager>::Get(); // none: no controller is known yet, looked up again later
    if (ui == nullptr)
        return nullptr;
    // The cast gives null both for an unknown id and for a controller that isn't a state
    // controller, so one test covers the two cases.
    auto* controller = dynamic_cast<PlayerProfileStateController*>(ui->GetController(slot.Id));
    if (controller == nullptr)
        return nullptr;
    // Reached once per slot, since the cached pointer returns early afterwards. Binding comes
    // before the controller is handed out, so PlayerProfileScreen() is already set when its first
    // callback runs.
    controller->BindToPlayerProfile(*this);
    slot.Controller = controller;
    return controller;
}

std::vector<PlayerProfileStateController*>
PlayerProfileScreenController::GetController(std::optional<PlayerProfileScreenState> state)
{
    std::vector<PlayerProfileStateController*> controllers;
    // No state means no controllers, so the first SetScreenState after an opening has nobody to
    // tell of an exit.
    if (!state.has_value())
        return controllers;
    auto keep = [&controllers](PlayerProfileStateController* controller)
    {
        // Controllers that can't be found are left out, so callers may use each pointer in the
        // list without a test.
        if (controller != nullptr)
            controllers.push_back(controller);
    };
    switch (*state)
    {
    case PlayerProfileScreenState::HeroProfile:
        keep(LookUp(_heroProfileController));
        break;
    case PlayerProfileScreenState::PlayerProfileAvatar:
        // The editor state has two controllers, and the avatar controller is told before the alias
        // controller on entering, leaving, opening and closing.
        keep(LookUp(_avatarController));
        keep(LookUp(_aliasController));
        break;
    }
    return controllers;
}

void PlayerProfileScreenController::SetScreenState(PlayerProfileScreenState state)
{
    Log().Trace("Current {0}\nNew: {1}", _currentState ? ToString(*_currentState) : std::string_view(),
                ToString(state));
    // An empty _currentState equals no state, so the first state after an opening always passes
    // this test.
    if (_currentState == state)
        return;
    for (PlayerProfileStateController* controller : GetController(_currentState))
        controller->OnExitState();
    // Before the new state's controllers show anything, so that what they report reads after the state.
    if (auto* road = Singleton<IPlayerProfileRoadObserver>::Get()) // none: a run that prints no road
        road->OnProfileState(ToString(state));
    for (PlayerProfileStateController* controller : GetController(state))
        controller->OnEnterState();
    // The trigger is fired after the new controllers have entered, so they have prepared their
    // content before the animator is asked to switch panels.
    _transitionAnimator->SetTrigger(Engine::Animator::StringToHash(ToString(state)));
    // Assigned last: while OnExitState and OnEnterState run, CurrentState() still gives the state
    // being left, or none on an opening.
    _currentState = state;
}

// Leaves _currentState as it is; the state is cleared only when the closed event arrives.
void PlayerProfileScreenController::ClosePlayerProfile()
{
    _transitionAnimator->SetTrigger(_transitionAnimatorHideHash);
}

void PlayerProfileScreenController::OnScreenOpened()
{
    if (!ProfileIsCurrent())
        return;
    // Controllers of both states hear of the opening before any state is entered. On the first
    // opening this loop also looks them up and binds them.
    for (const PlayerProfileScreenState state : kStates)
        for (PlayerProfileStateController* controller : GetController(state))
            controller->OnPlayerProfileOpen();
    SetScreenState(OpeningState());
}

void PlayerProfileScreenController::OnScreenClosed(std::string_view screenId)
{
    // Goes by the id in the event and not by the current screen, unlike the opening.
    if (screenId != UIScreenConst::PlayerProfileId)
        return;
    Log().Trace("OnScreenClosed");
    for (const PlayerProfileScreenState state : kStates)
        for (PlayerProfileStateController* controller : GetController(state))
            controller->OnPlayerProfileClose();
    // Without this, closing in HeroProfile and opening in HeroProfile again would hit the early
    // return in SetScreenState: no OnEnterState and no trigger. The controllers get no OnExitState
    // on this path.
    _currentState.reset();
}

void PlayerProfileScreenController::OnSystemBackPressed()
{
    if (!ProfileIsCurrent())
        return;
    const auto* experiences = Singleton<Progression::IPlayerExperienceQueueManager>::Get(); // none: none runs
    // While an experience runs, the back key does nothing here: neither the state nor the screen
    // changes.
    if (experiences != nullptr && experiences->IsRunningExperience())
        return;
    // Back from the editor takes one step to the hero profile; a second press then closes the
    // screen. An empty state closes it as well.
    if (_currentState == PlayerProfileScreenState::PlayerProfileAvatar)
        SetScreenState(PlayerProfileScreenState::HeroProfile);
    else
        ClosePlayerProfile();
}

void PlayerProfileScreenController::OnHidden()
{
    // Require, because the notification comes from a screen that the UI manager is showing.
    Singleton<F::IUIManager>::Require().Pop(false);
}

} // namespace Ruvadi::Social::Profile

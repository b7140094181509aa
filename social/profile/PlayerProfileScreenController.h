#pragma once
// The player profile screen ("playerprofile"): switches between its two states, the hero profile and the avatar
// editor (shown with the alias panel), tells the state controllers when the profile opens and closes and when their
// state is entered or left, drives the transition animator ("animator": one trigger per state name, "Hide" to close;
// the screen is popped when the animator reports "hidden") and handles the device back key (the editor goes back to
// the hero profile, the hero profile closes). The opening state follows the screen's contextual data: "playerprofile"
// -> "avatarcustomization" opens the editor. The state controllers are looked up by id on the first opening and kept
// when they are state controllers. Made once by the UI manager from the app's controller table; main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
}

namespace Ruvadi::Social::Profile
{

class PlayerProfileStateController;

enum class PlayerProfileScreenState
{
    HeroProfile = 0,
    PlayerProfileAvatar = 1,
};

// "HeroProfile", "PlayerProfileAvatar": also the animator trigger of each state.
[[nodiscard]] std::string_view ToString(PlayerProfileScreenState state);

class PlayerProfileScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* ControllerId = "PlayerProfile";
    static constexpr const char* kLogGroup = "ui.player_profile";
    static constexpr const char* kAnimatorId = "animator";
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr const char* kHiddenNotification = "hidden";
    // The controller ids of each state's controllers, in the order they are told.
    static constexpr const char* kHeroProfileControllerId = "HeroProfile";
    static constexpr const char* kAvatarControllerId = "PlayerProfileAvatar";
    static constexpr const char* kAliasControllerId = "PlayerProfileAlias";
    static constexpr std::array kStates{PlayerProfileScreenState::HeroProfile,
                                        PlayerProfileScreenState::PlayerProfileAvatar};

    PlayerProfileScreenController();
    ~PlayerProfileScreenController() override;
    PlayerProfileScreenController(const PlayerProfileScreenController&) = delete;
    PlayerProfileScreenController& operator=(const PlayerProfileScreenController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Leaves the current state's controllers, enters the new state's, sets the state's animator trigger; setting
    // the current state again does nothing.
    void SetScreenState(PlayerProfileScreenState state);
    // Plays the hide animation; the screen is popped when the animator reports "hidden".
    void ClosePlayerProfile();
    // The state controllers of a state (none for no state), in the order they are told; a new list each call.
    [[nodiscard]] std::vector<PlayerProfileStateController*>
    GetController(std::optional<PlayerProfileScreenState> state);
    // Empty while the screen is closed.
    [[nodiscard]] std::optional<PlayerProfileScreenState> CurrentState() const { return _currentState; }

    [[nodiscard]] UI::Framework::AnimatorElement& TransitionAnimator() const { return *_transitionAnimator; }
    [[nodiscard]] static const Core::LogGroup& Log();

private:
    struct Slot
    {
        const char* Id;
        PlayerProfileStateController* Controller = nullptr;
    };

    void OnScreenOpened();
    void OnScreenClosed(std::string_view screenId);
    void OnSystemBackPressed();
    void OnHidden();
    PlayerProfileStateController* LookUp(Slot& slot);

    Core::ChList _subscriptions;
    std::shared_ptr<UI::Framework::AnimatorElement> _transitionAnimator;
    int _transitionAnimatorHideHash = 0;
    Slot _heroProfileController{kHeroProfileControllerId};
    Slot _avatarController{kAvatarControllerId};
    Slot _aliasController{kAliasControllerId};
    std::optional<PlayerProfileScreenState> _currentState;
};

inline constexpr UI::Framework::ControllerRegistrar kPlayerProfileScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<PlayerProfileScreenController>(
        "Ruvadi.Scripts.UI.PlayerProfile.PlayerProfileScreenController");

} // namespace Ruvadi::Social::Profile

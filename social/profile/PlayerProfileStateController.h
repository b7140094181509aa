#pragma once
// The base of the controllers that belong to one state of the player profile screen (the hero profile, the avatar
// editor and the alias panel). The screen controller finds them lazily by controller id, binds itself to each on
// that first lookup and tells them when their state is entered or left and when the profile opens or closes. Made
// once by the UI manager from the app's controller table; main thread only.

#include "ui/framework/controllers/BaseController.h"

#include <string>

namespace Ruvadi::Social::Profile
{

class PlayerProfileScreenController;

class PlayerProfileStateController : public UI::Framework::BaseController
{
public:
    // The profile shows this controller's state; called after the previous state's controllers have left theirs.
    virtual void OnEnterState() = 0;
    // The profile leaves this controller's state for another one (not on closing: see OnPlayerProfileClose).
    virtual void OnExitState() = 0;
    // The screen "playerprofile" opened: every state controller hears it, whatever state the profile then enters.
    virtual void OnPlayerProfileOpen() = 0;
    // The screen "playerprofile" closed: every state controller hears it.
    virtual void OnPlayerProfileClose() = 0;

    // Set by the screen controller when it first looks this controller up.
    void BindToPlayerProfile(PlayerProfileScreenController& screen) { _playerProfileScreenController = &screen; }
    // Null until the screen controller has looked this controller up (before the first opening of the profile).
    [[nodiscard]] PlayerProfileScreenController* PlayerProfileScreen() const { return _playerProfileScreenController; }

protected:
    explicit PlayerProfileStateController(std::string id) : BaseController(std::move(id)) {}

private:
    // Borrowed: the screen controller lives, like this one, for the whole run in the UI manager's registry.
    PlayerProfileScreenController* _playerProfileScreenController = nullptr;
};

} // namespace Ruvadi::Social::Profile

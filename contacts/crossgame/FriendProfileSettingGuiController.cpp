/*
 * Wires one friend's settings screen to a service registry it borrows and keeps the shown name
 * current. Initialize stores the services and the friend's id first, then sets up the nickname and
 * removal controls, which read those members. The first name is drawn from the profile service's
 * cached profile, without a request. After a nickname change UpdateWidgets asks the service again
 * and redraws from the reply.
 */
#include "contacts/crossgame/FriendProfileSettingGuiController.h"

#include "contacts/crossgame/ChangeNicknameModalController.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/ProfileServices.h"
#include "contacts/crossgame/RemoveFriendButton.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

std::string NicknameDisplayWidget::Shown(const std::string& username, const std::string& nickname)
{
    // With the name Mira and the nickname Mi this gives "Mi", quotes included; with an empty
    // nickname it gives Mira without quotes.
    return nickname.empty() ? username : Ruvadi::Core::Format("\"{0}\"", nickname);
}

void NicknameDisplayWidget::UpdateText(const std::string& username, const std::string& nickname)
{
    // The text is held weakly, so an update that comes after the text object is gone does nothing.
    if (auto* text = _nicknameText.Get())
        text->SetText(Shown(username, nickname));
}

void FriendProfileSettingGuiController::Initialize(const ServiceLocator& serviceLocator, std::function<void()> onClose,
                                                   std::function<void()> onCloseComplete,
                                                   std::function<void()> onRemoveFriend, bool nicknameDisabled,
                                                   bool sharedFriendGraphDisabled, std::string friendCvxAccountId)
{
    InitializeFrom(serviceLocator);
    // An empty std::function throws when called, so it is kept out of the listeners.
    if (onClose)
        OnClose().AddListener(std::move(onClose));
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    // The members from here on must be set before InitializeChangeNickname and
    // InitializeRemoveFriend run below, since both read the registry and the friend's id.
    _onRemoveFriend = std::move(onRemoveFriend);
    _friendCvxAccountId = std::move(friendCvxAccountId);
    _serviceLocator = &serviceLocator;
    // May be null. The name is then not drawn, the removal gets an empty name, and UpdateWidgets
    // shows the error toast instead of sending a request.
    _friendProfileService = serviceLocator.TryGet<FriendProfileService>();
    _errorControllerManager = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<ErrorControllerManager>());
    // An error toast closes with the settings.
    OnClose().AddListener(WhileAlive(*this,
                                     [](FriendProfileSettingGuiController& settings)
                                     {
                                         if (auto* errors = settings._errorControllerManager.Get())
                                             errors->ForceClose();
                                     }));
    if (auto* title = m_fields.SettingTitle.Get())
        title->Initialize(serviceLocator);
    if (auto* close = m_fields.CloseText.Get())
        close->Initialize(serviceLocator);
    InitializeChangeNickname(nicknameDisabled);
    // The cache itself may hold no profile; InitializeRemoveFriend takes an empty optional for
    // that case and for a missing service alike.
    InitializeRemoveFriend(_friendProfileService != nullptr ? _friendProfileService->CachedPlayerProfile()
                                                            : std::optional<PlayerProfileDetails>(),
                           sharedFriendGraphDisabled);
}

void FriendProfileSettingGuiController::InitializeChangeNickname(bool nicknameDisabled)
{
    auto* button = m_fields.ChangeNickname.Get();
    if (button != nullptr)
        button->Owner().SetActive(!nicknameDisabled);
    // Two levels of absence: a null pointer means there is no service, an empty optional behind it
    // means no profile is cached. Both are checked before the name is read.
    const auto* cached = _friendProfileService != nullptr ? &_friendProfileService->CachedPlayerProfile() : nullptr;
    if (nicknameDisabled)
    {
        // With nicknames switched off the display names the friend and shows no nickname.
        if (auto* display = m_fields.NicknameDisplay.Get(); display != nullptr && cached != nullptr && *cached)
            display->UpdateText((*cached)->Name(), "");
        // The button is left without its Initialize call here, as its object is inactive.
        return;
    }
    if (button != nullptr && _serviceLocator != nullptr)
    {
        auto* parent = m_fields.ModalParent.Get();
        // The callback goes through WhileAlive, so a nickname change that ends after this screen
        // is gone does not reach UpdateWidgets.
        button->Initialize(
            *_serviceLocator, parent != nullptr ? &parent->GetTransform() : nullptr,
            WhileAlive(*this, [](FriendProfileSettingGuiController& settings) { settings.UpdateWidgets(); }),
            _friendCvxAccountId);
    }
    if (cached != nullptr)
        UpdateNameDisplay(*cached);
}

void FriendProfileSettingGuiController::InitializeRemoveFriend(const std::optional<PlayerProfileDetails>& playerProfile,
                                                               bool sharedFriendGraphDisabled)
{
    auto* button = m_fields.RemoveFriend.Get();
    if (button == nullptr || _serviceLocator == nullptr)
        return;
    auto* parent = m_fields.ModalParent.Get();
    // The removal is given the friend's name and not the nickname, so it needs no new call when
    // the nickname changes.
    button->Initialize(
        *_serviceLocator, playerProfile ? playerProfile->Name() : std::string(),
        parent != nullptr ? &parent->GetTransform() : nullptr,
        WhileAlive(*this, [](FriendProfileSettingGuiController& settings) { settings.OnRemoveFriend(); }),
        _friendCvxAccountId, sharedFriendGraphDisabled);
}

void FriendProfileSettingGuiController::UpdateNameDisplay(const std::optional<PlayerProfileDetails>& playerProfile)
{
    // Without a profile the present text stays as it is and is not blanked.
    if (!playerProfile)
        return;
    if (auto* display = m_fields.NicknameDisplay.Get())
        display->UpdateText(playerProfile->Name(), playerProfile->Nickname());
}

void FriendProfileSettingGuiController::SetOpacity(float alpha)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        group->SetAlpha(alpha);
}

void FriendProfileSettingGuiController::UpdateWidgets()
{
    // Hides the old nickname while the read runs. Only the success handler below sets the opacity
    // back to 1.
    SetOpacity(0);
    if (_friendProfileService == nullptr)
    {
        if (auto* errors = _errorControllerManager.Get())
            errors->Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
        return;
    }
    // Raised before the request and captured by the completion handler, which lowers it after
    // success and failure alike. That handler is not tied to WhileAlive, so the input is released
    // even when the screen has gone before the reply.
    auto block = BlockInput();
    _friendProfileService->GetFriendProfile()
        .OnSucceeded(WhileAlive(*this,
                                [](FriendProfileSettingGuiController& settings, const PlayerProfileDetails& profile)
                                {
                                    settings.UpdateNameDisplay(profile);
                                    settings.SetOpacity(1);
                                }))
        .OnFailed(WhileAlive(*this,
                             [](FriendProfileSettingGuiController& settings, const Promises::ExceptionPtr&)
                             {
                                 if (auto* errors = settings._errorControllerManager.Get())
                                     errors->Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
                             }))
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void FriendProfileSettingGuiController::OnRemoveFriend()
{
    // The callback comes before Close because closing the settings makes the profile reload unless
    // it is closing itself. Told of the removal first, the profile is already closing by then; in
    // the reverse order it would reload a friend just removed.
    if (_onRemoveFriend)
        _onRemoveFriend();
    Close();
}

void NicknameDisplayWidget::SetNicknameText(Ruvadi::Engine::Text* text)
{
    _nicknameText = Ruvadi::Engine::MakeWeakRef(text);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

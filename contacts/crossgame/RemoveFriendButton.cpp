/*
 * Carries the removal of one friend from the button press to the server's answer. Opening creates
 * a confirmation modal whose callbacks lead back here, one to send the request and one to destroy
 * the modal. Two members hold the state: a live modal reference stops a second confirmation, and a
 * held input block stops a second request. Both outcomes lower the block before doing anything
 * else. Initialize has to run first, since opening does nothing without the service locator.
 */
#include "contacts/crossgame/RemoveFriendButton.h"

#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <optional>
#include <utility>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

void RemoveFriendButton::Initialize(const ServiceLocator& serviceLocator, std::string username,
                                    Ruvadi::Engine::Transform* modalParent, std::function<void()> onRemoveFriend,
                                    std::string friendCvxAccountId, bool sharedFriendGraphDisabled)
{
    _serviceLocator = &serviceLocator;
    _username = std::move(username);
    // Keeps the container's owning object; its transform is fetched again when the modal opens. A
    // null parent is accepted and passed on as null.
    _parent = modalParent != nullptr ? &modalParent->Owner() : nullptr;
    _onRemoveFriend = std::move(onRemoveFriend);
    _friendCvxAccountId = std::move(friendCvxAccountId);
    _sharedFriendGraphDisabled = sharedFriendGraphDisabled;
    _corvaneFriendService = serviceLocator.TryGet<CorvaneFriendService>();
    _errorControllerManager = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<ErrorControllerManager>());
    _inputEventService = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<InputEventService>());
    if (auto* text = m_fields.ButtonText.Get())
        text->Initialize(serviceLocator);
}

ConfirmModalController* RemoveFriendButton::OpenConfirmation() const
{
    return _confirmRemoveFriendController.Get();
}

void RemoveFriendButton::OpenRemoveFriendModal()
{
    // Tests for a live modal, so the button works again once the earlier confirmation has been
    // destroyed.
    if (_confirmRemoveFriendController.IsAlive() || _serviceLocator == nullptr)
        return;
    auto* parent = _parent.Get();
    auto* modal = MakeFrom<ConfirmModalController>(GetRuntime(), m_fields.ConfirmTemplate.get(),
                                                   parent != nullptr ? &parent->GetTransform() : nullptr);
    // Nothing has been stored yet, so a later press simply tries again.
    if (modal == nullptr)
        return;
    // Stored before Initialize and Open, so a callback that fires during either one already finds
    // the modal.
    _confirmRemoveFriendController = Ruvadi::Engine::MakeWeakRef(modal);
    modal->Initialize(*_serviceLocator, UNFRIEND_CANCEL, UNFRIEND_BUTTON,
                      WhileAlive(*this, [](RemoveFriendButton& button) { button.ConfirmUnfriend(); }),
                      WhileAlive(*this, [](RemoveFriendButton& button) { button.DestroyController(); }),
                      CrossGameSocialConstants::DefaultColor, UNFRIEND_TITLE, {_username},
                      _sharedFriendGraphDisabled ? std::string_view() : UNFRIEND_DESC, {});
    modal->Open();
}

void RemoveFriendButton::ConfirmUnfriend()
{
    if (_unfriendPromise != nullptr)
        return;
    if (_corvaneFriendService == nullptr)
    {
        // Shows the same toast as a failed request. No block has been raised yet, so lowering it
        // there does nothing.
        HandleRemoveFriendError(nullptr);
        return;
    }
    // Raised before the request is sent: if the answer came at once, a block raised afterwards
    // would have missed its lowering and stayed up.
    _unfriendPromise = InputBlock::Raise(_inputEventService.Get());
    _corvaneFriendService->RemoveFriend(_friendCvxAccountId)
        .OnSucceeded(WhileAlive(*this, [](RemoveFriendButton& button) { button.HandleRemoveFriendSuccess(); }))
        .OnFailed(WhileAlive(*this, [](RemoveFriendButton& button, const Promises::ExceptionPtr& error)
                             { button.HandleRemoveFriendError(error); }))
        .Dispose();
}

void RemoveFriendButton::LowerBlock()
{
    // The member is emptied before Lower runs, so IsRemoving is already false by then and a
    // repeated call, such as the one from OnDestroy after an answer, does nothing.
    if (auto block = std::exchange(_unfriendPromise, nullptr))
        block->Lower();
}

void RemoveFriendButton::HandleRemoveFriendSuccess()
{
    LowerBlock();
    // The settings and the profile close first; then the confirmation closes over them.
    if (_onRemoveFriend)
        _onRemoveFriend();
    // Looked up only after the callback has run, because the callback may already have destroyed
    // the modal.
    if (auto* modal = _confirmRemoveFriendController.Get())
        modal->Close();
}

void RemoveFriendButton::HandleRemoveFriendError(const Promises::ExceptionPtr&)
{
    // Releasing the block also clears the guard in ConfirmUnfriend, which is what lets the
    // confirmation still on screen send again.
    LowerBlock();
    if (auto* errors = _errorControllerManager.Get())
        errors->Show(REMOVE_FRIEND_ERROR_KEY, true);
}

void RemoveFriendButton::DestroyController()
{
    if (auto* modal = _confirmRemoveFriendController.Get())
        GetRuntime().Destroy(modal->Owner());
    // Dropping the reference lets the next press build a new confirmation.
    _confirmRemoveFriendController.Reset();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

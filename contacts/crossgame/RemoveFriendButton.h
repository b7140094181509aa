#pragma once
// The friend settings' removal: the button opens one confirmation (titled with the friend's name; its description
// tells that the friendship ends in every game, and is left out when the shared friend graph is switched off).
// Confirming removes the friend with the input blocked until the server answers: success runs onRemoveFriend (the
// settings and the profile close) and closes the confirmation; a failure leaves it open for a retry with a toast that
// dismisses itself. One request at a time. Main thread only.
//
//     button.Initialize(registry, friendName, modalParent, [&settings] { settings.OnRemoveFriend(); }, accountId,
//                       sharedFriendGraphDisabled);

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GuiController.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "platform/promises/Exceptions.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial
{
class ICorvaneFriendService;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ConfirmModalController;
class ErrorControllerManager;
class LocalizedText;

class RemoveFriendButton final : public Ruvadi::Engine::Component
{
public:
    static constexpr std::string_view UNFRIEND_TITLE = "unfriend_corvane_friend_title";
    static constexpr std::string_view UNFRIEND_DESC = "unfriend_corvane_friend_tip";
    static constexpr std::string_view UNFRIEND_BUTTON = "unfriend_corvane_friend_confirm_button";
    static constexpr std::string_view UNFRIEND_CANCEL = "corvane_profile_no";
    static constexpr std::string_view REMOVE_FRIEND_ERROR_KEY = "remove_friend_error_message";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> ButtonText;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ConfirmTemplate; // a ConfirmModalController
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    // Shows the button's text; takes the registry's CorvaneFriendService, error manager and input-event service.
    // The registry and the container outlive the button.
    void Initialize(const ServiceLocator& serviceLocator, std::string username, Ruvadi::Engine::Transform* modalParent,
                    std::function<void()> onRemoveFriend, std::string friendCvxAccountId,
                    bool sharedFriendGraphDisabled);
    // Bound to the button.
    void OpenRemoveFriendModal();
    // The confirmation's confirm action.
    void ConfirmUnfriend();
    // Destroys the confirmation (its close-complete step).
    void DestroyController();

    [[nodiscard]] ConfirmModalController* OpenConfirmation() const;
    [[nodiscard]] bool IsRemoving() const { return _unfriendPromise != nullptr; }

protected:
    // A request still running when the button goes leaves no input blocked.
    void OnDestroy() override { LowerBlock(); }

private:
    void HandleRemoveFriendSuccess();
    void HandleRemoveFriendError(const Promises::ExceptionPtr& error);
    void LowerBlock();

    Fields m_fields;
    const ServiceLocator* _serviceLocator = nullptr;
    Ruvadi::Engine::WeakRef<ConfirmModalController> _confirmRemoveFriendController;
    ICorvaneFriendService* _corvaneFriendService = nullptr;
    Ruvadi::Engine::WeakRef<ErrorControllerManager> _errorControllerManager;
    Ruvadi::Engine::WeakRef<InputEventService> _inputEventService;
    Ruvadi::Engine::ObjectRef _parent; // the modal container
    std::function<void()> _onRemoveFriend;
    std::string _friendCvxAccountId;
    // The running request's input block; none while no request runs.
    std::shared_ptr<InputBlock> _unfriendPromise;
    std::string _username;
    bool _sharedFriendGraphDisabled = false;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal

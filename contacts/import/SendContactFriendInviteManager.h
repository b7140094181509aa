#pragma once
// The friend request to a contact who plays this game: a confirmation dialog naming the contact, then the request
// to the social service (addressed by the contact's e-mail addresses and phone numbers) with the input blocked
// until it answers, then by result: success closes the dialog and reports the invited contact, a full outbox or
// inbox keeps the dialog open with its toast, a sender or receiver at the friend limit closes it and shows the
// limit. One dialog of each kind at a time. A component of the contact list screen; its pending replies do nothing
// once it has gone, and its blocker is lowered then. Main thread only.

#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/InvitableContact.h"
#include "contacts/import/MessageModalController.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "protocol/social/SocialV2.msg.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class SendContactFriendInviteManager final : public Ruvadi::Engine::Component
{
public:
    using InviteSuccess = std::function<void(const InvitableContact&)>;
    using Response = Platform::Internal::Protos::SendContactListFriendInviteResponse;

    static constexpr int DefaultMaxFriends = 400;
    static constexpr std::string_view SendContactFriendInviteTitleKey = "send_contact_friend_invite_title";
    static constexpr std::string_view SendContactFriendInviteDescKey = "add_corvane_app_friend_tip";
    static constexpr std::string_view SelfTooManyFriendsTitleKey = "self_over_friend_limit_title";
    static constexpr std::string_view ContactTooManyFriendsTitleKey = "contact_over_friend_limit_title";
    static constexpr std::string_view SenderOutboxFullErrorKey = "sender_outbox_full_error_message";
    static constexpr std::string_view ContactInboxFullErrorKey = "contact_inbox_full_error_message";

    // Set on the template.
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ConfirmModalTemplate;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> MessageModalTemplate;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    InviteSuccess onInviteSuccess);

    void OpenSendContactFriendInviteModal(const InvitableContact& contact);
    void ConfirmSendContactFriendInvite(const InvitableContact& contact);
    void HandleSendContactFriendInviteSuccess(const Response& response, const InvitableContact& contact);
    void OpenTooManyFriendsMessage(bool isSelf);
    void DestroyController();
    void DestroySentInviteResponseMessageController();

    // The open dialogs, or null.
    [[nodiscard]] ConfirmModalController* ConfirmModal() const { return m_controller.Get(); }
    [[nodiscard]] MessageModalController* MessageModal() const { return m_sentInviteResponseMessageController.Get(); }

protected:
    void OnDestroy() override;

private:
    void ShowError(std::string_view key) const;
    // Closes the confirmation dialog and runs the action once its close has completed (at once without a dialog).
    void CloseModalThen(std::function<void()> action);

    Fields m_fields;
    ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    InviteSuccess m_onInviteSuccess;
    Ruvadi::Engine::WeakRef<ConfirmModalController> m_controller;
    Ruvadi::Engine::WeakRef<MessageModalController> m_sentInviteResponseMessageController;
    std::shared_ptr<InputBlock> m_block;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

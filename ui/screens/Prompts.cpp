/*
 * Builds prompt data entirely in constructors: each one picks text keys, wraps them as
 * LocaleWrapper values and stores them in the fields inherited from GenericPromptData. Keys of the
 * Errors table are assembled by ErrorsTextKey, while the friend prompts use the constants of their
 * own class. Nothing is opened here, and no key is checked, so a misspelt one passes through
 * unnoticed.
 */
#include "ui/screens/Prompts.h"

#include "core/LogGroup.h"

#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

using Framework::LocaleWrapper;
using Framework::TextReference;
using Framework::TokenTypeEnum;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.prompts", Core::LogLevel::Error);
    return s_log;
}

LocaleWrapper Key(std::string_view key)
{
    return LocaleWrapper{std::string(key), {}};
}

// A warning's title: its key with the error code as its number token.
LocaleWrapper CodedTitle(std::string_view key, std::int32_t code)
{
    // For error_title_code and 2100 this yields the key Errors.error_title_code.Name with one
    // Number token, "2100", so both warnings share a single title text.
    return LocaleWrapper{ErrorsTextKey(key, "Name"), {TextReference(TokenTypeEnum::Number, std::to_string(code))}};
}

} // namespace

std::string ErrorsTextKey(std::string_view key, std::string_view field)
{
    // Pure concatenation: error_location and Description give Errors.error_location.Description.
    // Empty parts are not rejected and would leave their dots in the key.
    std::string full = "Errors.";
    full.append(key).append(".").append(field);
    return full;
}

NeedLocationServicesPrompt::NeedLocationServicesPrompt()
{
    Header = CodedTitle("error_title_code", ERROR_CODE);
    Description = Key(ErrorsTextKey("error_location", "Description"));
    // BadGPSSignalPrompt leaves this field at its base default; only this prompt turns it off.
    ShowClosePromptButton = false;
}

BadGPSSignalPrompt::BadGPSSignalPrompt()
{
    Header = CodedTitle("error_title_code", ERROR_CODE);
    Description = Key(ErrorsTextKey("error_gps_signal", "Description"));
}

MaxFriendsPrompt::MaxFriendsPrompt(PromptTypeMaxFriends promptType)
{
    Header = Key(HEADER_KEY);
    // Host and Inviter return with their own text, while Both and out-of-range values break out to
    // the shared assignment at the end. A new type therefore needs a case that returns, or it is
    // logged and shown as Both.
    switch (promptType)
    {
    case PromptTypeMaxFriends::Host:
        Description = Key(HOST_FULL_DESCRIPTION_KEY);
        return;
    case PromptTypeMaxFriends::Inviter:
        Description = Key(INVITER_FULL_DESCRIPTION_KEY);
        return;
    case PromptTypeMaxFriends::Both:
        break;
    default:
        Log().Error("MaxFriendsPrompt: promptType {0} is out of range; the prompt shows both players' limit",
                    static_cast<std::int32_t>(promptType));
        break;
    }
    Description = Key(BOTH_FULL_DESCRIPTION_KEY);
}

RemoveFriendConfirmationPrompt::RemoveFriendConfirmationPrompt(std::function<void()> onRemoveFriend)
{
    Description = Key(DESCRIPTION_KEY);
    // The callback is moved into the button, so whatever it captures must stay valid for as long
    // as the prompt can be pressed.
    FirstButton = ButtonData{.DisplayNameLiteral = std::string(),
                             .DisplayName = Key(kConfirmKey),
                             .OnClickButton = std::move(onRemoveFriend)};
}

SendFriendRequestPrompt::SendFriendRequestPrompt(const std::string& inviteePlayerCodeName, SendFriendInviteResult res)
{
    // Starting from the unknown-error text means UNSET, ERROR_UNKNOWN and unlisted numbers need no
    // assignment of their own.
    std::string_view description = DESCRIPTION_FAILURE_ERROR_UNKNOWN_KEY;
    switch (res)
    {
    case SendFriendInviteResult::SUCCESS:
        description = DESCRIPTION_SUCCESS_KEY;
        break;
    case SendFriendInviteResult::ERROR_ALREADY_A_FRIEND:
        description = DESCRIPTION_FAILURE_ALREADY_FRIEND_KEY;
        break;
    case SendFriendInviteResult::ERROR_PLAYER_DOES_NOT_EXIST_DELETED:
        description = DESCRIPTION_FAILURE_PLAYER_DELETED_KEY;
        break;
    case SendFriendInviteResult::ERROR_PLAYER_INBOX_FULL:
        description = DESCRIPTION_FAILURE_INBOX_FULL_KEY;
        break;
    case SendFriendInviteResult::ERROR_PLAYER_OUTBOX_FULL:
        description = DESCRIPTION_FAILURE_OUTBOX_FULL_KEY;
        break;
    case SendFriendInviteResult::ERROR_SENDER_HAS_MAX_FRIENDS:
        description = DESCRIPTION_FAILURE_SENDER_MAX_FRIENDS_KEY;
        break;
    case SendFriendInviteResult::ERROR_INVITE_ALREADY_SENT:
        description = DESCRIPTION_FAILURE_INVITE_ALREADY_SENT_KEY;
        break;
    case SendFriendInviteResult::ERROR_CANNOT_SEND_INVITES_TO_YOURSELF:
        description = DESCRIPTION_FAILURE_SENT_YOURSELF_KEY;
        break;
    case SendFriendInviteResult::ERROR_INVITE_ALREADY_RECEIVED:
        description = DESCRIPTION_FAILURE_INVITE_RECEIVED_KEY;
        break;
    case SendFriendInviteResult::ERROR_RECEIVER_HAS_MAX_FRIENDS:
        description = DESCRIPTION_FAILURE_RECEIVER_MAX_FRIENDS_KEY;
        break;
    case SendFriendInviteResult::UNSET:
    case SendFriendInviteResult::ERROR_UNKNOWN:
    default:
        break;
    }
    // Only SUCCESS gets the success title, so UNSET is presented as a failure too.
    Header = Key(res == SendFriendInviteResult::SUCCESS ? HEADER_SUCCESS_KEY : HEADER_FAILURE_KEY);
    // The code name is passed with each description as a String token, whichever result was
    // chosen.
    Description =
        LocaleWrapper{std::string(description), {TextReference(TokenTypeEnum::String, inviteePlayerCodeName)}};
}

} // namespace Ruvadi::UI::Screens

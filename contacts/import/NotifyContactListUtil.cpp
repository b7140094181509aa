/*
 * Sends one request and sorts its outcome into the log: success is silent, an already-sent reply
 * is a warning, any other result or a failed call is an error. The handlers capture nothing, so
 * they depend on no object that might be gone by then.
 */
#include "contacts/import/NotifyContactListUtil.h"

#include "contacts/import/AbiLog.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ICrossGameSocialService.h"

namespace Corvane::Platform::AddressBookImport
{

void NotifyContactListUtil::SilentlyNotifyContactListFriends(
    SocialClientApis::ICrossGameSocialService& crossGameSocialService)
{
    using Response = Platform::Internal::Protos::NotifyContactListFriendsResponse;
    crossGameSocialService.NotifyContactListFriends(0)
        .OnSucceeded(
            [](const Response& response)
            {
                // A succeeded future only means that a reply came; whether the server did the work
                // is in its Result, which is why errors are handled here too.
                if (response.Result == Response::Types::Result::SUCCESS)
                    return;
                const auto name = Ruvadi::Protocol::EnumNameOrNumber(response.Result);
                if (response.Result == Response::Types::Result::ERROR_ALREADY_SENT)
                    AbiLog::Warn("Notify contact list friends received already sent error for current user : {0}",
                                 name);
                else
                    AbiLog::Error("Notify contact list friends result was non-success: {0}", name);
            })
        .OnFailed([](const Promises::ExceptionPtr& e)
                  { AbiLog::Error("Notify contact list friends failed with exception {0}", std::string(e->what())); })
        .Dispose();
}

} // namespace Corvane::Platform::AddressBookImport

/*
 * Sends a name to the account settings service and turns both ways the request can end, a reply or
 * a failure, into one text key, so a caller handles a single success path and only tests the
 * string for empty.
 */
#include "contacts/common/FullNameSave.h"

#include "platform/promises/Promise.h"
#include "social/client/IAccountSettingsService.h"

#include <optional>

namespace Corvane::Platform::AddressBookImport::Internal
{

Promises::Future<std::string> FullNameSave::Send(SocialClientApis::IAccountSettingsService& service,
                                                 const std::string& fullName)
{
    using Reply = Platform::Internal::Protos::SetAccountSettingsOutProto;
    // The future is tied to the promise before the request starts; both handlers hold their own
    // copy of the promise, so they can complete the future after this function has returned.
    Promises::Future<std::string> answer;
    auto promise = Promises::Promise<std::string>::Create(answer);
    service.SetAccountSettings(std::nullopt, std::nullopt, std::nullopt, std::nullopt, fullName)
        .OnSucceeded(
            [promise](const Reply& reply) mutable
            {
                switch (reply.Result)
                {
                case Reply::Types::Result::SUCCESS:
                    promise.CompleteSucceeded(std::string());
                    break;
                case Reply::Types::Result::ERROR_INAPPROPRIATE_NAME:
                    promise.CompleteSucceeded(std::string(InappropriateFullNameErrorKey));
                    break;
                // A result the server may add later also lands here, so the future still
                // completes.
                default:
                    promise.CompleteSucceeded(std::string(SetFullNameGenericErrorKey));
                    break;
                }
            })
        .OnFailed([promise](const Promises::ExceptionPtr&) mutable
                  { promise.CompleteSucceeded(std::string(SetFullNameGenericErrorKey)); })
        .Dispose();
    return answer;
}

} // namespace Corvane::Platform::AddressBookImport::Internal

#include "contacts/import/UserAccountService.h"

#include "contacts/common/ServiceLocator.h"
#include "login/services/IPelvoService.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Platform::Internal::Protos::GetMyAccountResponse;
using ContactType = GetMyAccountResponse::Types::ContactProto::Types::Type;

} // namespace

void UserAccountService::Initialize(ServiceLocator& serviceLocator)
{
    m_pelvoService = serviceLocator.TryGet<PelvoClientApis::IPelvoService>();
}

Promises::Future<std::vector<MaskedPhoneNumberInfo>> UserAccountService::GetMaskedPhoneNumbers()
{
    if (m_pelvoService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<std::vector<MaskedPhoneNumberInfo>>(
            Promises::MakeException<std::runtime_error>("The account service is not registered"));
    Promises::Future<std::vector<MaskedPhoneNumberInfo>> future;
    auto promise = Promises::Promise<std::vector<MaskedPhoneNumberInfo>>::Create(future);
    // The continuations touch only the promise, so a reply after this service has gone is harmless.
    m_pelvoService->GetMyAccount()
        .OnSucceeded(
            [promise](const GetMyAccountResponse& response) mutable
            {
                if (response.Status != GetMyAccountResponse::Types::Status::SUCCESS)
                {
                    promise.CompleteFailed(Promises::MakeException<std::runtime_error>(kFailedMessage));
                    return;
                }
                std::vector<MaskedPhoneNumberInfo> numbers;
                for (const auto& contact : response.Contact)
                    if (contact.Type == ContactType::MASKED_PHONE_NUMBER)
                        numbers.push_back({.Id = contact.ContactId, .MaskedPhoneNumber = contact.Contact});
                promise.CompleteSucceeded(std::move(numbers));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::AddressBookImport::Internal

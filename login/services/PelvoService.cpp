/*
 * Turns each account operation into one request message and sends it through the shared
 * PelvoRpcHandler under its method number. An envelope the proxy refuses, or a failure of the RPC,
 * fails the future, whereas the status inside the operation's own reply arrives in a successful
 * future for the caller to read. The two SMS-related operations take their time-out and retry
 * delay from the caller; the others use kTimeout and kRetryDelay. The class keeps no account data
 * between calls.
 */
#include "login/services/PelvoService.h"

#include "login/services/ServiceLogs.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/wellknown/FieldMask.msg.h"

#include <stdexcept>

namespace Corvane::Platform::PelvoClientApis
{
namespace
{

namespace Protos = Internal::Protos;
using Method = Protos::PelvoClientActionMethod;
using Log = ServiceClients::PelvoClientApiLog;

} // namespace

PelvoService::PelvoService(Mirrin::Rpc::IRpcManager& rpcManager) : _pelvoRpcHandler(rpcManager) {}

IPelvoService::Future<Protos::GetMyAccountResponse> PelvoService::GetMyAccount()
{
    // The log lines here name the operation and leave out its arguments, so phone numbers, codes
    // and names do not reach the log.
    Log::Verbose("Calling GetMyAccount.");
    return _pelvoRpcHandler.SendPelvoAction<Protos::GetMyAccountResponse>(
        Method::GET_MY_ACCOUNT, Protos::GetMyAccountRequest{}, kRetryDelay, kTimeout);
}

// Sends only the values the caller gave and lists them in the field mask. A name alone gives the
// single path "full_name"; a name and a consent give both paths, the name first.
IPelvoService::Future<Protos::SetAccountContactSettingsResponse>
PelvoService::SetAccountContactSettings(const std::string& fullName,
                                        std::optional<ConsentStatus> contactImportDiscoverabilityConsent)
{
    Log::Verbose("Calling SetAccountContactSettings.");
    // An update with nothing in it is refused before any RPC, as a failed future and not a throw,
    // so callers handle it like other failures.
    if (fullName.empty() && !contactImportDiscoverabilityConsent)
    {
        return Promises::PromiseUtil::GetFailedFuture<Protos::SetAccountContactSettingsResponse>(
            Promises::MakeException<std::invalid_argument>("Did not pass in settings to update"));
    }
    Protos::SetAccountContactSettingsRequest request;
    auto& mask = request.UpdateFieldMask.Mutable();
    // An empty name means "not given", so this method cannot be used to clear the name.
    if (!fullName.empty())
    {
        mask.Paths.emplace_back(FullNamePath);
        request.FullName = fullName;
    }
    // The test is on the optional and not on its value: a consent of UNKNOWN passed in still adds
    // the path, which sets it apart from no consent at all.
    if (contactImportDiscoverabilityConsent)
        mask.Paths.emplace_back(ContactImportOptInDiscoverabilityPath);
    // Without a consent the field stays UNKNOWN; the mask tells the server which values count.
    request.ContactImportDiscoverabilityConsent = contactImportDiscoverabilityConsent.value_or(ConsentStatus{});
    // The handler serializes the request during this call, so the local message may go out of
    // scope while the RPC is still running.
    return _pelvoRpcHandler.SendPelvoAction<Protos::SetAccountContactSettingsResponse>(
        Method::SET_ACCOUNT_CONTACT_SETTINGS, request, kRetryDelay, kTimeout);
}

IPelvoService::Future<Protos::SendSmsVerificationCodeResponse>
PelvoService::SendSmsVerificationCodeToNumber(const std::string& phoneNumber, const std::string& countryCode,
                                              std::int32_t timeoutMs, std::int32_t retryDelayMs)
{
    Log::Verbose("Calling SendSmsVerificationCode.");
    Protos::SendSmsVerificationCodeRequest request;
    request.PhoneNumber = phoneNumber;
    request.CountryCode = countryCode;
    // The handler takes the retry delay before the time-out, the reverse of this method's
    // parameters. The wrapper types keep the pair straight: 20000 and 3000 passed in here go on as
    // RpcRetryDelayMs 3000 and RpcTimeoutMs 20000.
    return _pelvoRpcHandler.SendPelvoAction<Protos::SendSmsVerificationCodeResponse>(
        Method::SEND_SMS_VERIFICATION_CODE, request, RpcRetryDelayMs{retryDelayMs}, RpcTimeoutMs{timeoutMs});
}

IPelvoService::Future<Protos::UpdatePhoneNumberResponse>
PelvoService::UpdatePhoneNumber(const std::string& phoneNumber, const std::string& verificationCode,
                                const std::string& countryCode, const std::string& contactId, std::int32_t timeoutMs,
                                std::int32_t retryDelayMs)
{
    Log::Verbose("Calling UpdatePhoneNumber.");
    Protos::UpdatePhoneNumberRequest request;
    request.PhoneNumber = phoneNumber;
    request.VerificationCode = verificationCode;
    request.CountryCode = countryCode;
    // The contact id alone chooses between adding and replacing a number. When it is empty the
    // request's ContactId stays at its default, so a caller that loses the id asks for a new
    // number instead of a change.
    if (contactId.empty())
    {
        Log::Verbose("Without a contact id supplied, this call will add a new phone number.");
    }
    else
    {
        Log::Verbose("With a contact id supplied, this call will update the phone number associated with that id.");
        request.ContactId = contactId;
    }
    return _pelvoRpcHandler.SendPelvoAction<Protos::UpdatePhoneNumberResponse>(
        Method::UPDATE_PHONE_NUMBER, request, RpcRetryDelayMs{retryDelayMs}, RpcTimeoutMs{timeoutMs});
}

// The country code goes out as given, with no check here for an empty or unknown one.
IPelvoService::Future<Protos::GetClientSettingsResponse>
PelvoService::GetPelvoClientSettings(const std::string& countryCode)
{
    Log::Verbose("Calling GetClientSettings.");
    Protos::GetClientSettingsRequest request;
    request.CountryCode = countryCode;
    return _pelvoRpcHandler.SendPelvoAction<Protos::GetClientSettingsResponse>(Method::GET_CLIENT_SETTINGS, request,
                                                                               kRetryDelay, kTimeout);
}

IPelvoService::Future<Protos::CreateSharedLoginTokenResponse>
PelvoService::CreateSharedLoginToken(const std::string& deviceId)
{
    Log::Verbose("Calling CreateSharedLoginToken.");
    Protos::CreateSharedLoginTokenRequest request;
    request.DeviceId = deviceId;
    // The handler's envelope check covers only the proxy, so a caller has to read the reply's
    // Status before it uses the token.
    return _pelvoRpcHandler.SendPelvoAction<Protos::CreateSharedLoginTokenResponse>(Method::CREATE_SHARED_LOGIN_TOKEN,
                                                                                    request, kRetryDelay, kTimeout);
}

} // namespace Corvane::Platform::PelvoClientApis

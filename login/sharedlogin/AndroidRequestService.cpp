#include "login/sharedlogin/AndroidRequestService.h"

#include "login/sharedlogin/IAndroidSharedLoginNative.h"
#include "login/sharedlogin/NativeRequestRecords.h"
#include "login/sharedlogin/SharedLoginRequestTypes.h"
#include "platform/native/NativeProxy.h"
#include "platform/promises/Promise.h"

#include <optional>
#include <utility>

namespace Corvane::Platform::SharedLogin
{
namespace
{

// The text member of the answer; an answer without contents reads as the empty text.
template <typename TResponse, typename Member>
Promises::Future<std::string> TextOf(Promises::Future<std::optional<TResponse>> answer, Member member)
{
    Promises::Future<std::string> future;
    auto promise = Promises::Promise<std::string>::Create(future);
    answer
        .OnSucceeded([promise, member](const std::optional<TResponse>& response) mutable
                     { promise.CompleteSucceeded(response ? (*response).*member : std::string()); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace

void AndroidRequestService::Update()
{
    m_native.Update();
}

void AndroidRequestService::SetLoginToken(const std::string& token)
{
    m_native.Proxy().SendOneWayNativeRequest(SharedLoginRequestTypes::SetLoginToken, SetLoginTokenRequest{token});
}

void AndroidRequestService::DeleteLoginToken()
{
    m_native.Proxy().SendOneWayNativeRequest(SharedLoginRequestTypes::DeleteLoginToken);
}

Promises::Future<std::string> AndroidRequestService::GetLoginToken(const std::string& providerId)
{
    return TextOf(m_native.Proxy().SendTwoWayNativeRequest<GetLoginTokenRequest, GetLoginTokenResponse>(
                      SharedLoginRequestTypes::GetLoginToken, GetLoginTokenRequest{providerId}),
                  &GetLoginTokenResponse::LoginToken);
}

void AndroidRequestService::SaveExternalLoginTokenCopy(const std::string& token)
{
    m_native.Proxy().SendOneWayNativeRequest(SharedLoginRequestTypes::SaveExternalLoginTokenCopy,
                                             SaveExternalLoginTokenCopyRequest{token});
}

void AndroidRequestService::DeleteExternalLoginTokenCopy()
{
    m_native.Proxy().SendOneWayNativeRequest(SharedLoginRequestTypes::DeleteExternalLoginTokenCopy);
}

Promises::Future<std::string> AndroidRequestService::GetExternalLoginTokenCopy()
{
    return TextOf(
        m_native.Proxy().SendTwoWayNativeRequest<GetExternalLoginTokenCopyRequest, GetExternalLoginTokenCopyResponse>(
            SharedLoginRequestTypes::GetExternalLoginTokenCopy, GetExternalLoginTokenCopyRequest{}),
        &GetExternalLoginTokenCopyResponse::ExternalLoginToken);
}

Promises::Future<std::string> AndroidRequestService::GetDeviceId()
{
    return TextOf(m_native.Proxy().SendTwoWayNativeRequest<GetDeviceIdRequest, GetDeviceIdResponse>(
                      SharedLoginRequestTypes::GetDeviceId, GetDeviceIdRequest{}),
                  &GetDeviceIdResponse::DeviceId);
}

} // namespace Corvane::Platform::SharedLogin

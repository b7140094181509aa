#include "login/sharedlogin/LoginTokenProvider.h"

#include "login/sharedlogin/INativeRequestService.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "platform/promises/Promise.h"

#include <utility>

namespace Corvane::Platform::SharedLogin
{
namespace
{

LoginTokenProvider::TokenFuture Parsed(Promises::Future<std::string> text)
{
    LoginTokenProvider::TokenFuture future;
    auto promise = Promises::Promise<std::optional<SharedLoginToken>>::Create(future);
    text.OnSucceeded([promise](const std::string& json) mutable
                     { promise.CompleteSucceeded(LoginTokenProvider::TryParseLoginToken(json)); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace

void LoginTokenProvider::SetSharedLoginToken(const SharedLoginToken& sharedLoginToken)
{
    m_nativeRequestService->SetLoginToken(NativeUtil::JsonPayload::Write(sharedLoginToken));
}

void LoginTokenProvider::DeleteSharedLoginToken()
{
    m_nativeRequestService->DeleteLoginToken();
}

LoginTokenProvider::TokenFuture LoginTokenProvider::GetSharedLoginToken(const std::string& providerId)
{
    return Parsed(m_nativeRequestService->GetLoginToken(providerId));
}

void LoginTokenProvider::SaveExternalLoginToken(const SharedLoginToken& sharedLoginToken)
{
    m_nativeRequestService->SaveExternalLoginTokenCopy(NativeUtil::JsonPayload::Write(sharedLoginToken));
}

LoginTokenProvider::TokenFuture LoginTokenProvider::GetExternalLoginTokenCopy()
{
    return Parsed(m_nativeRequestService->GetExternalLoginTokenCopy());
}

void LoginTokenProvider::DeleteExternalLoginTokenCopy()
{
    m_nativeRequestService->DeleteExternalLoginTokenCopy();
}

std::optional<SharedLoginToken> LoginTokenProvider::TryParseLoginToken(std::string_view jsonToken)
{
    if (jsonToken.empty())
        return std::nullopt;
    auto token = NativeUtil::JsonPayload::Read<SharedLoginToken>(jsonToken);
    if (!token)
    {
        // The text holds a bearer token and an e-mail address: its length only.
        SharedLoginLog::Warn("Failed to parse shared login token ({0} characters) with exception {1}", jsonToken.size(),
                             token.Error().Message);
        return std::nullopt;
    }
    return std::move(*token);
}

} // namespace Corvane::Platform::SharedLogin

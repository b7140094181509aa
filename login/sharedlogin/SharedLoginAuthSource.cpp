#include "login/sharedlogin/SharedLoginAuthSource.h"

#include "login/auth/CoreUtil.h"
#include "login/sharedlogin/SharedLoginConstants.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "protocol/login/CorvaneSharedLoginToken.msg.h"

#include <utility>

namespace Corvane::Platform::SharedLogin
{

void SharedLoginAuthSource::SetCredentials(std::optional<SharedLoginToken> sharedLoginToken, std::string deviceId)
{
    m_sharedLoginToken = std::move(sharedLoginToken);
    m_deviceId = std::move(deviceId);
}

std::string SharedLoginAuthSource::AuthenticationProviderId() const
{
    return std::string(SharedLoginConstants::AuthProviderId);
}

std::string SharedLoginAuthSource::AccountName() const
{
    return m_sharedLoginToken ? m_sharedLoginToken->AccountName : std::string();
}

std::optional<std::vector<std::uint8_t>> SharedLoginAuthSource::Credential(const SharedLoginToken& token,
                                                                           const std::string& deviceId)
{
    auto bytes = Auth::CoreUtil::Base64Decode(token.RawLoginTokenBase64);
    if (!bytes)
        return std::nullopt;
    Auth::Token::CorvaneSharedLoginProto credential;
    credential.Token.assign(bytes->begin(), bytes->end());
    credential.DeviceId = deviceId;
    const std::string serialized = credential.ToByteArray();
    return std::vector<std::uint8_t>(serialized.begin(), serialized.end());
}

void SharedLoginAuthSource::GetCredentials(Mirrin::CredentialCallback credentialsCallback)
{
    SharedLoginLog::Verbose("Requesting credentials from shared login auth source.");
    if (!m_sharedLoginToken)
    {
        SharedLoginLog::Verbose("Shared login token was null in auth source when requesting.");
        credentialsCallback(std::nullopt);
        return;
    }
    auto credential = Credential(*m_sharedLoginToken, m_deviceId);
    if (!credential)
        // The reason only: the text is the token's.
        SharedLoginLog::Error("The shared login token's bytes are not Base64; the session gets no credential.");
    m_queue.DispatchOnMain(
        [callback = std::move(credentialsCallback), credential = std::move(credential)] { callback(credential); }, {});
}

} // namespace Corvane::Platform::SharedLogin

#include "login/device/FakePhoneAuthApi.h"

#include "engine/FakeManagedProxyManager.h"
#include "login/device/PhoneAuthManager.h"
#include "platform/native/JsonPayload.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::PhoneAuth
{
namespace
{

namespace JsonPayload = NativeUtil::JsonPayload;
constexpr const char* kCheck = "checkHasPhoneAuth";
constexpr const char* kStart = "startPhoneAuth";

} // namespace

void FakePhoneAuthApi::Install(const std::shared_ptr<FakePhoneAuthApi>& api, Ruvadi::Engine::AndroidBridge& bridge,
                               Ruvadi::Engine::FakeManagedProxyManager& dispatcher)
{
    FakeJavaObject::Install(bridge, PhoneAuthManager::AndroidClassName, api);
    for (const char* name : {kCheck, kStart})
        dispatcher.SetResponder(PhoneAuthManager::ProxyId, name,
                                [api](const Ruvadi::Engine::BridgeMessage& request) { return api->Answer(request); });
}

void FakePhoneAuthApi::SetHasPhoneAuth(bool hasPhoneAuth)
{
    std::lock_guard lock(m_mutex);
    m_hasPhoneAuth = hasPhoneAuth;
}

void FakePhoneAuthApi::SetStatusText(std::optional<std::string> statusText)
{
    std::lock_guard lock(m_mutex);
    m_statusText = std::move(statusText);
}

void FakePhoneAuthApi::SetNoAnswer(const std::string& requestName, bool noAnswer)
{
    std::lock_guard lock(m_mutex);
    if (noAnswer)
        m_unanswered.insert(requestName);
    else
        m_unanswered.erase(requestName);
}

void FakePhoneAuthApi::SetStartThrows(bool startThrows)
{
    std::lock_guard lock(m_mutex);
    m_startThrows = startThrows;
}

std::vector<std::string> FakePhoneAuthApi::PromptTitles() const
{
    std::lock_guard lock(m_mutex);
    return m_promptTitles;
}

bool FakePhoneAuthApi::Call(std::string_view method, const Ruvadi::Engine::AndroidArgs& args)
{
    bool startThrows = false;
    {
        std::lock_guard lock(m_mutex);
        startThrows = m_startThrows;
    }
    if (method == "start" && startThrows)
        throw std::runtime_error("PhoneAuthApi.start: the device-lock service is not available");
    return FakeJavaObject::Call(method, args);
}

bool FakePhoneAuthApi::OnCall(std::string_view, const Ruvadi::Engine::AndroidArgs&)
{
    return false;
}

std::optional<std::string> FakePhoneAuthApi::Answer(const Ruvadi::Engine::BridgeMessage& request)
{
    std::lock_guard lock(m_mutex);
    if (m_unanswered.contains(request.RequestName))
        return std::nullopt;
    if (request.RequestName == kCheck)
        return JsonPayload::Write(PhoneAuthManager::CheckHasPhoneAuthResponse{m_hasPhoneAuth});
    const auto prompt = JsonPayload::Read<PhoneAuthManager::PhoneAuthRequest>(request.ContentsJson);
    if (prompt && prompt->has_value())
        m_promptTitles.push_back((*prompt)->PromptTitle);
    if (!m_statusText)
        return std::string("{}");
    return JsonPayload::Write(PhoneAuthManager::PhoneAuthResponse{*m_statusText});
}

} // namespace Corvane::Platform::PhoneAuth

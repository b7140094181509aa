#include "login/sharedlogin/FakeSharedLoginManagedApi.h"

#include "login/sharedlogin/NativeRequestRecords.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "login/sharedlogin/SharedLoginRequestTypes.h"
#include "login/sharedlogin/SharedLoginToken.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

namespace Corvane::Platform::SharedLogin
{

using Ruvadi::Engine::AndroidArgs;
using Ruvadi::Engine::ArgAt;
namespace JsonPayload = NativeUtil::JsonPayload;

FakeSharedLoginManagedApi::FakeSharedLoginManagedApi(std::optional<std::filesystem::path> file)
    : m_file(std::move(file))
{
    Load();
}

void FakeSharedLoginManagedApi::Install(const std::shared_ptr<FakeSharedLoginManagedApi>& api,
                                        Ruvadi::Engine::AndroidBridge& bridge)
{
    FakeJavaObject::Install(bridge, ClassName, api);
}

void FakeSharedLoginManagedApi::Publish(const std::string& providerId, std::string tokenJson)
{
    std::lock_guard lock(m_mutex);
    m_published[providerId] = std::move(tokenJson);
    Save();
}

void FakeSharedLoginManagedApi::Script(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(fault);
}

std::optional<std::string> FakeSharedLoginManagedApi::OwnToken() const
{
    std::lock_guard lock(m_mutex);
    return m_ownToken;
}

std::optional<std::string> FakeSharedLoginManagedApi::PublishedToken(const std::string& providerId) const
{
    std::lock_guard lock(m_mutex);
    if (const auto found = m_published.find(providerId); found != m_published.end())
        return found->second;
    return std::nullopt;
}

std::optional<std::string> FakeSharedLoginManagedApi::ExternalCopy() const
{
    std::lock_guard lock(m_mutex);
    return m_externalCopy;
}

std::string FakeSharedLoginManagedApi::DeviceId() const
{
    std::lock_guard lock(m_mutex);
    return m_deviceId;
}

bool FakeSharedLoginManagedApi::OnCall(std::string_view method, const AndroidArgs& args)
{
    if (method != "receiveMessage")
        return false;
    const auto* mode = ArgAt<std::string>(args, 0);
    const auto* name = ArgAt<std::string>(args, 1);
    const auto* id = ArgAt<std::int32_t>(args, 2);
    const auto* json = ArgAt<std::string>(args, 3);
    if (!mode || !name || !id || !json)
        return false;
    std::optional<Fault> fault;
    std::optional<std::string> contents;
    {
        std::lock_guard lock(m_mutex);
        contents = Handle(*name, *json);
        if (*mode != "TwoWayRequest" || !contents)
            return true;
        if (!m_faults.empty())
        {
            fault = m_faults.front();
            m_faults.pop_front();
        }
    }
    Answer answer{*name, *id, *contents};
    if (fault == Fault::NoAnswer)
        return true;
    if (fault == Fault::GarbledRecord)
        answer.Json = JsonPayload::Write(GetLoginTokenResponse{R"({"AccountName":"fixture@)"});
    if (fault == Fault::NotBase64)
    {
        SharedLoginToken token;
        token.RawLoginTokenBase64 = "%%not-base64%%";
        token.AuthProviderId = "google";
        token.CreatedByAppKey = "fixture-other-app";
        token.ExpirationTimeMs = INT64_MAX;
        token.CreationTimeMs = 1;
        answer.Json = JsonPayload::Write(GetLoginTokenResponse{JsonPayload::Write(token)});
    }
    if (fault == Fault::OutOfOrder)
    {
        std::lock_guard lock(m_mutex);
        m_heldBack = std::move(answer);
        return true;
    }
    Send(answer);
    std::optional<Answer> held;
    {
        std::lock_guard lock(m_mutex);
        held.swap(m_heldBack);
    }
    if (held)
        Send(*held);
    return true;
}

void FakeSharedLoginManagedApi::Send(const Answer& answer)
{
    InvokeReceiverOnOwnThread("ReceiveNativeMessage",
                              {std::string("Response"), answer.RequestName, answer.RequestId, answer.Json});
}

std::optional<std::string> FakeSharedLoginManagedApi::Handle(const std::string& name, const std::string& json)
{
    namespace Types = SharedLoginRequestTypes;
    if (name == Types::SetLoginToken)
    {
        if (auto request = JsonPayload::Read<SetLoginTokenRequest>(json); request && *request)
            m_ownToken = (*request)->LoginToken;
        Save();
        return std::string();
    }
    if (name == Types::DeleteLoginToken)
    {
        m_ownToken.reset();
        Save();
        return std::string();
    }
    if (name == Types::SaveExternalLoginTokenCopy)
    {
        if (auto request = JsonPayload::Read<SaveExternalLoginTokenCopyRequest>(json); request && *request)
            m_externalCopy = (*request)->ExternalLoginToken;
        Save();
        return std::string();
    }
    if (name == Types::DeleteExternalLoginTokenCopy)
    {
        m_externalCopy.reset();
        Save();
        return std::string();
    }
    if (name == Types::GetLoginToken)
    {
        auto request = JsonPayload::Read<GetLoginTokenRequest>(json);
        std::string token;
        if (request && *request)
            if (const auto found = m_published.find((*request)->ProviderId); found != m_published.end())
                token = found->second;
        return JsonPayload::Write(GetLoginTokenResponse{token});
    }
    if (name == Types::GetExternalLoginTokenCopy)
        return JsonPayload::Write(GetExternalLoginTokenCopyResponse{m_externalCopy.value_or(std::string())});
    if (name == Types::GetDeviceId)
        return JsonPayload::Write(GetDeviceIdResponse{m_deviceId});
    return std::nullopt;
}

void FakeSharedLoginManagedApi::Load()
{
    if (!m_file || !std::filesystem::exists(*m_file))
        return;
    std::ifstream in(*m_file);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        SharedLoginLog::Warn("The shared login store file does not read; it starts empty");
        return;
    }
    if (const auto own = json.find("own"); own != json.end() && own->is_string())
        m_ownToken = own->get<std::string>();
    if (const auto copy = json.find("copy"); copy != json.end() && copy->is_string())
        m_externalCopy = copy->get<std::string>();
    if (const auto device = json.find("deviceId"); device != json.end() && device->is_string())
        m_deviceId = device->get<std::string>();
    if (const auto published = json.find("published"); published != json.end() && published->is_object())
        for (const auto& [provider, token] : published->items())
            if (token.is_string())
                m_published[provider] = token.get<std::string>();
}

void FakeSharedLoginManagedApi::Save() const
{
    if (!m_file)
        return;
    nlohmann::json json = nlohmann::json::object();
    if (m_ownToken)
        json["own"] = *m_ownToken;
    if (m_externalCopy)
        json["copy"] = *m_externalCopy;
    json["deviceId"] = m_deviceId;
    json["published"] = m_published;
    // Written beside and moved over, so a crash leaves the old file or the new one.
    const auto temporary = std::filesystem::path(m_file->string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump();
    }
    std::error_code error;
    std::filesystem::rename(temporary, *m_file, error);
    if (error)
        SharedLoginLog::Warn("The shared login store file could not be written: {0}", error.message());
}

} // namespace Corvane::Platform::SharedLogin

#include "login/sharedlogin/FakeSharedLoginManagedApi.h"

#include "engine/FileStore.h"
#include "engine/SystemClock.h"
#include "login/sharedlogin/NativeRequestRecords.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "login/sharedlogin/SharedLoginRequestTypes.h"
#include "login/sharedlogin/SharedLoginToken.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <system_error>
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
    if (!m_file)
        return;
    using Ruvadi::Engine::FileStatus;
    using Ruvadi::Engine::FileStore;
    RemoveOldTemporary();
    const auto read = FileStore::Read(*m_file, kMaxFileBytes);
    if (read.Result.Status == FileStatus::Missing)
        return;
    // A file that cannot be read may still hold tokens: it is left as it is and nothing is written over it.
    if (read.Result.Status == FileStatus::NotRegular || read.Result.Status == FileStatus::Unreadable)
    {
        m_memoryOnly = true;
        SharedLoginLog::Warn("The shared login store cannot be read ({0}); it is left alone and the tokens are kept "
                             "in memory only this run",
                             read.Result.Message);
        return;
    }
    // An earlier version wrote the tokens readable by all; the next save, which would make them owner-only, may
    // be far off.
    if (read.Result.Ok())
        if (const auto restricted = FileStore::RestrictToOwner(*m_file); !restricted.Ok())
            SharedLoginLog::Warn("The shared login store could not be made owner-only: {0}", restricted.Message);
    std::string fault = read.Result.Message;
    nlohmann::json json;
    if (fault.empty())
    {
        json = nlohmann::json::parse(read.Bytes, nullptr, false);
        if (json.is_discarded() || !json.is_object())
            fault = "it is not a JSON object";
    }
    if (!fault.empty())
    {
        // Set aside before any save could replace it, stamped with the real time so that copies keep apart.
        const auto moved = FileStore::MoveAside(*m_file, Ruvadi::Engine::SystemClock().UnixMillis());
        if (!moved.Result.Ok())
        {
            m_memoryOnly = true;
            SharedLoginLog::Warn("The shared login store is damaged ({0}) and {1}; it starts empty in memory only",
                                 fault, moved.Result.Message);
            return;
        }
        m_movedAsideTo = moved.To;
        SharedLoginLog::Warn("The shared login store is damaged ({0}); it starts empty, the file as it was is now {1}",
                             fault, moved.To.filename().string());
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

// Earlier versions wrote through "<file>.tmp", readable by all; a kill left one holding the tokens. Only a plain
// file there is ours: a link is no leftover of that write and stays.
void FakeSharedLoginManagedApi::RemoveOldTemporary() const
{
    const std::filesystem::path old = m_file->string() + ".tmp";
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(old, error)) &&
        !std::filesystem::remove(old, error))
        SharedLoginLog::Warn("The shared login store's old temporary file could not be removed: {0}", error.message());
}

void FakeSharedLoginManagedApi::Save() const
{
    if (!m_file || m_memoryOnly)
        return;
    nlohmann::json json = nlohmann::json::object();
    if (m_ownToken)
        json["own"] = *m_ownToken;
    if (m_externalCopy)
        json["copy"] = *m_externalCopy;
    json["deviceId"] = m_deviceId;
    json["published"] = m_published;
    // Tokens come from the wire: bytes that are not UTF-8 are saved replaced rather than failing the save.
    const std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const auto written = Ruvadi::Engine::FileStore::Write(*m_file, text); !written.Ok())
        SharedLoginLog::Warn("The shared login store file could not be written: {0}", written.Message);
}

} // namespace Corvane::Platform::SharedLogin

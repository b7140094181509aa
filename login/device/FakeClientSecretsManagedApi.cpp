#include "login/device/FakeClientSecretsManagedApi.h"

#include "engine/FakeManagedProxyManager.h"
#include "engine/ISecureStore.h"
#include "login/device/ClientSecretsManager.h"
#include "platform/native/JsonPayload.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::ClientSecrets
{
namespace
{

using Csm = ClientSecretsManager;
namespace JsonPayload = NativeUtil::JsonPayload;

constexpr const char* kRequestNames[] = {"getSecret", "tryGetSecret", "setSecret", "deleteSecret"};

// The request's key and value; none when the contents do not fit the record.
template <typename TRequest> std::optional<TRequest> ReadRequest(const std::string& contents)
{
    auto request = JsonPayload::Read<TRequest>(contents);
    if (!request || !request->has_value())
    {
        return std::nullopt;
    }
    return std::move(**request);
}

} // namespace

FakeClientSecretsManagedApi::FakeClientSecretsManagedApi(std::shared_ptr<Ruvadi::Engine::ISecureStore> store)
    : m_store(std::move(store))
{
}

void FakeClientSecretsManagedApi::Install(const std::shared_ptr<FakeClientSecretsManagedApi>& api,
                                          Ruvadi::Engine::AndroidBridge& bridge,
                                          Ruvadi::Engine::FakeManagedProxyManager& dispatcher)
{
    FakeJavaObject::Install(bridge, ClientSecretsManager::AndroidClassName, api);
    for (const char* name : kRequestNames)
    {
        dispatcher.SetResponder(ClientSecretsManager::ProxyId, name,
                                [api](const Ruvadi::Engine::BridgeMessage& request) { return api->Answer(request); });
    }
}

void FakeClientSecretsManagedApi::SetFault(const std::string& requestName, Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.insert_or_assign(requestName, fault);
}

void FakeClientSecretsManagedApi::SetStartThrows(bool startThrows)
{
    std::lock_guard lock(m_mutex);
    m_startThrows = startThrows;
}

bool FakeClientSecretsManagedApi::Call(std::string_view method, const Ruvadi::Engine::AndroidArgs& args)
{
    bool startThrows = false;
    {
        std::lock_guard lock(m_mutex);
        startThrows = m_startThrows;
    }
    if (method == "start" && startThrows)
    {
        throw std::runtime_error("ManagedApi.start: the secrets service is not available");
    }
    return FakeJavaObject::Call(method, args);
}

bool FakeClientSecretsManagedApi::OnCall(std::string_view, const Ruvadi::Engine::AndroidArgs&)
{
    return false;
}

FakeClientSecretsManagedApi::Fault FakeClientSecretsManagedApi::FaultOf(const std::string& requestName) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_faults.find(requestName);
    return found == m_faults.end() ? Fault::None : found->second;
}

std::optional<std::string> FakeClientSecretsManagedApi::Answer(const Ruvadi::Engine::BridgeMessage& request)
{
    const Fault fault = FaultOf(request.RequestName);
    if (fault == Fault::NoAnswer)
    {
        return std::nullopt;
    }
    if (fault == Fault::NoSucceededMember)
    {
        return std::string("{}");
    }
    const bool failed = fault == Fault::Unsuccessful;
    std::lock_guard lock(m_mutex);
    if (request.RequestName == "getSecret" || request.RequestName == "tryGetSecret")
    {
        const auto read = ReadRequest<Csm::GetSecretRequest>(request.ContentsJson);
        const auto value = read && !failed ? m_store->GetString(read->Key) : std::nullopt;
        return JsonPayload::Write(Csm::GetSecretResponse{value.value_or(""), value.has_value()});
    }
    if (request.RequestName == "setSecret")
    {
        const auto read = ReadRequest<Csm::SetSecretRequest>(request.ContentsJson);
        const bool stored = read && !failed && m_store->SetString(read->Key, read->Value);
        return JsonPayload::Write(Csm::CommonSuccessResponse{stored});
    }
    // deleteSecret
    const auto read = ReadRequest<Csm::DeleteSecretRequest>(request.ContentsJson);
    if (!read || failed)
    {
        return JsonPayload::Write(Csm::DeleteSecretResponse{false, false});
    }
    const bool existed = m_store->GetString(read->Key).has_value();
    const bool deleted = !existed || m_store->DeleteKey(read->Key);
    return JsonPayload::Write(Csm::DeleteSecretResponse{deleted, existed && deleted});
}

} // namespace Corvane::Platform::ClientSecrets

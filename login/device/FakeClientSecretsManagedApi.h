#pragma once
// The stand-in of the secure store's Android service ("com.corvanelabs.platform.clientsecretsmanager.ManagedApi"):
// it accepts "start" and answers the store's bridge requests under "cvx-client-secrets-manager" through the fake
// bridge dispatcher, keeping the values in the engine's secure store (the one LocalSettings keeps its tokens in;
// owner-only, not encrypted). Faults by script: an unsuccessful answer, an answer without "Succeeded", no answer,
// a "start" that throws. Answers may be made on any thread: the store and the script are locked.

#include "engine/FakeJavaObject.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class FakeManagedProxyManager;
class ISecureStore;
struct BridgeMessage;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::ClientSecrets
{

class FakeClientSecretsManagedApi final : public Ruvadi::Engine::FakeJavaObject
{
public:
    enum class Fault
    {
        None,
        Unsuccessful,      // "Succeeded" false
        NoSucceededMember, // an answer that lacks "Succeeded"
        NoAnswer,          // nothing comes back: the bridge's request time-out ends the request
    };

    explicit FakeClientSecretsManagedApi(std::shared_ptr<Ruvadi::Engine::ISecureStore> store);

    // Registers the class on the bridge and the four request responders on the dispatcher fake.
    static void Install(const std::shared_ptr<FakeClientSecretsManagedApi>& api, Ruvadi::Engine::AndroidBridge& bridge,
                        Ruvadi::Engine::FakeManagedProxyManager& dispatcher);

    // The fault of one request name ("getSecret", "tryGetSecret", "setSecret", "deleteSecret"), until changed.
    void SetFault(const std::string& requestName, Fault fault);
    void SetStartThrows(bool startThrows);

    bool Call(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override;

protected:
    bool OnCall(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override;

private:
    [[nodiscard]] std::optional<std::string> Answer(const Ruvadi::Engine::BridgeMessage& request);
    [[nodiscard]] Fault FaultOf(const std::string& requestName) const;

    mutable std::mutex m_mutex;
    std::shared_ptr<Ruvadi::Engine::ISecureStore> m_store;
    std::map<std::string, Fault, std::less<>> m_faults;
    bool m_startThrows = false;
};

} // namespace Corvane::Platform::ClientSecrets

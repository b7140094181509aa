#pragma once
// Fake of the platform's Android dispatcher "com.corvanelabs.platform.nativeutil.ManagedProxyManager": records
// every "receiveMessage" call and answers two-way requests through scripted responders, from its own thread, by
// calling "ReceiveNativeMessage" on the receiver given to "start". Tests also push requests of the Android side.

#include "engine/FakeJavaObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{

// One message of the bridge: proxy id, mode name, request name, request id, JSON contents.
struct BridgeMessage
{
    std::string ProxyId;
    std::string MessageMode;
    std::string RequestName;
    std::int32_t RequestId = 0;
    std::string ContentsJson;
    bool operator==(const BridgeMessage&) const = default;
};

class FakeManagedProxyManager final : public FakeJavaObject
{
public:
    static constexpr const char* ClassName = "com.corvanelabs.platform.nativeutil.ManagedProxyManager";
    // The contents of the answer, or none to leave the request unanswered.
    using Responder = std::function<std::optional<std::string>(const BridgeMessage& request)>;

    void SetResponder(std::string proxyId, std::string requestName, Responder responder);
    // A message of the Android side, delivered from the fake's own thread.
    void SendFromAndroid(BridgeMessage message);
    [[nodiscard]] std::vector<BridgeMessage> Received() const;

protected:
    bool OnCall(std::string_view method, const AndroidArgs& args) override;

private:
    mutable std::mutex m_mutex;
    std::vector<BridgeMessage> m_received;
    std::map<std::pair<std::string, std::string>, Responder> m_responders;
};

} // namespace Ruvadi::Engine

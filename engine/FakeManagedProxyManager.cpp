/*
 * Takes five-part messages through "receiveMessage", records them and, for two-way requests, sends
 * back what the responder for that proxy id and request name returns. Answers and pushed requests
 * share SendFromAndroid, so both follow the delivery mode of the base.
 */
#include "engine/FakeManagedProxyManager.h"

namespace Ruvadi::Engine
{

void FakeManagedProxyManager::SetResponder(std::string proxyId, std::string requestName, Responder responder)
{
    std::lock_guard lock(m_mutex);
    m_responders[{std::move(proxyId), std::move(requestName)}] = std::move(responder);
}

void FakeManagedProxyManager::SendFromAndroid(BridgeMessage message)
{
    InvokeReceiverOnOwnThread("ReceiveNativeMessage", {message.ProxyId, message.MessageMode, message.RequestName,
                                                       message.RequestId, message.ContentsJson});
}

std::vector<BridgeMessage> FakeManagedProxyManager::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool FakeManagedProxyManager::OnCall(std::string_view method, const AndroidArgs& args)
{
    if (method != "receiveMessage")
        return false;
    const auto* proxyId = ArgAt<std::string>(args, 0);
    const auto* mode = ArgAt<std::string>(args, 1);
    const auto* name = ArgAt<std::string>(args, 2);
    const auto* id = ArgAt<std::int32_t>(args, 3);
    const auto* json = ArgAt<std::string>(args, 4);
    // A malformed call returns false before anything is added to Received, though the base has
    // already recorded it in Calls.
    if (!proxyId || !mode || !name || !id || !json || args.size() != 5)
        return false;
    BridgeMessage message{*proxyId, *mode, *name, *id, *json};
    Responder responder;
    {
        std::lock_guard lock(m_mutex);
        m_received.push_back(message);
        // The responder is copied out and run after the lock is released, so it may itself call
        // SetResponder or Received without deadlock.
        if (const auto found = m_responders.find({message.ProxyId, message.RequestName}); found != m_responders.end())
            responder = found->second;
    }
    // The answer repeats the request's proxy id, name and id with mode "Response". Other modes are
    // only recorded, and a responder returning none sends nothing; the call still returns true.
    if (responder && message.MessageMode == "TwoWayRequest")
        if (auto answer = responder(message))
            SendFromAndroid({message.ProxyId, "Response", message.RequestName, message.RequestId, std::move(*answer)});
    return true;
}

} // namespace Ruvadi::Engine

#pragma once
// The one start of a platform library's Android service, shared by the device services (the secure store, the
// device-lock check): on first use, the bridge proxy under the service's id, then the Android class made and its
// "start" called with the current activity. One attempt per run: a service whose Android side did not start stays
// unusable, and the reason is kept for every later caller. Log is the library's channel logger. Main thread.

#include "engine/AndroidBridge.h"
#include "platform/native/NativeProxyManager.h"

#include <exception>
#include <string>

namespace Corvane::Platform::NativeUtil
{

template <typename Log> class AndroidServiceStart
{
public:
    struct Names
    {
        const char* ProxyId;
        const char* ClassName;
        const char* ServiceName;  // in errors: "the secure store"
        const char* StartMessage; // the Verbose line before the Android class starts
    };

    // Both outlive the start.
    AndroidServiceStart(NativeProxyManager& proxies, Ruvadi::Engine::AndroidBridge& bridge, Names names)
        : m_proxies(proxies), m_bridge(bridge), m_names(names)
    {
    }

    // The started proxy, or null when the service could not be started (the reason is in Error()).
    NativeProxy* Proxy()
    {
        if (m_state == State::NotStarted)
            Start();
        return m_state == State::Started ? m_proxy : nullptr;
    }
    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    enum class State
    {
        NotStarted,
        Started,
        Failed,
    };

    void Start()
    {
        m_state = State::Failed;
        try
        {
            Log::Verbose("Initializing native proxy...");
            m_proxy = &m_proxies.InitializeProxy(m_names.ProxyId);
            const auto activity = m_bridge.CurrentActivity();
            Log::Verbose(m_names.StartMessage);
            const auto api = m_bridge.NewObject(m_names.ClassName);
            if (!api)
                m_error = std::string("the Android class ") + m_names.ClassName + " is not available";
            else if (!api->Call("start", {activity}))
                m_error = std::string("the Android class ") + m_names.ClassName + " refused to start";
            else
                m_state = State::Started;
        }
        catch (const std::exception& e)
        {
            m_error = std::string("starting the ") + m_names.ServiceName + " failed: " + e.what();
        }
        catch (...)
        {
            m_error = std::string("starting the ") + m_names.ServiceName + " failed: unknown exception";
        }
        if (m_state == State::Failed)
            Log::Error("The {0} is unusable for this run: {1}", m_names.ServiceName, m_error);
    }

    NativeProxyManager& m_proxies;
    Ruvadi::Engine::AndroidBridge& m_bridge;
    Names m_names;
    NativeProxy* m_proxy = nullptr;
    State m_state = State::NotStarted;
    std::string m_error;
};

} // namespace Corvane::Platform::NativeUtil

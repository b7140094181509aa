#pragma once
// The marketing library's deep-link listener: the component on the engine object "DeepLinkingService" to which the
// Android listener (com.corvaneproject.platform.plexo.PlexoDeepLinkListenerService) sends each link, by the engine's
// message "ResolveUrl". A link that arrives before any callback is registered is held (only the latest) and
// delivered at the first registration; later links are delivered at once. The subscribers live in a
// DeepLinkSubscribers list that the run's marketing state shares with every listener component (a component made
// alone has its own). Main thread, except that subscribers may be added and removed on any thread.
//
//     auto& listener = object.AddComponent<DeepLinkingService>();
//     listener.ShareSubscribers(state.DeepLinkSubscribers);
//     listener.Initialize();
//     listener.RegisterDeepLinking([](const DeepLinkEvent& link) { ... });

#include "device/marketing/DeepLinkEvent.h"
#include "engine/Component.h"
#include "engine/MessageReceiver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class IAndroidJavaObject;
class AndroidJavaProxy;
} // namespace Ruvadi::Engine

namespace Plexo::DeepLinking
{

using DeepLinkCallback = std::function<void(const DeepLinkEvent&)>;

// The subscribers of delivered links, in the order added. Any thread; a delivery calls the list as it stood when
// the delivery began, so a subscriber may add or remove others.
class DeepLinkSubscribers
{
public:
    using Id = std::uint64_t;

    Id Add(DeepLinkCallback callback);
    void Remove(Id id);
    [[nodiscard]] std::size_t Count() const;
    // Calls each subscriber once; an exception from one is logged and the rest still run.
    void Deliver(const DeepLinkEvent& event) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<Id, std::shared_ptr<const DeepLinkCallback>>> m_subscribers;
    Id m_nextId = 0;
};

class IDeepLinkingService
{
public:
    virtual ~IDeepLinkingService() = default;
    virtual void Initialize() = 0;
    virtual void RegisterDeepLinking(DeepLinkCallback callback) = 0;
};

class DeepLinkingService final : public Ruvadi::Engine::Component,
                                 public Ruvadi::Engine::IMessageReceiver,
                                 public IDeepLinkingService
{
public:
    static constexpr const char* kObjectName = "DeepLinkingService";
    static constexpr const char* kResolveUrlMethod = "ResolveUrl";
    static constexpr const char* kListenerClass = "com.corvaneproject.platform.plexo.PlexoDeepLinkListenerService";

    DeepLinkingService();
    ~DeepLinkingService() override;

    // Makes this component add to and deliver through the run's list in place of its own.
    void ShareSubscribers(std::shared_ptr<DeepLinkSubscribers> subscribers);
    [[nodiscard]] const std::shared_ptr<DeepLinkSubscribers>& Subscribers() const { return m_subscribers; }

    // Tells the Android listener where to send links; nothing without the listener class.
    void Initialize() override;
    void RegisterDeepLinking(DeepLinkCallback callback) override;
    // A link from the Android side; a bad one is dropped with a Warn line.
    void ResolveUrl(std::string_view uri);
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

    [[nodiscard]] const std::optional<DeepLinkEvent>& CachedDeepLinkEvent() const { return m_cachedDeepLinkEvent; }
    [[nodiscard]] bool CallbackRegistrationCompleted() const { return m_callbackRegistrationCompleted; }

private:
    void InvokeDeepLink(const DeepLinkEvent& event);
    // The Android listener object, made once on first use; null where the class is missing.
    Ruvadi::Engine::IAndroidJavaObject* Listener();
    // The activity's application context, fetched once and kept; null without an activity.
    std::shared_ptr<Ruvadi::Engine::AndroidJavaProxy> Context();

    std::shared_ptr<DeepLinkSubscribers> m_subscribers;
    std::optional<DeepLinkEvent> m_cachedDeepLinkEvent;
    bool m_callbackRegistrationCompleted = false;
    bool m_listenerLookedUp = false;
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaObject> m_listener;
    bool m_contextLookedUp = false;
    std::shared_ptr<Ruvadi::Engine::AndroidJavaProxy> m_context;
};

} // namespace Plexo::DeepLinking

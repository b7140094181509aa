#pragma once
// Links that open the application: the link it was launched with, and the event raised when a link reaches the
// running application. Headless, so the app sets the launch link from its command line and scripts raise
// activations. The event is raised on the main thread: an activation from another thread is posted to the next
// frame. A listener that throws is reported as an unhandled exception of the engine's callback and the remaining
// listeners still run. One per runtime (Runtime::Extension<DeepLinkActivation>()).
//
//     auto& links = runtime.Extension<DeepLinkActivation>();
//     const auto id = links.AddActivated([](const std::string& url) { ... });
//     links.Activate("ruvadi://action=OPEN_MAP");
//     links.RemoveActivated(id);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{

class Runtime;

class DeepLinkActivation
{
public:
    using Listener = std::function<void(const std::string& url)>;

    explicit DeepLinkActivation(Runtime& runtime) : m_runtime(runtime) {}
    DeepLinkActivation(const DeepLinkActivation&) = delete;
    DeepLinkActivation& operator=(const DeepLinkActivation&) = delete;

    // The link the application was opened with; empty for a plain start.
    [[nodiscard]] const std::string& AbsoluteURL() const { return m_launchUrl; }
    void SetLaunchURL(std::string url) { m_launchUrl = std::move(url); }

    // Listeners are called in the order added; the id removes one. Removing an unknown id does nothing.
    [[nodiscard]] std::uint64_t AddActivated(Listener listener);
    void RemoveActivated(std::uint64_t id);
    [[nodiscard]] std::size_t ListenerCount() const { return m_listeners.size(); }

    // A link reaching the running application: the listeners at once on the main thread, else at the start of the
    // next frame. The launch link is not changed.
    void Activate(std::string url);

private:
    void Raise(const std::string& url);

    Runtime& m_runtime;
    std::string m_launchUrl;
    std::map<std::uint64_t, Listener> m_listeners;
    std::uint64_t m_nextId = 1;
};

} // namespace Ruvadi::Engine

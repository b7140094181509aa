#pragma once
// The per-frame event of the routine hosts: listeners added one by one and removed all at once, raised once per
// frame. A failing listener is logged and the others still run. Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Corvane::Platform::Auth
{

class UpdateEvent
{
public:
    void Add(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAll() { m_listeners.clear(); }
    [[nodiscard]] bool HasListeners() const { return !m_listeners.empty(); }
    // Listeners added or removed while raising take effect from the next frame.
    void Raise(const char* hostName);

private:
    std::vector<std::function<void()>> m_listeners;
};

} // namespace Corvane::Platform::Auth

#pragma once
// A frame loop without an engine: the real callback list and pass, driven by the test one frame at a time, and
// installed in the locator for the fixture's lifetime. Test-only.

#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/UpdateManager.h"
#include "engine/Component.h"

namespace Ruvadi::Core::Testing
{

class FakeFrameLoop final : public IUpdateManager
{
public:
    FakeFrameLoop() : m_swap(Singleton<IUpdateManager>::Temp(*this)) {}

    void Add(UpdateFunc f) override { m_impl.Add(f); }
    void Remove(UpdateFunc f) override { m_impl.Remove(f); }
    Engine::Component& GetMonoBehavior() override { return m_host; }

    void Frame(float seconds) { m_impl.Pass(UpdateManager::ClampFrameTime(seconds)); }
    [[nodiscard]] std::size_t Count() const { return m_impl.Slots().size(); }

private:
    UpdateManager::Impl m_impl;
    Engine::Component m_host;
    Singleton<IUpdateManager>::Restore m_swap;
};

} // namespace Ruvadi::Core::Testing

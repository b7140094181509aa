#include "core/UpdateManager.h"

#include "core/Guard.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace Ruvadi::Core
{

const LogGroup& UpdateManager::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.update_manager", LogLevel::Error);
    return s_log;
}

std::size_t UpdateManager::Impl::KeyHash::operator()(const Key& key) const noexcept
{
    const auto function = reinterpret_cast<std::uintptr_t>(key.Function);
    const auto target = reinterpret_cast<std::uintptr_t>(key.Target);
    return std::hash<std::uintptr_t>{}(target ^ (function * 0x9E3779B97F4A7C15ULL));
}

std::size_t UpdateManager::Impl::SlotOf(UpdateFunc::Thunk function, const void* target) const
{
    const auto found = m_slots.find(Key{function, target});
    return found == m_slots.end() ? m_func.size() : found->second;
}

void UpdateManager::Impl::Add(UpdateFunc f)
{
    if (!f || !m_slots.try_emplace(KeyOf(f), m_func.size()).second)
        return;
    m_func.push_back(f);
}

void UpdateManager::Impl::Remove(UpdateFunc f)
{
    if (const std::size_t at = SlotOf(f.Function(), f.Target()); at < m_func.size())
        Empty(at);
}

void UpdateManager::Impl::Empty(std::size_t index)
{
    m_slots.erase(KeyOf(m_func[index]));
    m_func[index] = UpdateFunc();
}

void UpdateManager::Impl::Drop(std::size_t index)
{
    // Constant time: the last callback takes the slot and is called next in the same pass.
    if (m_func[index])
        m_slots.erase(KeyOf(m_func[index]));
    m_func[index] = m_func.back();
    m_func.pop_back();
    if (index < m_func.size() && m_func[index])
        m_slots[KeyOf(m_func[index])] = index;
}

void UpdateManager::Impl::Pass(float frameTime)
{
    std::size_t i = 0;
    // Outside the fault boundary so that the failure path still knows the callback, and never addressed, so that
    // the loop keeps it in registers; the boundary is one try block around the whole loop, not one per callback.
    UpdateFunc f;
    while (HasSlot(i))
    {
        try
        {
            while (HasSlot(i))
            {
                f = m_func[i];
                if (!f)
                {
                    Drop(i);
                    continue;
                }
                if (f(frameTime) == RepeatCall::Again) [[likely]]
                {
                    ++i;
                    continue;
                }
                Finish(i, f.Function(), f.Target());
            }
            return;
        }
        catch (...)
        {
            const UpdateFunc failed = f;
            LogCaught(Log(), [&failed] { return Format("during IUpdateManager call of {0}", failed.Name()); });
            Finish(i, failed.Function(), failed.Target());
        }
    }
}

void UpdateManager::Impl::Finish(std::size_t i, UpdateFunc::Thunk function, const void* target)
{
    // The callback may have removed or re-added callbacks; drop the slot that still holds it.
    const std::size_t at = SlotOf(function, target);
    if (at == i)
        Drop(i);
    else if (at < m_func.size())
        Empty(at);
}

float UpdateManager::ClampFrameTime(float seconds)
{
    return std::clamp(seconds, 0.0f, 0.1f);
}

void UpdateManager::Update()
{
    m_impl.Pass(ClampFrameTime(GetRuntime().UnscaledDeltaTime()));
}

void UpdateManager::Create()
{
    auto* runtime = &Singleton<Engine::Runtime>::Require();
    auto& object = runtime->CreateObject(kObjectName, &runtime->PersistentScene());
    runtime->DontDestroyOnLoad(object);
    object.AddComponent<UpdateManager>();
    Singleton<IUpdateManager>::Set(object.GetComponentShared<UpdateManager>());
}

} // namespace Ruvadi::Core

#include "core/UpdateManager.h"

#include "core/Guard.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace Ruvadi::Core
{

const LogGroup& UpdateManager::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.update_manager", LogLevel::Error);
    return s_log;
}

void UpdateManager::Impl::Add(UpdateFunc f)
{
    if (!f || std::find(m_func.begin(), m_func.end(), f) != m_func.end())
        return;
    m_func.push_back(f);
}

void UpdateManager::Impl::Remove(UpdateFunc f)
{
    const auto found = std::find(m_func.begin(), m_func.end(), f);
    if (found != m_func.end())
        *found = UpdateFunc();
}

void UpdateManager::Impl::Drop(std::size_t index)
{
    // Constant time: the last callback takes the slot and is called next in the same pass.
    m_func[index] = m_func.back();
    m_func.pop_back();
}

void UpdateManager::Impl::Pass(float frameTime)
{
    std::size_t i = 0;
    // Outside the fault boundary so that the failure path still knows the callback; the loop keeps it in
    // registers, and the boundary is one try block around the whole loop rather than one per callback.
    UpdateFunc f;
    while (HasSlot(i))
    {
        try
        {
            while (HasSlot(i))
            {
                const UpdateFunc& slot = m_func[i];
                // Called through these copies rather than through f, which the failure path reads from memory:
                // reading the call back from that copy stalled each call.
                const UpdateFunc::Thunk function = slot.Function();
                void* const target = slot.Target();
                f = slot;
                if (function == nullptr)
                {
                    Drop(i);
                    continue;
                }
                if (function(target, frameTime) == RepeatCall::Again) [[likely]]
                {
                    ++i;
                    continue;
                }
                Finish(i, f);
            }
            return;
        }
        catch (...)
        {
            LogCaught(Log(), [&] { return Format("during IUpdateManager call of {0}", f.Name()); });
            Finish(i, f);
        }
    }
}

void UpdateManager::Impl::Finish(std::size_t i, const UpdateFunc& f)
{
    // The callback may have removed or re-added callbacks; drop the slot that still holds it.
    if (i < m_func.size() && m_func[i] == f)
        Drop(i);
    else if (const auto at = std::find(m_func.begin(), m_func.end(), f); at != m_func.end())
        *at = UpdateFunc();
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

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
    const auto isIt = [&](const UpdateFunc& slot)
    {
        return slot.Function() == function && slot.Target() == target;
    };
    // The callback may have removed or re-added callbacks; drop the slot that still holds it.
    if (i < m_func.size() && isIt(m_func[i]))
        Drop(i);
    else if (const auto at = std::find_if(m_func.begin(), m_func.end(), isIt); at != m_func.end())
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

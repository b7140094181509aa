/*
 * Keeps a weak reference to a marker component on the counter object, so the object may vanish
 * first without leaving a dangling pointer here.
 */
#include "core/util/FPSCounterLoader.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Core::Util
{

void FPSCounterLoader::SetCounter(Engine::GameObject& counter)
{
    auto mark = counter.GetComponentShared<CounterMark>();
    // Setting the same object twice reuses its marker instead of adding a second one.
    if (mark == nullptr)
    {
        counter.AddComponent<CounterMark>();
        mark = counter.GetComponentShared<CounterMark>();
    }
    m_counter = mark;
}

Engine::GameObject* FPSCounterLoader::Counter() const
{
    const auto mark = m_counter.lock();
    return mark != nullptr && !mark->Owner().IsDestroyed() ? &mark->Owner() : nullptr;
}

void FPSCounterLoader::OnDestroy()
{
    if (Engine::GameObject* counter = Counter())
        GetRuntime().Destroy(*counter);
    m_counter.reset();
}

} // namespace Ruvadi::Core::Util

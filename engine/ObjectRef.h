#pragma once
// A handle to an engine object that does not keep it: it reads as gone (null) once the object is destroyed (marked
// for destruction included), and never mistakes a later object for it. Main thread only.

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <cstdint>

namespace Ruvadi::Engine
{

class ObjectRef
{
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object) // NOLINT: converts like a pointer
        : m_runtime(object != nullptr ? &object->GetRuntime() : nullptr),
          m_id(object != nullptr ? object->InstanceId() : 0)
    {
    }

    [[nodiscard]] GameObject* Get() const { return m_runtime != nullptr ? m_runtime->FindByInstanceId(m_id) : nullptr; }
    [[nodiscard]] bool IsSet() const { return m_id != 0; }
    [[nodiscard]] bool Is(const GameObject* object) const { return object != nullptr && object->InstanceId() == m_id; }
    void Reset() { *this = ObjectRef(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.m_id == b.m_id; }

private:
    Runtime* m_runtime = nullptr;
    std::uint64_t m_id = 0;
};

} // namespace Ruvadi::Engine

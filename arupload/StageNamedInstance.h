#pragma once
// A named instance of a stage of the native upload library: a stage GUID (crossing as its 16-byte form,
// Ruvadi::Core::Guid::ToByteArray) and a name (crossing as NUL-terminated UTF-8, or null for none). The application
// object is its only owner; native objects built from it (a pending-bytes rate) copy what they need. Any thread.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeHandle.h"
#include "core/Guid.h"

#include <optional>
#include <string>

namespace Chaffwind
{

class StageNamedInstance
{
public:
    // A failure the library reports while creating the instance is raised from here.
    StageNamedInstance(const Ruvadi::Core::Guid& stage, const std::optional<std::string>& name);
    virtual ~StageNamedInstance() = default;
    StageNamedInstance(const StageNamedInstance&) = delete;
    StageNamedInstance& operator=(const StageNamedInstance&) = delete;

    [[nodiscard]] static ChaffwindStageNamedInstance* getCPtr(const StageNamedInstance* instance)
    {
        return instance == nullptr ? nullptr : instance->m_instance.Get();
    }
    virtual void Dispose() { m_instance.Dispose(); }

private:
    NativeHandle<ChaffwindStageNamedInstance> m_instance;
};

} // namespace Chaffwind

/*
 * Creates the native stage instance and passes it to the owning handle only when the library
 * reported no failure. The helper makes the call and collects the failure; the constructor then
 * decides between releasing and adopting.
 */
#include "arupload/StageNamedInstance.h"

#include "arupload/NativeCall.h"

namespace Chaffwind
{

namespace
{

ChaffwindStageNamedInstance* NewInstance(const Ruvadi::Core::Guid& stage, const std::optional<std::string>& name,
                                         std::shared_ptr<const NativeFailure>& failure)
{
    const auto bytes = stage.ToByteArray();
    // An absent name crosses as null, while an empty one crosses as a pointer to an empty string,
    // so the two stay distinct.
    auto* instance = ChaffwindLibrary::Entries().StageNamedInstance_new(bytes.data(), name ? name->c_str() : nullptr);
    failure = PendingFailure::Take(); // raised once the object owns what the library returned
    return instance;
}

} // namespace

StageNamedInstance::StageNamedInstance(const Ruvadi::Core::Guid& stage, const std::optional<std::string>& name)
{
    std::shared_ptr<const NativeFailure> failure;
    auto* instance = NewInstance(stage, name, failure);
    if (failure)
    {
        // The handle has not adopted the instance yet, so nothing else would release it once the
        // constructor throws.
        if (instance != nullptr)
        {
            ChaffwindLibrary::Entries().StageNamedInstance_release(instance);
            // Clears a failure from the release itself, so that it neither replaces the one about
            // to be thrown nor surfaces at a later call.
            PendingFailure::LogIfPending("StageNamedInstance.Dispose");
        }
        throw NativeFailure(*failure);
    }
    m_instance.Adopt(instance, true, ChaffwindLibrary::Entries().StageNamedInstance_release,
                     "StageNamedInstance.Dispose");
}

} // namespace Chaffwind

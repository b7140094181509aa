/*
 * Answers whether a permission is denied for good by combining two Android calls. The constructor
 * looks up the classes, the activity and the denied value once, and IsAlwaysDenied() reuses them.
 * Inside both, a missing answer is thrown as an exception and caught at the end of the same
 * method, where it is logged and turned into an error value.
 */
#include "device/stridelink/AndroidPermissionStateService.h"

#include "device/stridelink/DeviceServiceErrors.h"
#include "device/stridelink/SlLog.h"
#include "engine/AndroidBridge.h"

#include <exception>
#include <utility>

namespace Corvane::Platform::StrideLink::Services
{
namespace
{

using Ruvadi::Engine::AndroidValue;
using Ruvadi::Engine::IAndroidJavaObject;
using StrideLink::AndroidError;

// An Android call that answered nothing of the expected kind.
class MissingAnswer final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The type must match exactly, with no conversion: an integer where a bool is expected counts as
// no answer, as does an empty optional. A null object pointer does pass, since its type is right,
// so callers check for that themselves.
template <typename T> [[nodiscard]] T Expect(const std::optional<AndroidValue>& value, const std::string& what)
{
    const T* answer = value ? std::get_if<T>(&*value) : nullptr;
    if (answer == nullptr)
        throw MissingAnswer(what + " gave no answer");
    return *answer;
}

} // namespace

AndroidPermissionStateService::AndroidPermissionStateService(Ruvadi::Engine::AndroidBridge* bridge) : m_bridge(bridge)
{
    try
    {
        if (m_bridge == nullptr)
            throw MissingAnswer("No Android bridge");
        m_contextCompat = m_bridge->FindClass(kContextCompatClass);
        if (m_contextCompat == nullptr)
            throw MissingAnswer(std::string("No class ") + kContextCompatClass);
        const auto player = m_bridge->FindClass(Ruvadi::Engine::AndroidBridge::kPlayerClass);
        if (player == nullptr)
            throw MissingAnswer("No engine player class");
        m_activity =
            Expect<std::shared_ptr<IAndroidJavaObject>>(player->GetStatic("currentActivity"), "currentActivity");
        if (m_activity == nullptr)
            throw MissingAnswer("No current activity");
        const auto packageManager = m_bridge->FindClass(kPackageManagerClass);
        if (packageManager == nullptr)
            throw MissingAnswer(std::string("No class ") + kPackageManagerClass);
        m_permissionDenied =
            Expect<std::int32_t>(packageManager->GetStatic(kPermissionDeniedField), kPermissionDeniedField);
    }
    catch (const std::exception& e)
    {
        SlLog::Error("Failed to initialize {0}: {1}", kClassName, e.what());
        // Keeping the error makes IsAlwaysDenied() return before it touches the bridge or the
        // members reset here, which may be null.
        m_initializeError = AndroidError(e.what());
        m_contextCompat.reset();
        m_activity.reset();
    }
}

AndroidPermissionStateService::~AndroidPermissionStateService() = default;

Ruvadi::Core::Result<bool> AndroidPermissionStateService::IsAlwaysDenied(const std::string& androidPermissionName)
{
    if (m_initializeError)
        return *m_initializeError;
    try
    {
        const auto manifest = m_bridge->FindClass(kManifestPermissionClass);
        if (manifest == nullptr)
            throw MissingAnswer(std::string("No class ") + kManifestPermissionClass);
        // The name passed in is only the name of a static field; the calls below need the string
        // stored in it.
        const auto permission =
            Expect<std::string>(manifest->GetStatic(androidPermissionName),
                                std::string(kManifestPermissionClass) + "." + androidPermissionName);
        const auto check = Expect<std::int32_t>(
            m_contextCompat->CallStatic("checkSelfPermission", {AndroidValue(m_activity), AndroidValue(permission)}),
            "checkSelfPermission");
        const bool rationale =
            Expect<bool>(m_activity->CallForResult("shouldShowRequestPermissionRationale", {AndroidValue(permission)}),
                         "shouldShowRequestPermissionRationale");
        // With a denied value of -1, a check of -1 without a rationale gives true. The same check
        // with a rationale gives false, as Android may still ask, and so does a granted
        // permission, whose check is 0.
        return check == m_permissionDenied && !rationale;
    }
    catch (const std::exception& e)
    {
        SlLog::Error("Failed check if {0} is always denied: {1}", androidPermissionName, e.what());
        return AndroidError(e.what());
    }
}

} // namespace Corvane::Platform::StrideLink::Services

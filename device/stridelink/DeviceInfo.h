#pragma once
// Two facts of the Android device, read anew on each ask through the engine's Android bridge: the API level
// ("SDK_INT" of "android.os.Build$VERSION") and the app's target SDK version (the activity's application info).
// A failure of the Android side reaches the caller as an error value. Main thread.

#include "core/Result.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class AndroidBridge;
}

namespace Corvane::Platform::StrideLink::Util
{

class DeviceInfo
{
public:
    static constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";

    [[nodiscard]] static Ruvadi::Core::Result<std::int32_t>
    AndroidApiLevel(const Ruvadi::Engine::AndroidBridge* bridge);
    [[nodiscard]] static Ruvadi::Core::Result<std::int32_t>
    AndroidTargetSdkVersion(const Ruvadi::Engine::AndroidBridge* bridge);
};

} // namespace Corvane::Platform::StrideLink::Util

#include "device/stridelink/DeviceInfo.h"

#include "device/stridelink/DeviceServiceErrors.h"
#include "engine/AndroidBridge.h"

#include <exception>
#include <memory>
#include <string>

namespace Corvane::Platform::StrideLink::Util
{
namespace
{

using Ruvadi::Core::Result;
using Ruvadi::Engine::AndroidValue;
using Ruvadi::Engine::IAndroidJavaObject;
using StrideLink::AndroidError;

[[nodiscard]] std::shared_ptr<IAndroidJavaObject> ObjectOf(const std::optional<AndroidValue>& value)
{
    if (!value)
        return nullptr;
    const auto* object = std::get_if<std::shared_ptr<IAndroidJavaObject>>(&*value);
    return object != nullptr ? *object : nullptr;
}

} // namespace

Result<std::int32_t> DeviceInfo::AndroidApiLevel(const Ruvadi::Engine::AndroidBridge* bridge)
{
    if (bridge == nullptr)
        return AndroidError("No Android bridge");
    try
    {
        const auto level = bridge->GetStaticInt(kBuildVersionClass, "SDK_INT");
        if (!level)
            return AndroidError("android.os.Build$VERSION.SDK_INT could not be read");
        return *level;
    }
    catch (const std::exception& e)
    {
        return AndroidError(e.what());
    }
}

Result<std::int32_t> DeviceInfo::AndroidTargetSdkVersion(const Ruvadi::Engine::AndroidBridge* bridge)
{
    if (bridge == nullptr)
        return AndroidError("No Android bridge");
    try
    {
        const auto player = bridge->FindClass(Ruvadi::Engine::AndroidBridge::kPlayerClass);
        const auto activity = player != nullptr ? ObjectOf(player->GetStatic("currentActivity")) : nullptr;
        if (activity == nullptr)
            return AndroidError("No current activity");
        const auto context = ObjectOf(activity->CallForResult("getApplicationContext", {}));
        if (context == nullptr)
            return AndroidError("getApplicationContext gave no context");
        const auto info = ObjectOf(context->CallForResult("getApplicationInfo", {}));
        if (info == nullptr)
            return AndroidError("getApplicationInfo gave no application info");
        const auto target = info->GetField("targetSdkVersion");
        const auto* value = target ? std::get_if<std::int32_t>(&*target) : nullptr;
        if (value == nullptr)
            return AndroidError("ApplicationInfo.targetSdkVersion could not be read");
        return *value;
    }
    catch (const std::exception& e)
    {
        return AndroidError(e.what());
    }
}

} // namespace Corvane::Platform::StrideLink::Util

#pragma once
// Makes the native log handler: the Android one, always (a build without Android simply has no Android log
// class registered with the bridge, and the handler reports that once).

#include "engine/AndroidBridge.h"
#include "platform/native/AndroidPlatformLogHandler.h"

#include <memory>

namespace Corvane::Platform::NativeUtil
{

struct PlatformLogHandlerFactory
{
    [[nodiscard]] static std::unique_ptr<IPlatformLogHandler> CreateLogHandler(Ruvadi::Engine::AndroidBridge& bridge)
    {
        return std::make_unique<AndroidPlatformLogHandler>(bridge);
    }
};

} // namespace Corvane::Platform::NativeUtil

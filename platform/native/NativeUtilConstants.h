#pragma once
// Constants of the native utility library (the Android bridge and the native log capture).

#include <string_view>

namespace Corvane::Platform::NativeUtil
{

struct NativeUtilConstants
{
    // The platform log channel of the library's own lines.
    static constexpr std::string_view LogChannelName = "NativeUtil";
};

} // namespace Corvane::Platform::NativeUtil

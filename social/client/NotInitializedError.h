#pragma once
// The failure of a settings, onboarding or photo service used before Initialize gave it its social service: a
// usage fault of the caller, reported through the future rather than a crash.

#include "platform/promises/Exceptions.h"
#include "platform/promises/PromiseUtil.h"

#include <stdexcept>
#include <string>

namespace Corvane::Platform::SocialClientApis::Internal
{

template <typename T> [[nodiscard]] Promises::Future<T> NotInitialized(const char* service)
{
    return Promises::PromiseUtil::GetFailedFuture<T>(Promises::MakeException<std::logic_error>(
        std::string(service) + " is used before Initialize gave it its social service"));
}

} // namespace Corvane::Platform::SocialClientApis::Internal

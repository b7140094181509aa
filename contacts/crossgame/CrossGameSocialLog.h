#pragma once
// The platform log channel of the cross-game social library, and the failure every service gives when a reference
// it needs was not in its registry (or the service was used before Initialize): a logged error and a failed future,
// never a call through an empty reference.

#include "contacts/crossgame/SocialException.h"
#include "core/Format.h"
#include "platform/debugging/Log.h"
#include "platform/promises/PromiseUtil.h"

#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{

inline constexpr std::string_view kCrossGameSocialLogChannel = "CrossGameSocial";

// A failed future: "{service} has no {dependency}: it was not registered when the service was initialised."
template <typename T = void>
[[nodiscard]] Promises::Future<T> MissingDependencyFuture(std::string_view service, std::string_view dependency)
{
    const std::string message = Ruvadi::Core::Format(
        "{0} has no {1}: it was not registered when the service was initialised.", service, dependency);
    Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "{0}", message);
    return Promises::PromiseUtil::GetFailedFuture<T>(Promises::MakeException<SocialException>(message));
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

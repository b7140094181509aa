#pragma once
// Which social tutorials the player has completed, kept in the player's social settings. Main thread only.

#include "platform/promises/Future.h"
#include "protocol/social/Social.msg.h"

#include <span>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{

class IOnboardingService
{
public:
    using TutorialType = Platform::Internal::Protos::SocialSettings::Types::TutorialType;

    virtual ~IOnboardingService() = default;

    virtual Promises::Future<std::vector<TutorialType>> GetCompletedTutorials() = 0;
    // Adds the tutorials not yet completed and saves the settings; an empty list completes at once.
    virtual Promises::Future<> CompleteTutorials(std::span<const TutorialType> tutorials) = 0;
};

} // namespace Corvane::Platform::SocialClientApis

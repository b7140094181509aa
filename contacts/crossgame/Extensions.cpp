/*
 * Converts invite states and onboarding entries between the library's enumerations and the
 * protocol's. Each conversion is a switch over named values with UNSET as its default, so an
 * unfamiliar number becomes UNSET instead of being passed on. The invite states are not symmetric:
 * READ can be written out, but no incoming status produces it.
 */
#include "contacts/crossgame/Extensions.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "platform/debugging/Log.h"

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{

bool InviteStatusExt::IsSeen(InviteStatus status)
{
    return status == InviteStatus::SEEN || status == InviteStatus::READ;
}

InviteStatus InviteStatusExt::ToInviteStatus(IncomingStatus status)
{
    switch (status)
    {
    case IncomingStatus::NEW:
        return InviteStatus::NEW;
    case IncomingStatus::SEEN:
        return InviteStatus::SEEN;
    default:
        return InviteStatus::UNSET;
    }
}

InviteStatusExt::NewStatus InviteStatusExt::ToNewStatus(InviteStatus status)
{
    switch (status)
    {
    case InviteStatus::SEEN:
        return NewStatus::SEEN;
    case InviteStatus::READ:
        return NewStatus::READ;
    // Maps to SEEN rather than falling to the default, so the update still carries a real state.
    case InviteStatus::NEW:
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                       "Should never write NEW to the server. Writing SEEN to server.");
        return NewStatus::SEEN;
    default:
        return NewStatus::UNSET;
    }
}

OnboardingTypeExt::TutorialType OnboardingTypeExt::ToTutorialType(OnboardingType type)
{
    switch (type)
    {
    case OnboardingType::PROFILE:
        return TutorialType::PROFILE;
    case OnboardingType::CROSS_GAME_FRIEND_LIST:
        return TutorialType::CROSS_GAME_FRIEND_LIST;
    case OnboardingType::ONLINE_STATUS_OVERVIEW:
        return TutorialType::ONLINE_STATUS_OVERVIEW;
    case OnboardingType::ONLINE_STATUS_TOGGLE:
        return TutorialType::ONLINE_STATUS_TOGGLE;
    case OnboardingType::ADDRESS_BOOK_IMPORT:
        return TutorialType::ADDRESS_BOOK_IMPORT;
    // A new OnboardingType value needs its own case above, or it turns into UNSET here without any
    // log entry.
    default:
        return TutorialType::UNSET;
    }
}

} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions

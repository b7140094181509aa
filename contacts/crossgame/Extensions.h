#pragma once
// The library's small conversions: calling an optional callback, reading a consent (shared with the social client),
// the invite states between the library, the incoming-invite reply and the update request, and an onboarding entry as
// the social settings' tutorial type. Main thread (the conversion of NEW logs).
//
//     ActionExt::SafeInvoke(onClosed, result);
//     request.NewStatus = InviteStatusExt::ToNewStatus(InviteStatus::READ);

#include "contacts/common/AccountSettingsProtoExt.h"
#include "contacts/crossgame/GameInvite.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialV2.msg.h"

#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{

class ActionExt
{
public:
    ActionExt() = delete;

    // Runs the callback with the arguments when it is set (any callable that tests as a bool: std::function, a
    // function pointer); nothing when it is absent.
    template <typename Callback, typename... Args> static void SafeInvoke(const Callback& callback, Args&&... args)
    {
        if (callback)
            callback(std::forward<Args>(args)...);
    }
};

class InviteStatusExt
{
public:
    using IncomingStatus =
        Platform::Internal::Protos::GetIncomingGameInvitesResponse::Types::IncomingGameInvite::Types::Status;
    using NewStatus = Platform::Internal::Protos::UpdateIncomingGameInviteRequest::Types::NewStatus;

    InviteStatusExt() = delete;

    // SEEN and READ.
    [[nodiscard]] static bool IsSeen(InviteStatus status);
    // NEW and SEEN keep their meaning; anything else (UNSET, a value the enumeration does not name) is UNSET.
    [[nodiscard]] static InviteStatus ToInviteStatus(IncomingStatus status);
    // SEEN, READ and UNSET keep their meaning; NEW is never written (logged, SEEN instead); any other value UNSET.
    [[nodiscard]] static NewStatus ToNewStatus(InviteStatus status);
};

class OnboardingTypeExt
{
public:
    using TutorialType = Platform::Internal::Protos::SocialSettings::Types::TutorialType;

    OnboardingTypeExt() = delete;

    // The tutorial type of the same number for PROFILE to ADDRESS_BOOK_IMPORT; UNSET for anything else.
    [[nodiscard]] static TutorialType ToTutorialType(OnboardingType type);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions

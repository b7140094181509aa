#pragma once
// The two conversions between an optional yes-or-no and a consent status: absent is UNKNOWN (no choice yet), true
// OPT_IN, false OPT_OUT; reading back, any status other than OPT_IN and OPT_OUT gives the caller's answer.

#include "protocol/social/Social.msg.h"

#include <optional>

namespace Corvane::Platform::SocialClientApis::Internal
{

class AccountSettingsProtoExt
{
public:
    using ConsentStatus = Platform::Internal::Protos::SocialSettings::Types::ConsentStatus;

    AccountSettingsProtoExt() = delete;

    [[nodiscard]] static ConsentStatus ToConsentStatus(std::optional<bool> optIn)
    {
        if (!optIn)
            return ConsentStatus::UNKNOWN;
        return *optIn ? ConsentStatus::OPT_IN : ConsentStatus::OPT_OUT;
    }

    [[nodiscard]] static bool HasOptedIn(ConsentStatus consentStatus, bool valueIfUnset)
    {
        if (consentStatus == ConsentStatus::OPT_IN)
            return true;
        if (consentStatus == ConsentStatus::OPT_OUT)
            return false;
        return valueIfUnset;
    }
};

} // namespace Corvane::Platform::SocialClientApis::Internal

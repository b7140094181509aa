#pragma once
// Reading a consent: OPT_IN is true, OPT_OUT false, anything else (UNKNOWN) the caller's answer. The social client's
// helper does exactly this, so both platform libraries reach it under their own names.
//
//     if (AccountSettingsProtoExt::HasOptedIn(settings.ContactListConsent, false)) { ... }

#include "social/client/AccountSettingsProtoExt.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
using SocialClientApis::Internal::AccountSettingsProtoExt;
} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{
using SocialClientApis::Internal::AccountSettingsProtoExt;
} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions

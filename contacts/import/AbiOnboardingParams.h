#pragma once
// What every onboarding step receives: the calling app's facts (its title for the texts, the help article opened
// by "learn more") and whether the introduction may be shown at all (the game always passes true).

#include "contacts/import/AbiAppInfo.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

struct AbiOnboardingParams
{
    AbiAppInfo CurrentAppInfo;
    bool ShouldShowInitialOnboarding = true;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

#pragma once
// The shared login's provider id, also the authentication service's cached provider id after a shared login.

#include "login/api/AuthProviderIds.h"

#include <string_view>

namespace Corvane::Platform::SharedLogin::SharedLoginConstants
{

inline constexpr std::string_view AuthProviderId = Auth::AuthProviderIds::SharedLoginToken;

} // namespace Corvane::Platform::SharedLogin::SharedLoginConstants

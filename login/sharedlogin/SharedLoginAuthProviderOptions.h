#pragma once
// The options of a shared login: none (the record to sign in with is set on the provider beforehand).

#include "login/api/IAuthProviderOptions.h"

namespace Corvane::Platform::SharedLogin
{

class SharedLoginAuthProviderOptions final : public Auth::IAuthProviderOptions
{
};

} // namespace Corvane::Platform::SharedLogin

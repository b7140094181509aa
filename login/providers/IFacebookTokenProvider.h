#pragma once
// The Facebook token provider as callers name it; it adds nothing to ITokenProvider. Main thread only.

#include "login/auth/ITokenProvider.h"

namespace Corvane::Platform::Auth
{

class IFacebookTokenProvider : public virtual ITokenProvider
{
};

} // namespace Corvane::Platform::Auth

#pragma once
// The server-session side of a login request. AllowNewUserAuth false asks the session not to create an account
// (the plug-in's prevent-account-creation flag).

namespace Corvane::Platform::Auth
{

struct AuthSessionOptions
{
    bool AllowNewUserAuth = true;
};

} // namespace Corvane::Platform::Auth

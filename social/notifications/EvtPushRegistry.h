#pragma once
// Sent on StaticCh by the push-token system when one of its calls to the servers has an outcome: the token's
// registration (Outcome: the registry reply's Result name, or "FAILED"), the social-status update (the reply's
// Status name, or "FAILED"), or the unregistration at logout (Outcome empty). Main thread.

#include <string>

namespace Ruvadi::Social::Notifications
{

struct EvtPushRegistry
{
    enum class Step
    {
        TokenRegistered,
        SocialStatus,
        TokenUnregistered,
    };
    Step Kind = Step::TokenRegistered;
    std::string Outcome;
};

} // namespace Ruvadi::Social::Notifications

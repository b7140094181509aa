#pragma once
// Notice of a revoked Apple login. On this platform nothing reports revocations: a revoked login shows only when
// the stored session token fails the front end's check at the next credential request. Main thread.

namespace Corvane::Platform::Auth
{

class IAppleCredentialsRevokedListener
{
public:
    virtual ~IAppleCredentialsRevokedListener() = default;
    virtual void StartListener() = 0;
    virtual void StopListener() = 0;
    virtual void PauseListener() = 0;
    virtual void ResumeListener() = 0;
};

// What both listeners do on this platform: nothing, in any order.
class InertAppleCredentialsRevokedListener : public IAppleCredentialsRevokedListener
{
public:
    void StartListener() final {}
    void StopListener() final {}
    void PauseListener() final {}
    void ResumeListener() final {}
    void Dispose() {}
};

} // namespace Corvane::Platform::Auth

#pragma once
// The run's one shared-login connection to Android, as its request services use it: the message passer and the
// proxy over it, and the per-frame delivery of their answers. Installed under IAndroidSharedLoginNative by the
// login platform for the whole run; a run without it has no Android link. Main thread only.

namespace Corvane::Platform::NativeUtil
{
class NativeProxy;
}

namespace Corvane::Platform::SharedLogin
{

class AndroidProxyMessagePasser;

class IAndroidSharedLoginNative
{
public:
    virtual ~IAndroidSharedLoginNative() = default;

    [[nodiscard]] virtual AndroidProxyMessagePasser& MessagePasser() = 0;
    [[nodiscard]] virtual NativeUtil::NativeProxy& Proxy() = 0;
    // Delivers the queued answers, then fails the two-way requests whose time-out has passed.
    virtual void Update() = 0;
};

} // namespace Corvane::Platform::SharedLogin

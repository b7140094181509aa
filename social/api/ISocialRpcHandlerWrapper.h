#pragma once
// What every social service tells of its own transport: whether the social service has said that the player is
// banned, after which each call of that service object fails at once. Main thread only.

namespace Corvane::Platform::SocialClientApis
{

class ISocialRpcHandlerWrapper
{
public:
    virtual ~ISocialRpcHandlerWrapper() = default;
    // True from the first access-denied reply to this object on; offline twins never set it.
    [[nodiscard]] virtual bool HasReceivedAccessDeniedError() const = 0;
};

} // namespace Corvane::Platform::SocialClientApis

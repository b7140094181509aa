#pragma once
// The provider-specific detail of an unsuccessful provider login: a marker that each provider fills with a class of
// its own.

namespace Corvane::Platform::Auth
{

class IAuthProviderResponse
{
public:
    virtual ~IAuthProviderResponse() = default;
};

} // namespace Corvane::Platform::Auth

#pragma once
// The login options of one provider: a marker that each provider fills with a class of its own.

namespace Corvane::Platform::Auth
{

class IAuthProviderOptions
{
public:
    virtual ~IAuthProviderOptions() = default;
};

} // namespace Corvane::Platform::Auth

#pragma once
// The options of one token request for account linking: a marker that each token provider fills with its own class.

namespace Corvane::Platform::Auth
{

class ITokenRequestOptions
{
public:
    virtual ~ITokenRequestOptions() = default;
};

} // namespace Corvane::Platform::Auth

#pragma once
// One recorded step of a login for the login metrics: a name, and parameters that whoever records the event fills.

#include <any>
#include <map>
#include <string>
#include <utility>

namespace Corvane::Platform::Auth
{

struct LoginEvent
{
    explicit LoginEvent(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::map<std::string, std::any> Parameters;
};

} // namespace Corvane::Platform::Auth

#pragma once
// What one endpoint of the fake web side gives back: the HTTP status and the body (of the route's answer type).
// A plain value made on the server's threads.

#include <string>

namespace Ruvadi::Plugin::FakeGame
{

struct FakeWebReply
{
    int HttpStatus = 200;
    std::string Body;
};

} // namespace Ruvadi::Plugin::FakeGame

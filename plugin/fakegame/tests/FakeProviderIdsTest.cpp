#include "plugin/fakegame/FakeProviderIds.h"

#include "login/api/AuthProviderIds.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Client = Corvane::Platform::Auth::AuthProviderIds;

// The server keeps its own list, but a session sends the client's ids: the two must name each provider alike.
TEST(FakeProviderIds, NameEveryProviderAsTheClientSendsIt)
{
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {FakeProviderIds::Google, Client::Google},
        {FakeProviderIds::Facebook, Client::Facebook},
        {FakeProviderIds::Apple, Client::Apple},
        {FakeProviderIds::SuperAwesome, Client::SuperAwesome},
        {FakeProviderIds::GuestLoginToken, Client::GuestLoginToken},
        {FakeProviderIds::SharedLoginToken, Client::SharedLoginToken},
        {FakeProviderIds::Developer, Client::Developer},
    };
    for (const auto& [server, client] : pairs)
        EXPECT_EQ(server, client);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame

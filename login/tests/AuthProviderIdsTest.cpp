/*
 * Checks that the table of credential ids has no duplicates, that Find returns the row for an id,
 * and that it returns nothing for an unknown one.
 */
#include "login/api/AuthProviderIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

TEST(AuthProviderIds, EachIdHasOneRowAndUnknownIdsNone)
{
    std::set<std::string_view> ids;
    for (const auto& credential : AuthProviderIds::kCredentials)
    {
        // insert reports false for an id already in the set, so a duplicate row fails here and is
        // named.
        EXPECT_TRUE(ids.insert(credential.ProviderId).second) << credential.ProviderId;
        const auto found = AuthProviderIds::Find(credential.ProviderId);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Message, credential.Message);
    }
    EXPECT_EQ(AuthProviderIds::Find("guest_login_token")->Message, "GuestLoginAuthToken");
    EXPECT_EQ(AuthProviderIds::Find("cvx-shared-login-token")->Message, "CorvaneSharedLoginProto");
    EXPECT_FALSE(AuthProviderIds::Find("Google"));
    EXPECT_FALSE(AuthProviderIds::Find(""));
}

} // namespace
} // namespace Corvane::Platform::Auth

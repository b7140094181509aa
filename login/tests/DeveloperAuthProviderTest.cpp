/*
 * Signs in through the developer provider and compares the credential bytes with those that
 * DeveloperTokenAuthSource::CreateRequest builds from the same token and e-mail. Settings are
 * written through one LocalSettings object and read by the provider through another; both work
 * because they stand on the same m_prefs and m_secure. A login's future is watched first, then its
 * source is asked for credentials, which arrive once the task queue has run. The last test stores
 * no token and checks the failure text instead.
 */
#include "login/providers/DeveloperAuthProvider.h"

#include "core/LocalSettings.h"
#include "engine/FileSecureStore.h"
#include "engine/PlayerPrefs.h"
#include "login/api/AuthProviderIds.h"
#include "login/api/AuthProviderLoginResult.h"
#include "login/tests/FutureOutcome.h"
#include "login/tests/GuestLoginFakes.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using Testing::GuestLoginFixture;
using Testing::ManualTaskQueue;
using Testing::Watch;

constexpr const char* kToken = "dev-token-9f2c41";
constexpr const char* kEmail = "maker@example.org";

class DeveloperAuthProviderTest : public GuestLoginFixture
{
protected:
    void SetUp() override
    {
        GuestLoginFixture::SetUp();
        // The folder carries the test's name, so two tests do not share a store, and it is emptied
        // first so that the test without a token really finds none.
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("login-developer-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        m_secure.emplace(m_folder / "secure.store");
    }
    void TearDown() override
    {
        // The store is destroyed before its folder is deleted, so no open store is left on files
        // that are gone.
        m_secure.reset();
        std::filesystem::remove_all(m_folder);
        GuestLoginFixture::TearDown();
    }

    [[nodiscard]] Ruvadi::Core::LocalSettings Settings() { return {m_prefs, *m_secure}; }

    // The credential bytes the source hands the session.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> Credential(Mirrin::IAuthSource& source)
    {
        // The callback writes to this local by reference, so the queue has to run before the
        // method returns. A callback that was not called and one that brought no credential both
        // give an empty result.
        std::optional<std::vector<std::uint8_t>> bytes;
        source.GetCredentials([&bytes](std::optional<std::vector<std::uint8_t>> answer) { bytes = std::move(answer); });
        m_queue.RunAll();
        return bytes;
    }

    std::filesystem::path m_folder;
    Ruvadi::Engine::PlayerPrefs m_prefs;
    // Optional because its path is known only in SetUp.
    std::optional<Ruvadi::Engine::FileSecureStore> m_secure;
    ManualTaskQueue m_queue;
};

TEST_F(DeveloperAuthProviderTest, SignsInWithTheTokenAndEmailOfTheLocalSettings)
{
    Settings().SetGameLoginToken(kToken);
    Settings().SetGameLoginUser(kEmail);
    DeveloperAuthProvider provider(Settings(), m_queue);
    EXPECT_EQ(provider.Id(), AuthProviderIds::Developer);

    // Both kinds of login must give the same bytes from one provider. The queue is not run between
    // the login and the check of Completed, so the future has to be complete by then.
    for (const bool cached : {false, true})
    {
        const auto outcome = Watch(cached ? provider.LoginWithCachedCredentials() : provider.Login(nullptr));
        ASSERT_TRUE(outcome->Completed);
        ASSERT_TRUE(outcome->Value) << outcome->Failure;
        ASSERT_TRUE(outcome->Value->Success());
        auto& source = *outcome->Value->AuthSource;
        EXPECT_EQ(source.AuthenticationProviderId(), "developer");
        EXPECT_EQ(Credential(source), Mirrin::DeveloperTokenAuthSource::CreateRequest(kToken, kEmail)) << cached;
    }
    // Checked after both logins and both credential requests, so the lines of the whole path are
    // covered.
    EXPECT_FALSE(AnyLineHas(kToken));
    EXPECT_FALSE(AnyLineHas(kEmail));
}

TEST_F(DeveloperAuthProviderTest, ReadsTheTokenAtEachLoginSoANewOneIsUsed)
{
    Settings().SetGameLoginToken("first");
    DeveloperAuthProvider provider(Settings(), m_queue);
    // The token changes after the provider was built; a provider that had kept "first" would send
    // the wrong bytes. No e-mail is stored here, so the expected request carries an empty one.
    Settings().SetGameLoginToken(kToken);
    const auto outcome = Watch(provider.Login(nullptr));
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(Credential(*outcome->Value->AuthSource), Mirrin::DeveloperTokenAuthSource::CreateRequest(kToken, ""));
}

TEST_F(DeveloperAuthProviderTest, WithoutATokenTheLoginFailsWithAClearError)
{
    DeveloperAuthProvider provider(Settings(), m_queue);
    const auto outcome = Watch(provider.Login(nullptr));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_NE(outcome->Failure.find("No developer token"), std::string::npos) << outcome->Failure;
    EXPECT_NE(outcome->Failure.find("RUVADI_DEV_TOKEN"), std::string::npos);
}

} // namespace
} // namespace Corvane::Platform::Auth

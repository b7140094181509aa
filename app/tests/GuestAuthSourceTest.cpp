/*
 * Checks how a guest's login id is created, stored and found again, using an in-memory secure
 * store and preferences in a temporary folder. Each test arranges the two stores, asks for the
 * credential through the fixture's helper, then looks at which store holds the id afterwards. The
 * helper builds a new source each time over the same stores, so an id can only be the same twice
 * if it went through them. The parameterised cases plant unusable ids, which must lead to one
 * warning and a new id.
 */
#include "app/GuestAuthSource.h"

#include "core/tests/LogCapture.h"
#include "engine/ISecureStore.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace Ruvadi::App
{
namespace
{

class MemorySecureStore final : public Engine::ISecureStore
{
public:
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override
    {
        const auto found = Values.find(std::string(key));
        // A missing key gives nullopt, while a key holding empty text gives an engaged optional
        // with "" in it. The EmptyInTheSecureStore case depends on that difference.
        return found == Values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value) override
    {
        // A refused write leaves Values as it was. Reads and deletes ignore Broken, so only saving
        // fails.
        if (Broken)
            return false;
        Values[std::string(key)] = std::string(value);
        return true;
    }
    [[nodiscard]] bool DeleteKey(std::string_view key) override
    {
        Values.erase(std::string(key));
        return true;
    }
    std::map<std::string, std::string> Values;
    bool Broken = false;
};

class GuestAuthSourceTest : public testing::Test
{
protected:
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Credential()
    {
        // A new source per call: two equal results show the id was stored, not merely remembered
        // by one object.
        GuestAuthSource source(Secure, Prefs);
        std::string credential;
        // The callback writes to a local by reference and the result is returned straight
        // afterwards, so this helper relies on the answer arriving before GetCredentials returns.
        // A failed ASSERT_TRUE leaves only the lambda, and the caller then gets an empty string.
        source.GetCredentials(
            [&](std::optional<std::vector<std::uint8_t>> bytes)
            {
                ASSERT_TRUE(bytes.has_value());
                credential.assign(bytes->begin(), bytes->end());
            });
        return credential;
    }

    // Must stay declared before Prefs, whose initializer reads it; members are initialized in
    // declaration order. The process id keeps parallel test processes out of each other's folder.
    std::filesystem::path m_dir =
        std::filesystem::path(testing::TempDir()) / ("ruvadi-guest-" + std::to_string(::getpid()));
    MemorySecureStore Secure;
    Engine::PlayerPrefs Prefs{m_dir / "player.prefs"};
};

TEST_F(GuestAuthSourceTest, MakesTheIdOnceAndKeepsItInTheSecureStoreOnly)
{
    const auto first = Credential();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(Credential(), first);
    EXPECT_EQ(Secure.Values.at(GuestAuthSource::kGuestIdKey), first);
    EXPECT_FALSE(Prefs.HasKey(GuestAuthSource::kGuestIdKey));
}

TEST_F(GuestAuthSourceTest, MovesAnIdLeftInThePlainPreferences)
{
    Prefs.SetString(GuestAuthSource::kGuestIdKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Credential(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Secure.Values.at(GuestAuthSource::kGuestIdKey), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(Prefs.HasKey(GuestAuthSource::kGuestIdKey));
}

TEST_F(GuestAuthSourceTest, KeepsThePlainIdWhenTheSecureStoreCannotTakeIt)
{
    Secure.Broken = true;
    Prefs.SetString(GuestAuthSource::kGuestIdKey, "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(Credential().empty());
    EXPECT_TRUE(Prefs.HasKey(GuestAuthSource::kGuestIdKey)); // nothing is lost before it is safe elsewhere
}

struct AbsentCase
{
    const char* Name;
    // A plain function pointer, so the lambdas in the case list cannot capture anything.
    void (*Arrange)(MemorySecureStore&, Engine::PlayerPrefs&);
};

class GuestIdCountsAsAbsent : public GuestAuthSourceTest, public testing::WithParamInterface<AbsentCase>
{
};

TEST_P(GuestIdCountsAsAbsent, WithAWarningAndANewId)
{
    // Planting comes before the capture starts, so the single warning counted below can only come
    // from fetching the credential.
    GetParam().Arrange(Secure, Prefs);
    Core::Testing::LogCapture capture;
    const auto credential = Credential();
    EXPECT_EQ(credential.size(), 32u);
    EXPECT_EQ(capture.Containing("W [app.guest_login]").size(), 1u);
    EXPECT_EQ(capture.Containing(credential).size(), 0u); // the credential never reaches a log line
    EXPECT_FALSE(Prefs.HasKey(GuestAuthSource::kGuestIdKey));
}

INSTANTIATE_TEST_SUITE_P(Cases, GuestIdCountsAsAbsent,
                         testing::Values(AbsentCase{"EmptyInTheSecureStore",
                                                    [](MemorySecureStore& secure, Engine::PlayerPrefs&)
                                                    {
                                                        secure.Values[GuestAuthSource::kGuestIdKey] = "";
                                                    }},
                                         AbsentCase{"ANumberInThePreferences",
                                                    [](MemorySecureStore&, Engine::PlayerPrefs& prefs)
                                                    {
                                                        // The key exists but holds an integer instead of
                                                        // text, so a check for the key alone would take it
                                                        // for an id.
                                                        prefs.SetInt(GuestAuthSource::kGuestIdKey, 7);
                                                    }},
                                         AbsentCase{"EmptyInThePreferences",
                                                    [](MemorySecureStore&, Engine::PlayerPrefs& prefs)
                                                    {
                                                        prefs.SetString(GuestAuthSource::kGuestIdKey, "");
                                                    }}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App

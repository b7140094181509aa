/*
 * Checks how LocalSettings divides its values between plain preferences and a secure store, with a
 * fake in place of the secure one. Ordinary settings go to the preferences, while login tokens go
 * to the secure store. Reading the game login token also moves a plain copy found in the
 * preferences, and removes that copy once the secure write has succeeded. The last test covers the
 * flag helpers on their own.
 */
#include "core/LocalSettings.h"

#include "core/PlayerPrefsHelper.h"

#include <gtest/gtest.h>

#include <map>

namespace Ruvadi::Core
{
namespace
{

class FakeSecureStore final : public Engine::ISecureStore
{
public:
    std::optional<std::string> GetString(std::string_view key) const override
    {
        const auto found = Values.find(std::string(key));
        return found == Values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool SetString(std::string_view key, std::string_view value) override
    {
        if (FailWrites)
            return false;
        Values[std::string(key)] = std::string(value);
        return true;
    }
    // Reports success for a missing key too.
    bool DeleteKey(std::string_view key) override { return Values.erase(std::string(key)) > 0 || true; }

    std::map<std::string, std::string> Values;
    bool FailWrites = false;
};

class LocalSettingsTest : public testing::Test
{
protected:
    Engine::PlayerPrefs m_prefs;
    FakeSecureStore m_secure;
    // Built from the two stores above, which must therefore be declared first; the tests change
    // those stores directly and see the effect through the settings.
    LocalSettings m_settings{m_prefs, m_secure};
};

TEST_F(LocalSettingsTest, WritesNothingWhenTheValueIsUnchanged)
{
    // False is already the value in effect, so no key may appear.
    m_settings.SetSharedLoginEnabled(false);
    EXPECT_FALSE(m_prefs.HasKey("feature.shared_login"));
    m_settings.SetSharedLoginEnabled(true);
    EXPECT_EQ(m_prefs.GetInt("feature.shared_login"), 1);
    EXPECT_FALSE(m_prefs.IsDirty()) << "saved at once";
    EXPECT_TRUE(m_settings.SharedLoginEnabled());
    m_settings.SetCustomServerIP("");
    EXPECT_FALSE(m_prefs.HasKey("custom_ip"));
    m_settings.SetServerEnvironment(-1);
    m_settings.SetGameLoginUser("player-7");
    EXPECT_EQ(m_settings.ServerEnvironment(), -1);
    EXPECT_EQ(m_settings.GameLoginUser(), "player-7");
}

TEST_F(LocalSettingsTest, KeepsTokensInTheSecureStoreOnly)
{
    m_settings.SetGameLoginToken("secret-token");
    m_settings.SetEditorAutoLoginToken("editor-token");
    EXPECT_FALSE(m_prefs.HasKey("game.login_token"));
    EXPECT_FALSE(m_prefs.HasKey("editor.auto_login_token"));
    EXPECT_EQ(m_secure.Values["game.login_token"], "secret-token");
    EXPECT_EQ(m_settings.GameLoginToken(), "secret-token");
    EXPECT_EQ(m_settings.EditorAutoLoginToken(), "editor-token");
}

TEST_F(LocalSettingsTest, MovesAPlainTokenOfAnEarlierVersionIntoTheSecureStore)
{
    m_prefs.SetString("game.login_token", "old-token");
    EXPECT_EQ(m_settings.GameLoginToken(), "old-token");
    EXPECT_FALSE(m_prefs.HasKey("game.login_token"));
    EXPECT_EQ(m_secure.Values["game.login_token"], "old-token");
    // The plain copy is gone by now, so this second read is served by the secure store.
    EXPECT_EQ(m_settings.GameLoginToken(), "old-token");
}

TEST_F(LocalSettingsTest, KeepsThePlainTokenWhenTheSecureWriteFails)
{
    m_prefs.SetString("game.login_token", "old-token");
    // With writes failing, the read must still return the token and leave the plain copy in place.
    // The first read after writes work again retries the move.
    m_secure.FailWrites = true;
    EXPECT_EQ(m_settings.GameLoginToken(), "old-token");
    EXPECT_TRUE(m_prefs.HasKey("game.login_token")) << "the only copy must not be lost";
    m_secure.FailWrites = false;
    EXPECT_EQ(m_settings.GameLoginToken(), "old-token");
    EXPECT_FALSE(m_prefs.HasKey("game.login_token"));
}

TEST(PlayerPrefsHelper, StoresFlagsAsOneAndZero)
{
    Engine::PlayerPrefs prefs;
    EXPECT_TRUE(PlayerPrefsHelper::GetBool(prefs, PlayerPrefsHelper::AGE_GATE_PASSED_KEY, true));
    PlayerPrefsHelper::SetBool(prefs, PlayerPrefsHelper::AGE_GATE_PASSED_KEY, false);
    // The default 7 would show up if nothing had been stored, so 0 proves that false was written.
    EXPECT_EQ(prefs.GetInt(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, 7), 0);
    EXPECT_FALSE(prefs.IsDirty());
    prefs.SetInt(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, 5);
    // A stored number other than one, here 5, reads as true as well.
    EXPECT_TRUE(PlayerPrefsHelper::GetBool(prefs, PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, false));
}

} // namespace
} // namespace Ruvadi::Core

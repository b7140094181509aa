#pragma once
// Named settings kept on the phone between runs: typed properties over the engine's player preferences, and the two
// login tokens in the platform's secure store under the same keys (never in the plain preferences). A token that an
// earlier version left in the plain preferences moves to the secure store on first read. Writes that do not change
// the stored value write nothing; others are saved at once. Main thread only.
//
//     LocalSettings settings(runtime.Prefs(), secureStore);
//     if (settings.SharedLoginEnabled()) ...
//     settings.SetGameLoginUser(userId);

#include "engine/ISecureStore.h"
#include "engine/PlayerPrefs.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{

class LocalSettings
{
public:
    static constexpr std::string_view kServerEnvironmentKey = "environment";
    static constexpr std::string_view kCustomServerIPKey = "custom_ip";
    static constexpr std::string_view kEditorAutoLoginUserKey = "editor.auto_login_user";
    static constexpr std::string_view kEditorAutoLoginTokenKey = "editor.auto_login_token";
    static constexpr std::string_view kGameLoginUserKey = "game.login_user";
    static constexpr std::string_view kGameLoginTokenKey = "game.login_token";
    static constexpr std::string_view kSharedLoginEnabledKey = "feature.shared_login";

    // Both stores are borrowed and must outlive the settings.
    LocalSettings(Engine::PlayerPrefs& prefs, Engine::ISecureStore& secure) : m_prefs(prefs), m_secure(secure) {}

    [[nodiscard]] std::int32_t ServerEnvironment() const;
    void SetServerEnvironment(std::int32_t value);
    [[nodiscard]] std::string CustomServerIP() const;
    void SetCustomServerIP(std::string_view value);
    [[nodiscard]] std::string EditorAutoLoginUser() const;
    void SetEditorAutoLoginUser(std::string_view value);
    [[nodiscard]] std::string EditorAutoLoginToken();
    void SetEditorAutoLoginToken(std::string_view value);
    [[nodiscard]] std::string GameLoginUser() const;
    void SetGameLoginUser(std::string_view value);
    [[nodiscard]] std::string GameLoginToken();
    void SetGameLoginToken(std::string_view value);
    [[nodiscard]] bool SharedLoginEnabled() const;
    void SetSharedLoginEnabled(bool value);

private:
    void SetPlainString(std::string_view key, std::string_view value);
    void SetPlainInt(std::string_view key, std::int32_t value);
    // Reads a token, moving a plain copy from an earlier version into the secure store first.
    [[nodiscard]] std::string ReadToken(std::string_view key);
    void WriteToken(std::string_view key, std::string_view value);

    Engine::PlayerPrefs& m_prefs;
    Engine::ISecureStore& m_secure;
};

} // namespace Ruvadi::Core

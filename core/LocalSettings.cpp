/*
 * Reads and writes a handful of settings, split over two stores by kind. Plain values go through
 * SetPlainString and SetPlainInt to the preferences, while tokens go through ReadToken and
 * WriteToken to the secure store. The token getters are not const because a read may move an old
 * plain copy across.
 */
#include "core/LocalSettings.h"

#include "core/LogGroup.h"

namespace Ruvadi::Core
{

namespace
{
const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.local_settings", LogLevel::Warning);
    return s_log;
}
} // namespace

void LocalSettings::SetPlainString(std::string_view key, std::string_view value)
{
    // A missing key reads as the empty string, so setting an empty value on a key never stored
    // writes nothing. SetPlainInt does the same with 0.
    if (m_prefs.GetString(key, {}) == value)
        return;
    m_prefs.SetString(key, value);
    m_prefs.Save();
}

void LocalSettings::SetPlainInt(std::string_view key, std::int32_t value)
{
    if (m_prefs.GetInt(key, 0) == value)
        return;
    m_prefs.SetInt(key, value);
    m_prefs.Save();
}

std::string LocalSettings::ReadToken(std::string_view key)
{
    // A secure value wins; the preferences are not even looked at once there is one.
    if (auto stored = m_secure.GetString(key))
        return *stored;
    if (!m_prefs.HasKey(key))
        return {};
    std::string value = m_prefs.GetString(key, {});
    // The plain copy goes only once the secure copy is safely written; a failed write keeps it for the next try.
    if (!m_secure.SetString(key, value))
    {
        // Only the key goes into the line, which keeps the token itself out of the log.
        Log().Warning("moving {0} into the secure store failed; the old copy stays", key);
        return value;
    }
    m_prefs.DeleteKey(key);
    m_prefs.Save();
    return value;
}

void LocalSettings::WriteToken(std::string_view key, std::string_view value)
{
    // Comparing through ReadToken rather than the secure store directly moves a leftover plain
    // copy first, so this test can itself write.
    if (ReadToken(key) == value)
        return;
    if (!m_secure.SetString(key, value))
        Log().Error("storing {0} in the secure store failed", key);
}

std::int32_t LocalSettings::ServerEnvironment() const
{
    return m_prefs.GetInt(kServerEnvironmentKey, 0);
}
void LocalSettings::SetServerEnvironment(std::int32_t value)
{
    SetPlainInt(kServerEnvironmentKey, value);
}
std::string LocalSettings::CustomServerIP() const
{
    return m_prefs.GetString(kCustomServerIPKey, {});
}
void LocalSettings::SetCustomServerIP(std::string_view value)
{
    SetPlainString(kCustomServerIPKey, value);
}
std::string LocalSettings::EditorAutoLoginUser() const
{
    return m_prefs.GetString(kEditorAutoLoginUserKey, {});
}
void LocalSettings::SetEditorAutoLoginUser(std::string_view value)
{
    SetPlainString(kEditorAutoLoginUserKey, value);
}
std::string LocalSettings::EditorAutoLoginToken()
{
    return ReadToken(kEditorAutoLoginTokenKey);
}
void LocalSettings::SetEditorAutoLoginToken(std::string_view value)
{
    WriteToken(kEditorAutoLoginTokenKey, value);
}
std::string LocalSettings::GameLoginUser() const
{
    return m_prefs.GetString(kGameLoginUserKey, {});
}
void LocalSettings::SetGameLoginUser(std::string_view value)
{
    SetPlainString(kGameLoginUserKey, value);
}
std::string LocalSettings::GameLoginToken()
{
    return ReadToken(kGameLoginTokenKey);
}
void LocalSettings::SetGameLoginToken(std::string_view value)
{
    WriteToken(kGameLoginTokenKey, value);
}
bool LocalSettings::SharedLoginEnabled() const
{
    // Any value but 0 counts as on; the setter stores 1 or 0.
    return m_prefs.GetInt(kSharedLoginEnabledKey, 0) != 0;
}
void LocalSettings::SetSharedLoginEnabled(bool value)
{
    SetPlainInt(kSharedLoginEnabledKey, value ? 1 : 0);
}

} // namespace Ruvadi::Core

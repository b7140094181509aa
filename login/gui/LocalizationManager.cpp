/*
 * Looks up screen texts through one localizer, which Initialize builds from the table id and
 * supported languages, so both must be set before it. The localizer pointer doubles as the
 * initialized flag: the lookups test it through ReadyOrReport before using it, and once set it is
 * not replaced.
 */
#include "login/gui/LocalizationManager.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "login/gui/GuiFrameworkLog.h"
#include "platform/debugging/Log.h"

#include <algorithm>
#include <cctype>

namespace Corvane::Platform::GuiFrameworkCommon
{

namespace
{
constexpr std::string_view kFallbackLanguage = "english";

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // Taking each byte as unsigned char matters: std::tolower is undefined for negative values
    // other than EOF, which bytes of non-ASCII text can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace

void LocalizationManager::Initialize(std::string_view languageName)
{
    // A repeated call keeps the first language, even when it names another one.
    if (m_localizer != nullptr)
    {
        Debugging::Log::Warn("Localization Manager already initialized");
        return;
    }
    const std::string lower = Lower(languageName);
    // Both sides are compared in lower case, so "THAI" matches a supported "Thai" and "thai" is
    // what gets set.
    const auto supported = FormattedSupportedLanguages();
    const std::string chosen = std::find(supported.begin(), supported.end(), lower) != supported.end()
                                   ? lower
                                   : std::string(kFallbackLanguage);
    m_localizer = std::make_unique<Localization::LocalizerFromStreamingAssets>(
        m_tableId, m_supportedLanguages, std::vector<std::string>{}, GetRuntime().App().StreamingAssetsPath);
    (void)m_localizer->SetLanguage(chosen);
}

std::string LocalizationManager::CurrentLanguage() const
{
    // Empty also stands for a localizer that reports no language.
    return m_localizer != nullptr ? m_localizer->CurrentLanguage().value_or(std::string()) : std::string();
}

bool LocalizationManager::ReadyOrReport() const
{
    if (m_localizer != nullptr)
        return true;
    Debugging::Log::Error("Localization manager needs to be initialized before localization.");
    return false;
}

std::string LocalizationManager::Localize(std::string_view key) const
{
    if (!ReadyOrReport())
        return std::string(key);
    return std::string(m_localizer->Localize(key));
}

std::string LocalizationManager::LocalizeFormat(std::string_view key, std::span<const std::string> args) const
{
    if (!ReadyOrReport())
        return std::string(key);
    return m_localizer->LocalizeFormat(key, args);
}

bool LocalizationManager::HasKey(std::string_view key) const
{
    // The order guards the pointer: a failed check ends the expression before m_localizer is used.
    return ReadyOrReport() && m_localizer->HasKey(key);
}

std::vector<std::string> LocalizationManager::FormattedSupportedLanguages() const
{
    std::vector<std::string> lower;
    lower.reserve(m_supportedLanguages.size());
    for (const auto& language : m_supportedLanguages)
        lower.push_back(Lower(language));
    return lower;
}

} // namespace Corvane::Platform::GuiFrameworkCommon

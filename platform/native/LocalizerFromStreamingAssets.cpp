/*
 * Loads the JSON text table of one language through a replaceable reader function and answers key
 * lookups from memory. SetLanguage picks the language, builds the path, reads and parses;
 * Localize, LocalizeFormat and HasKey only consult the map it fills, and assert that a language
 * was chosen first. Language names are lower-cased both when stored and when asked for, so
 * matching ignores ASCII case. A missing key or a failed format still gives the caller some text,
 * with a log line.
 */
#include "platform/native/LocalizerFromStreamingAssets.h"

#include "core/Format.h"
#include "engine/FileStore.h"
#include "platform/debugging/Assert.h"
#include "platform/debugging/Log.h"
#include "platform/native/DictArray.h"
#include "platform/native/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Corvane::Platform::Localization
{

using Debugging::Assert;
using Debugging::Log;

namespace
{

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which bytes of UTF-8 text can be in a plain char.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One path part that stays inside its folder: not empty, not "." or "..", no separator and no NUL.
bool IsPlainName(std::string_view part)
{
    return !part.empty() && part != "." && part != ".." && part.find_first_of("/\\:") == std::string_view::npos &&
           part.find('\0') == std::string_view::npos;
}

} // namespace

LocalizerFromStreamingAssets::LocalizerFromStreamingAssets(std::string tableId,
                                                           const std::vector<std::string>& supportedLanguages,
                                                           const std::vector<std::string>& /*rawCopyThaiStringKeys*/,
                                                           std::string streamingAssetsPath, FileReader reader)
    : m_tableId(std::move(tableId)), m_streamingAssetsPath(std::move(streamingAssetsPath)), m_reader(std::move(reader))
{
    // The order is kept, because SetLanguage falls back to the first entry.
    for (const auto& language : supportedLanguages)
        m_supportedLanguages.push_back(Lower(language));
}

std::optional<std::string> LocalizerFromStreamingAssets::ReadFile(const std::string& path)
{
    // Shipped content: read as such (a plain file, links followed, within the cap; a FIFO is never opened).
    auto read = Ruvadi::Engine::FileStore::ReadContent(path, kMaxTableBytes);
    if (!read.Result.Ok())
        return std::nullopt;
    return std::move(read.Bytes);
}

bool LocalizerFromStreamingAssets::SetLanguage(std::string_view languageName)
{
    if (languageName.empty())
    {
        Assert::Fail("Tried to set language to an empty string.");
        return false;
    }
    const auto name = Lower(languageName);
    // An empty optional equals no string, so the first call always goes on to load. After
    // "english", a call with "English" returns here without reading the file again.
    if (m_currentLanguage == name)
        return true;
    if (m_supportedLanguages.empty())
    {
        Assert::Fail("Supported languages is null or empty.");
        Log::Error("Please initialize the localizer with a table id and a list with at least one supported languages.");
        return false;
    }
    if (std::find(m_supportedLanguages.begin(), m_supportedLanguages.end(), name) != m_supportedLanguages.end())
    {
        m_currentLanguage = name;
    }
    else
    {
        // With {"English", "French"} supported, asking for "german" selects "english".
        Log::Warn("Language {0} not supported. Falling back to {1}", name, m_supportedLanguages.front());
        m_currentLanguage = m_supportedLanguages.front();
    }

    const auto fileName = Ruvadi::Core::Format("{0}.json", *m_currentLanguage);
    // Checked before the parts are joined. A language "../x" is refused for its slash, while ".."
    // becomes "...json", an ordinary file name inside the table's folder.
    if (!IsPlainName(m_tableId) || !IsPlainName(fileName))
    {
        Log::Error("Refused localization table '{0}' in language '{1}': a table id or language must be a plain name",
                   m_tableId, *m_currentLanguage);
        return false;
    }
    const auto path =
        PathUtil::Combine({m_streamingAssetsPath, std::string(StreamingAssetsRootDirName), m_tableId, fileName});
    const auto text = ReadJson(path);
    if (!text || text->empty())
    {
        Log::Warn("Could not find localization file or file is empty!  Expected to find it at '{0}'.Has the "
                  "localization files been built to streaming assets folder?",
                  path);
        return false;
    }
    auto parsed = NativeUtil::JsonPayload::Read<DictArray>(*text);
    // Two levels can be empty: the parse may fail with an error, or succeed and hold no table,
    // which has no error message to print.
    if (!parsed || !parsed->has_value())
    {
        Log::Error("Could not read localization file '{0}': {1}", path,
                   parsed ? std::string("no table") : parsed.Error().Message);
        return false;
    }
    m_languageTable = (*parsed)->ToDictionary();
    return true;
}

void LocalizerFromStreamingAssets::AssertLanguageSet() const
{
    Assert::That(m_currentLanguage.has_value(),
                 "Attempted to localize text before a language has been set in LocalizerFromStreamingAssets");
}

// The result is a view, not a copy: into the table when the key is found, so it lasts until
// SetLanguage replaces the table, or the caller's own key when it is not. Copy it to keep it
// longer.
std::string_view LocalizerFromStreamingAssets::Localize(std::string_view key) const
{
    AssertLanguageSet();
    if (key.empty())
        return {};
    if (const auto found = m_languageTable.find(key); found != m_languageTable.end())
        return found->second;
    Log::Warn("Unable to find entry for localization key '{0}'", key);
    return key;
}

std::string LocalizerFromStreamingAssets::LocalizeFormat(std::string_view key, std::span<const std::string> args) const
{
    AssertLanguageSet();
    // A missing key comes back as its own text, so the arguments are then formatted into the key.
    const auto text = Localize(key);
    auto formatted = StringExtensions::Fmt(text, args);
    if (!formatted)
    {
        // Formatting fails as a value here, not as an exception, so there is no stack trace to show: the line
        // carries the formatter's reason in its place.
        Log::Error("Format exception for key <{0}>:\n{1}", key, formatted.Error().Message);
        return std::string(text);
    }
    return std::move(*formatted);
}

// Unlike Localize, logs nothing for a missing key, so it suits probing for optional texts.
bool LocalizerFromStreamingAssets::HasKey(std::string_view key) const
{
    AssertLanguageSet();
    return !key.empty() && m_languageTable.contains(key);
}

} // namespace Corvane::Platform::Localization

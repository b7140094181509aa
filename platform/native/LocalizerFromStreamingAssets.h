#pragma once
// Serves one text table in one current language for the maker's own screens. The table of a language is the JSON
// file "<streaming assets>/cvx-localization/<table id>/<language>.json", read whole when the language is set;
// lookups are then plain map reads without allocation. The table id and language names must be plain names: a
// part that would leave its folder ("..", a separator) is refused, so caller text never steers the path.
// Main thread.
//
//     LocalizerFromStreamingAssets localizer("login", {"English", "French"}, {}, streamingAssetsPath);
//     localizer.SetLanguage("english");
//     auto title = localizer.Localize("login.title");

#include "platform/native/ILocalizer.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Localization
{

class LocalizerFromStreamingAssets final : public ILocalizer
{
public:
    static constexpr std::string_view StreamingAssetsRootDirName = "cvx-localization";
    // A table of one language is some kilobytes to a few hundred; a larger file is not read.
    static constexpr std::size_t kMaxTableBytes = 16u * 1024u * 1024u;
    // Reads a whole file; empty when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    // rawCopyThaiStringKeys is accepted and ignored. No file is read here.
    LocalizerFromStreamingAssets(std::string tableId, const std::vector<std::string>& supportedLanguages,
                                 const std::vector<std::string>& rawCopyThaiStringKeys, std::string streamingAssetsPath,
                                 FileReader reader = ReadFile);

    [[nodiscard]] const std::optional<std::string>& CurrentLanguage() const { return m_currentLanguage; }
    bool SetLanguage(std::string_view languageName);

    [[nodiscard]] std::string_view Localize(std::string_view key) const override;
    [[nodiscard]] std::string LocalizeFormat(std::string_view key, std::span<const std::string> args) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;

    // The text of the file, or empty when it cannot be read.
    [[nodiscard]] std::optional<std::string> ReadJson(const std::string& path) const { return m_reader(path); }
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::string& path);

private:
    void AssertLanguageSet() const;

    std::string m_tableId;
    std::optional<std::string> m_currentLanguage;
    std::vector<std::string> m_supportedLanguages;
    std::map<std::string, std::string, std::less<>> m_languageTable;
    std::string m_streamingAssetsPath;
    FileReader m_reader;
};

} // namespace Corvane::Platform::Localization

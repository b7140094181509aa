#pragma once
// The catalogue of the maker's apps that every cross-game screen reads: for each app its key (the key of profiles,
// invites and client settings), its picture, the text keys of its title and one-line description, its store ids,
// its web page and its help articles. A content document ("crossgame/AppInfoList.json" in the run's content), read
// strictly: an unknown member, a member that is not a text or an entry without an app key is an error naming the
// document, and nothing of it is used. Read-only once read. Main thread.
//
//     auto catalogue = AppInfoList::Read(runtime, &error);
//     if (const AppInfo* app = catalogue->GetInfoForApp("talverin")) UrlOf(app->GetApplicationUrl());

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::CrossGameSocial
{

struct AppInfo
{
    std::string AppKey;
    std::string GameImage; // the picture's content key
    std::string GameTitleKey;
    std::string GameDescriptionKey;
    std::string GameIdIos;
    std::string GameIdAndroid;
    std::string WebInfoLink;
    std::string HelpArticleLink;
    std::string ContactHelpArticleLink;

    // The app's page in the Android store, "market://details?id={0}" with its Android id; empty when the app has no
    // Android id (a page without an id shows the store's error, not the app).
    [[nodiscard]] std::string GetApplicationUrl() const;

    friend bool operator==(const AppInfo&, const AppInfo&) = default;
};

struct AppInfoList
{
    static constexpr std::string_view kContentKey = "crossgame/AppInfoList";
    static constexpr const char* kApplicationUrlFormat = "market://details?id={0}";

    std::vector<AppInfo> InfoList;

    // The first entry of that key; none for a key the catalogue lacks (and for the empty key).
    [[nodiscard]] const AppInfo* GetInfoForApp(std::string_view appKey) const;

    // The document's text; `file` names it in errors. None, with the reason in `error`, when it is malformed.
    [[nodiscard]] static std::shared_ptr<const AppInfoList> Parse(std::string_view text, std::string_view file,
                                                                  std::string* error);
    // From the run's content (kContentKey); none, with the reason, when it is missing or malformed.
    [[nodiscard]] static std::shared_ptr<const AppInfoList> Read(const Ruvadi::Engine::Runtime& runtime,
                                                                 std::string* error);
};

} // namespace Corvane::Platform::CrossGameSocial

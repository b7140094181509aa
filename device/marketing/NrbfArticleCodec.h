#pragma once
// The article list in the MS-NRBF binary object format, as the marketing library's local store keeps it: a generic
// list of Plexo.Newsfeed.NewsArticle (members _items, _size, _version) with its channel lists, string dictionaries
// and time metadata, the three classes under the library "Corvane.Platform.Marketing.Notifications.Android,
// Version=1.0.0.0, Culture=neutral, PublicKeyToken=null".
//
// The reader is strict: it takes only those classes and the system types their members use, with exactly the
// members the writer writes; every length and count is bounded by the bytes left, inline nesting is bounded, every
// referenced id must resolve to an object of the expected class, and nothing else is instantiated. A stream that
// is cut, malformed or inconsistent fails as Corrupt; a well-formed stream that records another class or library
// fails as Unsupported. Stateless; any thread.
//
//     const std::string bytes = NrbfArticleCodec::Encode(articles);
//     auto decoded = NrbfArticleCodec::Decode(bytes);

#include "core/Result.h"
#include "device/marketing/NewsArticle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plexo::IO
{

class NrbfArticleCodec
{
public:
    static constexpr std::string_view kLibraryName =
        "Corvane.Platform.Marketing.Notifications.Android, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Inline records (value types written in their parent's slot) nest no deeper than this.
    static constexpr int kMaxInlineDepth = 8;

    [[nodiscard]] static std::string Encode(const std::vector<Plexo::Newsfeed::NewsArticle>& articles);
    // The list, or why there is none: Error().Code is Corrupt for a malformed stream and Unsupported for a
    // well-formed one that is not an article list.
    [[nodiscard]] static Ruvadi::Core::Result<std::vector<Plexo::Newsfeed::NewsArticle>> Decode(std::string_view bytes);
};

} // namespace Plexo::IO

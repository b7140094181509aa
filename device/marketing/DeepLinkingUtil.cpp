/*
 * Turns the text of a link into an event in two rounds of splitting: SchemeAndParameters separates
 * the scheme from the parameter list, then SplitDroppingEmpty cuts that list into pieces for Parse
 * to read. The pieces are views into the caller's url, and only what goes into the event is copied
 * into strings. Parse reports a refusal as a text beside an empty event, and ParseDeepLinkURL
 * wraps it to log that text.
 */
#include "device/marketing/DeepLinkingUtil.h"

#include "device/marketing/AsciiCase.h"
#include "device/marketing/PlexoLog.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Plexo::DeepLinking
{
namespace
{

// The first two non-empty pieces of the link split at every "://" and "?"; what follows them is never read.
std::vector<std::string_view> SchemeAndParameters(std::string_view url)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    // The end of the url counts as a separator of length zero, hence the <=, so the last piece is
    // pushed by the same code as the first. For "notification?id=12" the scan pushes
    // "notification" at 12 and "id=12" at 18.
    while (at <= url.size() && pieces.size() < 2)
    {
        std::size_t separator = 0;
        if (at == url.size())
            separator = 0;
        else if (url.substr(at).starts_with(DeepLinkingUtil::SCHEME_SEPARATOR))
            separator = DeepLinkingUtil::SCHEME_SEPARATOR.size();
        else if (url.substr(at).starts_with(DeepLinkingUtil::SCHEME_SEPERATOR_2))
            separator = DeepLinkingUtil::SCHEME_SEPERATOR_2.size();
        else
        {
            ++at;
            continue;
        }
        if (at > start)
            pieces.push_back(url.substr(start, at - start));
        if (at == url.size())
            break;
        at += separator;
        start = at;
    }
    return pieces;
}

std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size())
    {
        // With no separator left, find gives npos, which min turns into the end of the text; start
        // then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace

DeepLinkingUtil::ParseOutcome DeepLinkingUtil::Parse(std::string_view url)
{
    if (url.empty())
    {
        return {std::nullopt, "url empty"};
    }
    if (url.size() > kMaxUrlBytes)
    {
        return {std::nullopt, "url of " + std::to_string(url.size()) + " bytes is longer than " +
                                  std::to_string(kMaxUrlBytes) + ", ignoring this uri"};
    }
    const auto pieces = SchemeAndParameters(url);
    if (pieces.size() < 2)
    {
        return {std::nullopt, "parsedUrl too short, ignoring this uri"};
    }

    DeepLinkEvent event;
    event.IsNotificationLink = Plexo::EqualsIgnoringCase(pieces[0], NOTIFICATION_LINK_PREFIX);
    for (const std::string_view parameter : SplitDroppingEmpty(pieces[1], PARAMETER_SEPARATOR))
    {
        // Empty pieces before the key are dropped; the value is everything after the key's '=', so it may hold '='.
        const std::size_t keyStart = parameter.find_first_not_of(PARAMETER_VALUE_SEPARATOR);
        if (keyStart == std::string_view::npos)
            continue;
        const std::size_t keyEnd = parameter.find(PARAMETER_VALUE_SEPARATOR, keyStart);
        // Skips a piece with no '=' after its key, such as "id", and one with an empty value, such
        // as "id=". In "=id=12" keyStart is 1 and keyEnd is 3, which gives the key "id" and the
        // value "12".
        if (keyEnd == std::string_view::npos || keyEnd + 1 >= parameter.size())
            continue;
        const std::string_view key = parameter.substr(keyStart, keyEnd - keyStart);
        const std::string_view value = parameter.substr(keyEnd + 1);
        // The action is kept out of DLParameters, so a consumer of the event finds it in
        // ActionName alone.
        if (Plexo::EqualsIgnoringCase(key, ACTION_PARAMETER_KEY))
        {
            event.ActionName = std::string(value);
            PlexoLog::Verbose("dlEvent.ActionName : {0}", value);
            continue;
        }
        PlexoLog::Verbose("dlEvent.DLParameters key values : {0} : {1}", key, value);
        if (!event.DLParameters.TryAdd(std::string(key), std::string(value)))
        {
            return {std::nullopt, "parsedUrl repeats a parameter key, ignoring this uri"};
        }
    }
    // Pieces with an empty value were skipped above, so an empty name here means that no piece
    // gave an action.
    if (event.ActionName.empty())
    {
        return {std::nullopt, "parsedUrl does not contain a dl_action, ignoring this uri"};
    }
    return {std::move(event), {}};
}

std::optional<DeepLinkEvent> DeepLinkingUtil::ParseDeepLinkURL(std::string_view url)
{
    auto outcome = Parse(url);
    if (!outcome.Event)
        PlexoLog::Warn("{0}", outcome.Warning);
    return std::move(outcome.Event);
}

} // namespace Plexo::DeepLinking

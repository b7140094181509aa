#include "economy/storescreens/helpers/ShownText.h"

#include "core/Singleton.h"
#include "ui/framework/api/ITextManager.h"

#include <cstddef>
#include <utility>

namespace Corvane::Helper::Utils
{

std::string ShownText::Of(std::string text)
{
    return Of(std::move(text), {});
}

std::string ShownText::Of(std::string text, const std::vector<std::string>& args)
{
    if (text.empty())
        return text;
    // Get: the screens' own tests and a run without the text tables show the texts as given
    const auto* texts = Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get();
    std::string entry;
    if (texts == nullptr || !texts->TryRetrieveValueForKey(std::string(kTable) + "." + text, entry) || entry.empty())
        return text;
    // Each placeholder is replaced in one pass over the entry, so an argument holding "{1}" stays as it is.
    std::string shown;
    for (std::size_t at = 0; at < entry.size(); ++at)
    {
        const bool placeholder = entry[at] == '{' && at + 2 < entry.size() && entry[at + 1] >= '0' &&
                                 entry[at + 1] <= '9' && entry[at + 2] == '}';
        if (!placeholder)
        {
            shown.push_back(entry[at]);
            continue;
        }
        const auto index = static_cast<std::size_t>(entry[at + 1] - '0');
        if (index >= args.size())
            return text;
        shown.append(args[index]);
        at += 2;
    }
    return shown;
}

} // namespace Corvane::Helper::Utils

#include "economy/storescreens/helpers/ShownText.h"

#include "core/Singleton.h"
#include "ui/framework/api/ITextManager.h"

#include <utility>

namespace Corvane::Helper::Utils
{

std::string ShownText::Of(std::string text)
{
    if (text.empty())
        return text;
    // Get: the screens' own tests and a run without the text tables show the texts as given
    const auto* texts = Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get();
    std::string entry;
    if (texts == nullptr || !texts->TryRetrieveValueForKey(std::string(kTable) + "." + text, entry) || entry.empty() ||
        entry.find('{') != std::string::npos)
        return text;
    return entry;
}

} // namespace Corvane::Helper::Utils

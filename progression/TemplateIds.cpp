/*
 * Narrows a view past one leading prefix, then copies the rest.
 */
#include "progression/TemplateIds.h"

namespace Ruvadi::Progression
{

std::string RemoveIdPrefix(std::string_view templateId, std::string_view prefix)
{
    // An id equal to its prefix, such as "CA_", becomes empty.
    if (!prefix.empty() && templateId.starts_with(prefix))
        templateId.remove_prefix(prefix.size());
    return std::string(templateId);
}

} // namespace Ruvadi::Progression

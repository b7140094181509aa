#include "app/PlaceholderSystems.h"

#include <algorithm>

namespace Ruvadi::App
{

bool PlaceholderSystems::IsSessionSystem(std::string_view name)
{
    return std::find(kSessionSystems.begin(), kSessionSystems.end(), name) != kSessionSystems.end();
}

} // namespace Ruvadi::App

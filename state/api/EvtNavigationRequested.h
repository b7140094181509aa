#pragma once
// Sent on its StaticCh by deep links, toasts and quest navigation: open the screen that the parameters of a
// navigation link name (keys and values of NavigationConstants, such as "action" = "OPEN_SHOP").

#include <map>
#include <string>

namespace Ruvadi::State
{

struct EvtNavigationRequested
{
    std::map<std::string, std::string> DeepLinkParameters;
};

} // namespace Ruvadi::State

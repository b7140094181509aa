/*
 * Rewrites or refuses a picture address by its leading characters alone, without parsing the rest.
 */
#include "economy/storescreens/StoreImageAddress.h"

namespace Corvane::Store
{

std::optional<std::string> StoreImageAddress::Secure(std::string_view address)
{
    constexpr std::string_view kHttp = "http://";
    constexpr std::string_view kHttps = "https://";
    if (address.starts_with(kHttps) && address.size() > kHttps.size())
        return std::string(address);
    if (address.starts_with(kHttp) && address.size() > kHttp.size())
    {
        std::string secured(kHttps);
        secured.append(address.substr(kHttp.size()));
        return secured;
    }
    return std::nullopt;
}

} // namespace Corvane::Store

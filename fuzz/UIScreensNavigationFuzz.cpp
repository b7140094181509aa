// Feeds arbitrary text to the in-game link parser as a link that a toast or the outside world handed over. Every
// input gives a map or nothing, never a crash; a map holds at least one pair, each a key and a value of the text
// after the link's first "://", whole pieces between the dividers, and the text before it is the game's scheme.

#include "fuzz/FuzzSupport.h"
#include "state/api/NavigationConstants.h"
#include "ui/screens/api/NavigationUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi;
    using State::NavigationConstants;
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const auto parameters = UI::Screens::NavigationUtils::DeconstructSchema(url);
    if (!parameters)
        return 0;
    Fuzz::Require(!parameters->empty());
    const auto divider = url.find(NavigationConstants::URL_DIVIDER);
    Fuzz::Require(divider != std::string_view::npos);
    Fuzz::Require(url.substr(0, divider) == NavigationConstants::DEEP_LINK_SCHEMA);
    // Each pair is a whole piece of the rest: bounded by the rest's ends or the argument divider.
    const std::string rest(url.substr(divider + NavigationConstants::URL_DIVIDER.size()));
    const std::string wrapped = std::string(1, NavigationConstants::ARGUMENT_DIVIDER) + rest +
                                std::string(1, NavigationConstants::ARGUMENT_DIVIDER);
    for (const auto& [key, value] : *parameters)
    {
        Fuzz::Require(!key.empty() && !value.empty());
        for (const char divides : {NavigationConstants::ARGUMENT_DIVIDER, NavigationConstants::VALUE_DIVIDER})
            Fuzz::Require(key.find(divides) == std::string::npos && value.find(divides) == std::string::npos);
        const std::string piece = std::string(1, NavigationConstants::ARGUMENT_DIVIDER) + key +
                                  NavigationConstants::VALUE_DIVIDER + value + NavigationConstants::ARGUMENT_DIVIDER;
        Fuzz::Require(wrapped.find(piece) != std::string::npos);
    }
    // Parsing is a pure function of the text.
    Fuzz::Require(UI::Screens::NavigationUtils::DeconstructSchema(url) == parameters);
    return 0;
}

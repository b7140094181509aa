#pragma once
// In-game navigation links, "ruvadi://action=OPEN_SHOP;id=abc": the parameters a link carries, as the navigation
// request sends them. Pure functions over the text; a link is outside input (a tapped toast, a link that opened the
// app), so any length or bytes give a map or nothing, and nothing in it is used as a path or a command.
//
//     if (auto parameters = NavigationUtils::DeconstructSchema(url))
//         StaticCh<EvtNavigationRequested>::Send({std::move(*parameters)});

#include "state/api/NavigationConstants.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{

class NavigationUtils
{
public:
    using Parameters = std::map<std::string, std::string>;

    enum class SchemaStatus
    {
        Parsed,      // at least one pair, no key twice
        NotALink,    // empty, not beginning with "ruvadi", or without "://"
        NoParameter, // no piece split into a key and a value
        RepeatedKey, // a key given twice: the whole link is refused
    };

    struct Schema
    {
        SchemaStatus Status = SchemaStatus::NotALink;
        Parameters Values;             // empty unless Parsed
        std::vector<std::string> Keys; // the kept keys in link order, empty unless Parsed
    };

    // The link's pairs: the text after the first "://" split at every ';' and each piece at every '='; a piece that
    // gives exactly two non-empty parts is a pair, any other piece is skipped.
    [[nodiscard]] static Schema ParseSchema(std::string_view url)
    {
        using State::NavigationConstants;
        Schema schema;
        if (url.empty() || !url.starts_with(NavigationConstants::DEEP_LINK_SCHEMA))
            return schema;
        const auto divider = url.find(NavigationConstants::URL_DIVIDER);
        if (divider == std::string_view::npos)
            return schema;
        auto rest = url.substr(divider + NavigationConstants::URL_DIVIDER.size());
        Schema parsed{.Status = SchemaStatus::NoParameter, .Values = {}, .Keys = {}};
        while (true)
        {
            const auto end = rest.find(NavigationConstants::ARGUMENT_DIVIDER);
            const auto piece = rest.substr(0, end);
            const auto equals = piece.find(NavigationConstants::VALUE_DIVIDER);
            if (equals != std::string_view::npos && equals > 0 && equals + 1 < piece.size() &&
                piece.find(NavigationConstants::VALUE_DIVIDER, equals + 1) == std::string_view::npos)
            {
                std::string key(piece.substr(0, equals));
                if (parsed.Values.contains(key))
                    return Schema{.Status = SchemaStatus::RepeatedKey, .Values = {}, .Keys = {}};
                parsed.Values.emplace(key, std::string(piece.substr(equals + 1)));
                parsed.Keys.push_back(std::move(key));
            }
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
        if (!parsed.Values.empty())
            parsed.Status = SchemaStatus::Parsed;
        return parsed;
    }

    // The link's map from key to value; nothing for a text that is no link, a link without a pair, or one that
    // gives a key twice.
    [[nodiscard]] static std::optional<Parameters> DeconstructSchema(std::string_view url)
    {
        auto schema = ParseSchema(url);
        if (schema.Status != SchemaStatus::Parsed)
            return std::nullopt;
        return std::move(schema.Values);
    }
};

} // namespace Ruvadi::UI::Screens

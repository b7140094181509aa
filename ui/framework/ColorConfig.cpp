/*
 * Reads a JSON colour table into a ColorConfig field by field, so that one bad entry leaves the
 * other fields unaffected. FromJson starts from a config holding the defaults and overwrites what
 * parses. Errors go both to the log and to the caller's list, and a config is returned even when
 * the whole text is refused.
 */
#include "ui/framework/api/ColorConfig.h"

#include "core/LogGroup.h"
#include "engine/JsonFields.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Ruvadi::UI::Framework
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("ui.color_config", Core::LogLevel::Warning);
    return log;
}

// Texts nested deeper than this are refused before parsing (the table is one flat object with one list).
constexpr int kMaxDepth = 16;

// "#RRGGBBAA", or "#RRGGBB" (opaque).
std::optional<Engine::Color> ParseColor(const nlohmann::json& value)
{
    // Tested first because get_ref throws when the value is not a string.
    if (!value.is_string())
        return std::nullopt;
    return Engine::Color::FromHex(value.get_ref<const std::string&>());
}

} // namespace

std::shared_ptr<ColorConfig> ColorConfig::FromJson(std::string_view json, std::vector<std::string>& errors,
                                                   std::string name)
{
    // The name is copied, not moved, since the messages below still use it.
    auto config = std::make_shared<ColorConfig>(name);
    auto fail = [&](std::string error)
    {
        // Has to precede the move on the next line, after which the text can no longer be relied
        // on.
        Log().Error("{0}", error);
        errors.push_back(std::move(error));
    };
    if (!Engine::JsonFields::NestsWithin(json, kMaxDepth))
    {
        fail("colour table " + name + " is nested too deeply; every colour keeps its default");
        return config;
    }
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, hence the is_discarded test.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        fail("colour table " + name + " is not a JSON object; every colour keeps its default");
        return config;
    }
    for (const auto& [fieldName, value] : parsed.items())
    {
        if (fieldName == kTierListName)
        {
            if (!value.is_array())
            {
                fail("colour table " + name + ": " + fieldName + " is not a list of colours; it keeps its default");
                continue;
            }
            std::vector<Engine::Color> tiers;
            for (std::size_t i = 0; i < value.size(); ++i)
            {
                const auto color = ParseColor(value[i]);
                if (!color)
                {
                    fail("colour table " + name + ": " + fieldName + " entry " + std::to_string(i) +
                         " is not a colour #RRGGBBAA; the list keeps its default");
                    tiers.clear();
                    break;
                }
                tiers.push_back(*color);
            }
            // Equal sizes mean that every entry parsed. If the second of three fails, tiers is
            // cleared and 0 does not equal 3, so the default stays; an empty JSON list compares 0
            // with 0 and replaces the default with an empty list.
            if (tiers.size() == value.size())
                config->BriefcaseTierColor = std::move(tiers);
            continue;
        }
        const Field* field = nullptr;
        for (const Field& candidate : Fields())
            if (candidate.Name == fieldName)
            {
                field = &candidate;
                break;
            }
        // An unknown name is logged as a warning but not added to errors, so a caller that looks
        // only at that list does not learn of it.
        if (field == nullptr)
        {
            Log().Warning("colour table {0}: unknown field {1} ignored", name, fieldName);
            continue;
        }
        const auto color = ParseColor(value);
        if (!color)
        {
            fail("colour table " + name + ": " + fieldName + " is not a colour #RRGGBBAA; it keeps its default");
            continue;
        }
        (*config).*(field->Member) = *color;
    }
    return config;
}

} // namespace Ruvadi::UI::Framework

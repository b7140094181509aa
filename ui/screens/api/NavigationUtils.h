#pragma once
// In-game navigation links, "ruvadi://action=OPEN_SHOP;id=abc": the parameters a link carries, as the navigation
// request sends them, and what a toast shows and links to: its text keys, the tokens of its body and its link. The
// parsing is a pure function over the text; a link is outside input (a tapped toast, a link that opened the app), so
// any length or bytes give a map or nothing, and nothing in it is used as a path or a command. The toast functions
// read a toast's context strings, which come from the server: a wrong count is logged ("NavigationUtils") and gives
// no tokens or the map link, never an out-of-range read.
//
//     if (auto parameters = NavigationUtils::DeconstructSchema(url))
//         StaticCh<EvtNavigationRequested>::Send({std::move(*parameters)});

#include "core/LogGroup.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/NavigationConstants.h"
#include "ui/framework/api/TextReference.h"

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
        NotALink,    // empty, without "://", or a scheme other than exactly "ruvadi" before it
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
        // The scheme is exactly "ruvadi" up to the first "://": "ruvadix://" or "ruvadi:/x://" name another scheme.
        const auto divider = url.find(NavigationConstants::URL_DIVIDER);
        if (divider == std::string_view::npos || url.substr(0, divider) != NavigationConstants::DEEP_LINK_SCHEMA)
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

    using Context = std::vector<std::string>;
    using Tokens = std::vector<Framework::TextReference>;

    static constexpr std::string_view kQuestProgressUpdated = "TOAST_QUEST_PROGRESS_UPDATED";
    static constexpr std::string_view kQuestCompleted = "TOAST_QUEST_COMPLETED";

    [[nodiscard]] static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("NavigationUtils", Core::LogLevel::Error);
        return s_log;
    }

    [[nodiscard]] static std::string GetToastHeaderLocsKeyForToastType(std::string_view toastType)
    {
        return Joined("LOCS_ID_TOAST_TITLE_", toastType);
    }
    [[nodiscard]] static std::string GetToastBodyLocsKeyForToastType(std::string_view toastType)
    {
        return Joined("LOCS_ID_TOAST_BODY_", toastType);
    }
    [[nodiscard]] static std::string GetToastButtonLocsKeyForToastType(std::string_view toastType)
    {
        return Joined("LOCS_ID_TOAST_BTN_", toastType);
    }
    [[nodiscard]] static std::string GetToastContextLocsKeyForToastTypeAndContext(std::string_view toastType,
                                                                                  std::string_view context)
    {
        std::string key = Joined("LOCS_ID_TOAST_CONTEXT_", toastType);
        key += '_';
        key += context;
        return key;
    }

    // The tokens of a quest toast's body: progress gives the task and its two numbers (entries 0, 2 and 3 of
    // exactly four), completion the task (entry 0 of exactly two). A wrong count or another type is logged and
    // gives nothing, and the body shows without tokens.
    [[nodiscard]] static std::optional<Tokens> GetTextReferenceFromToastType(std::string_view toastType,
                                                                             const Context& context)
    {
        using Framework::TokenTypeEnum;
        const std::size_t expected = toastType == kQuestProgressUpdated ? 4U : toastType == kQuestCompleted ? 2U : 0U;
        if (expected == 0U)
        {
            Log().Error("GetTextReferenceFromToastType are not defined for type {0}", toastType);
            return std::nullopt;
        }
        if (context.size() != expected)
        {
            Log().Error("Toast context count mismatched for {0}", toastType);
            return std::nullopt;
        }
        if (expected == 4U)
            return Tokens{{TokenTypeEnum::Task, context[0]},
                          {TokenTypeEnum::Number, context[2]},
                          {TokenTypeEnum::Number, context[3]}};
        return Tokens{{TokenTypeEnum::Task, context[0]}};
    }

    // The link a tapped toast follows: the quest link for the two quest types, the bare "ruvadi://" (which parses
    // to nothing, so the tap goes nowhere) for every other type.
    [[nodiscard]] static std::string GetNavigationFromToastTypeAndContext(std::string_view toastType,
                                                                          const Context& context,
                                                                          const State::IInventoryManager* inventory)
    {
        if (toastType == kQuestProgressUpdated || toastType == kQuestCompleted)
            return EvaluateQuestNavigation(context, inventory);
        return Joined(State::NavigationConstants::DEEP_LINK_SCHEMA, State::NavigationConstants::URL_DIVIDER);
    }

    // "ruvadi://action=A;id=" + entry 0, A being "OPEN_MISSION" for a progress context (four entries) whose quest
    // giver record (entry 1) came from a daily mission, "OPEN_MAP" otherwise: also for a quest giver without a
    // source, a missing record or no inventory. An empty context gives an empty id, which the parser drops.
    [[nodiscard]] static std::string EvaluateQuestNavigation(const Context& context,
                                                             const State::IInventoryManager* inventory)
    {
        using State::NavigationConstants;
        using Source = Protos::Common::EncounterSource::SourceTypeOneofCase;
        std::string_view action = NavigationConstants::NAVIGATION_ACTION_OPEN_MAP;
        if (context.size() == 4U && inventory != nullptr)
        {
            const auto* questGiver = inventory->Get<Protos::Inventory::QuestGiverItemProto>(context[1]);
            if (questGiver != nullptr && questGiver->Source && questGiver->Source->SourceTypeCase() == Source::Daily)
                action = NavigationConstants::NAVIGATION_ACTION_OPEN_MISSION;
        }
        std::string link = Joined(NavigationConstants::DEEP_LINK_SCHEMA, NavigationConstants::URL_DIVIDER);
        link += NavigationConstants::NAVIGATION_PARAM_ACTION;
        link += NavigationConstants::VALUE_DIVIDER;
        link += action;
        link += NavigationConstants::ARGUMENT_DIVIDER;
        link += NavigationConstants::NAVIGATION_PARAM_ID;
        link += NavigationConstants::VALUE_DIVIDER;
        if (!context.empty())
            link += context[0];
        return link;
    }

private:
    [[nodiscard]] static std::string Joined(std::string_view head, std::string_view tail)
    {
        std::string text(head);
        text += tail;
        return text;
    }
};

} // namespace Ruvadi::UI::Screens

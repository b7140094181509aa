/*
 * Holds the economy options as one static table, together with the parsers behind it. Each row's
 * function checks the raw values and either writes them into AppOptions or returns an error
 * message. The step lists of --store and --vault have parsers of their own, while the other lists
 * are split inside their rows. A list is built in a local vector and moved into the options only
 * after its last piece has passed, so a bad piece leaves the options as they were.
 */
#include "roads/economy/EconomyOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;
using namespace OptionValues;

// buy:LOC:SLOT[:N] or info:LOC, comma-separated; an id is letters, digits and underscores.
Result<std::vector<AppOptions::StoreStep>> ParseStoreSteps(std::string_view list)
{
    using Step = AppOptions::StoreStep;
    // Every refusal in this parser goes through here, so each message gives the full grammar, the
    // reason and the whole list, not just the piece that failed.
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--store needs steps separated by commas, each buy:LOCATION:SLOT, buy:LOCATION:SLOT:N "
                         "or info:LOCATION ({0}), not '{1}'",
                         why, Echo(list)));
    };
    // The empty test is needed because all_of is true for an empty range. The cast is needed
    // because isalnum is undefined for negative values, which a plain char can hold for bytes
    // above 127.
    const auto isId = [](std::string_view id)
    {
        return !id.empty() &&
               std::all_of(id.begin(), id.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    };
    std::vector<Step> steps;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        // A length of npos takes the rest of the list, so the last piece needs no branch of its
        // own. An empty list or a trailing comma still yields an empty piece, which the checks on
        // parts refuse.
        std::string_view piece = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // One more than the steps accepted so far, so messages count from 1.
        const std::size_t number = steps.size() + 1;
        std::vector<std::string_view> parts;
        // Splits at every colon and keeps empty fields: "buy:Main:3" gives three parts, and
        // "buy:Main:" also gives three, the last one empty and refused by isId. When no colon is
        // left, substr(0, npos) takes the whole remainder.
        while (true)
        {
            const std::size_t colon = piece.find(':');
            parts.push_back(piece.substr(0, colon));
            if (colon == std::string_view::npos)
                break;
            piece = piece.substr(colon + 1);
        }
        if (parts.size() == 2 && parts[0] == "info")
        {
            if (!isId(parts[1]))
                return bad(Core::Format("step {0} names no location", number));
            // An info step has no slot, and the closing true is what sets it apart from a
            // purchase, which leaves that field at its default.
            steps.push_back(Step{std::string(parts[1]), std::string(), 1, true});
        }
        else if (parts.size() < 3 || parts.size() > 4 || parts[0] != "buy")
            return bad(Core::Format("step {0} is no buy:LOCATION:SLOT[:N] or info:LOCATION", number));
        else if (!isId(parts[1]) || !isId(parts[2]))
            return bad(Core::Format("step {0} names no location or slot", number));
        else
        {
            // The quantity starts at 1 and is overwritten only by a fourth part, so "buy:Main:3"
            // and "buy:Main:3:1" give the same step.
            Step step{std::string(parts[1]), std::string(parts[2]), 1};
            if (parts.size() == 4)
            {
                const std::string_view count = parts[3];
                const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), step.Quantity);
                // from_chars stops at the first byte it can't use and still reports success, so
                // the end is compared too: "5x" reads 5, stops short and is refused. A number too
                // large for the field comes back as an error.
                if (error != std::errc() || end != count.data() + count.size() || step.Quantity < 1)
                    return bad(Core::Format("step {0} has no quantity of 1 or more", number));
            }
            steps.push_back(std::move(step));
        }
        // Only the last piece has no comma behind it, so the list is returned once every piece has
        // been accepted.
        if (comma == std::string_view::npos)
            return steps;
        start = comma + 1;
    }
}

// "use:Tonic,discard:Credits:20,expand:Currencies": steps separated by commas, each an action and its item (a vault
// type for expand), discard with a quantity of 1 or more.
Result<std::vector<AppOptions::VaultStep>> ParseVaultSteps(std::string_view list)
{
    using Step = AppOptions::VaultStep;
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--vault needs steps separated by commas, each use:ITEM, discard:ITEM:N, briefcase:ITEM, "
                         "expand:TYPE, heal:ITEM or beacon:ITEM ({0}), not '{1}'",
                         why, Echo(list)));
    };
    // Action words match exactly, case included. A new action needs a row here and a mention in
    // the message above, and a branch like discard's if it takes more than an id.
    constexpr std::array<std::pair<std::string_view, Step::Action>, 6> kActions = {{
        {"use", Step::Action::Use},
        {"discard", Step::Action::Discard},
        {"briefcase", Step::Action::Briefcase},
        {"expand", Step::Action::Expand},
        {"heal", Step::Action::Heal},
        {"beacon", Step::Action::Beacon},
    }};
    std::vector<Step> steps;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::size_t number = steps.size() + 1;
        // Only the first colon separates the action: "discard:Credits:20" leaves "Credits:20",
        // which the discard branch splits again.
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos)
            return bad(Core::Format("step {0} has no ':'", number));
        const std::string_view action = piece.substr(0, colon);
        const auto known =
            std::find_if(kActions.begin(), kActions.end(), [action](const auto& row) { return row.first == action; });
        if (known == kActions.end())
            return bad(Core::Format("step {0} is no action", number));
        Step step;
        step.Kind = known->second;
        std::string_view id = piece.substr(colon + 1);
        if (step.Kind == Step::Action::Discard)
        {
            const std::size_t second = id.find(':');
            if (second == std::string_view::npos)
                return bad(Core::Format("step {0} has no quantity", number));
            // The count has to be taken before id is cut down to the part ahead of the colon.
            // "Credits:20" gives the count "20" and then the id "Credits".
            const std::string_view count = id.substr(second + 1);
            id = id.substr(0, second);
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
            if (error != std::errc() || end != count.data() + count.size() || value < 1)
                return bad(Core::Format("step {0} has no quantity of 1 or more", number));
            step.Count = value;
        }
        // Comes after the discard branch so that it sees the bare id for every action. Without the
        // empty test "use:" would pass, as all_of accepts an empty range.
        if (id.empty() || id.size() > kMaxScreenIdBytes || !std::all_of(id.begin(), id.end(), IsScreenIdByte))
            return bad(Core::Format("step {0} has no item id", number));
        step.Id = std::string(id);
        steps.push_back(std::move(step));
        if (comma == std::string_view::npos)
            return steps;
        start = comma + 1;
    }
}

// Each row gives the option's name, how many values it takes, their names and help text, and the
// function that applies them. The functions index v without checking its size, so the number in
// the row has to cover the highest index used.
const AppOptions::Option kOptions[] = {
    {"--reward-sample", "", 1, "STARS", "",
     "once landed, cache an encounter's scaled reward of two vault items for a spawn, send\n"
     "STARS stars earned (0 to 5) and play it on the encounter reward screen, closing it\n"
     "once its count-up has run",
     [](AppOptions& o, Values v)
     {
         const auto stars = ParseInteger<std::int32_t>(v[0]);
         // The optional is tested before it is read. Both ends of the range are allowed, so 0
         // stars is a valid request.
         if (!stars || *stars < 0 || *stars > AppOptions::kMaxRewardSampleStars)
             return Bad(Core::Format("--reward-sample needs 0 to {0} stars, not '{1}'",
                                     AppOptions::kMaxRewardSampleStars, Echo(v[0])));
         o.RewardSample = *stars;
         return Result<void>::Ok();
     }},
    {"--pool-draws", "", 2, "SEED N", "--pool-draws needs a seed and a count",
     "print the first N draws (0 to 1000000) of the pooled fights' generator for SEED and\n"
     "exit",
     [](AppOptions& o, Values v)
     {
         const auto seed = ParseInteger<std::int32_t>(v[0]);
         const auto count = ParseInteger<std::int64_t>(v[1]);
         // Only the count is tested for its sign. A count of 0 passes and prints an empty line;
         // the upper limit has a check of its own so that its message can name the limit.
         if (!seed || !count || *count < 0)
             return Bad(Core::Format("--pool-draws needs a seed and a count of 0 or more, not '{0} {1}'", Echo(v[0]),
                                     Echo(v[1])));
         if (*count > AppOptions::kMaxPoolDraws)
             return Bad(
                 Core::Format("--pool-draws prints at most {0} draws, not {1}", AppOptions::kMaxPoolDraws, *count));
         o.PoolDrawsAsked = AppOptions::PoolDraws{*seed, *count};
         return Result<void>::Ok();
     }},
    {"--pool-fight", "", 1, "SEED", "",
     "once landed, fill the faction-base fight from its pools with SEED and print its\n"
     "enemies, environment and difficulty",
     [](AppOptions& o, Values v)
     {
         const auto seed = ParseInteger<std::int32_t>(v[0]);
         if (!seed)
             return Bad(Core::Format("--pool-fight needs a seed, not '{0}'", Echo(v[0])));
         // 0 is a seed like the others: PoolRoad asks whether PoolFightSeed is set, not what it
         // holds.
         o.PoolFightSeed = *seed;
         return Result<void>::Ok();
     }},
    {"--vault", "", 1, "STEPS", "",
     "once landed, push the vault and play the comma-separated STEPS on its screens, each\n"
     "once the one before has ended: use:ITEM, discard:ITEM:N, briefcase:ITEM, expand:TYPE,\n"
     "heal:ITEM, beacon:ITEM",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto steps = ParseVaultSteps(v[0]);
         // The parser's message already names the option and its grammar, so it is passed on
         // unchanged.
         if (!steps)
             return Bad(steps.Error().Message);
         o.Vault = std::move(*steps);
         o.VaultRequested = true;
         return Result<void>::Ok();
     }},
    {"--store", "", 1, "STEPS", "",
     "once landed, push the store with the main store's feature, print its locations after\n"
     "each population and play the comma-separated steps on its screen: purchases buy:LOC:SLOT[:N]\n"
     "and info:LOC (the location's info popup, printed, then closed)",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto steps = ParseStoreSteps(v[0]);
         if (!steps)
             return Bad(steps.Error().Message);
         o.Store = std::move(*steps);
         o.StoreRequested = true;
         return Result<void>::Ok();
     }},
    {"--store-catalog", "", 0, "", "",
     "once landed and the store library has its catalogue, print its SKUs, blocked SKUs,\n"
     "the player's balances and the country code",
     [](AppOptions& o, Values)
     {
         // Only sets a flag. The road named at the end of the row is the one EconomyRoads lists
         // under --buy-sku, which serves both options.
         o.StoreCatalog = true;
         return Result<void>::Ok();
     },
     "StoreLibraryRoad"},
    {"--buy-sku", "", 1, "LIST", "",
     "once landed, buy each SKU of the comma-separated LIST in turn through the store\n"
     "library and print its result with the balances of the refresh that follows",
     [](AppOptions& o, Values v) -> Result<void>
     {
         std::vector<std::string> skus;
         // Ends through the error return or the break after the last piece. For "a,b" start goes
         // from 0 to 2. Duplicates are kept, so "a,a" puts the same SKU in the list twice.
         for (std::size_t start = 0;;)
         {
             const std::size_t comma = v[0].find(',', start);
             const std::string_view sku = v[0].substr(start, comma == std::string_view::npos ? comma : comma - start);
             // An empty piece is an error, so an empty LIST, a doubled comma and a trailing comma
             // are all refused.
             if (sku.empty() || sku.size() > kMaxScreenIdBytes || !std::all_of(sku.begin(), sku.end(), IsScreenIdByte))
                 return Bad(Core::Format("--buy-sku needs SKU ids (letters, digits, '_', '-', '.') separated by "
                                         "commas, not '{0}'",
                                         Echo(v[0])));
             skus.emplace_back(sku);
             if (comma == std::string_view::npos)
                 break;
             start = comma + 1;
         }
         o.BuySkus = std::move(skus);
         return Result<void>::Ok();
     }},
    {"--store-screens", "", 1, "STEPS", "",
     "once landed, load the store screens' template, print its tabs, categories, pictures and\n"
     "balances, then play the comma-separated steps on it: open:SKU, buy, tab:NAME,\n"
     "modal:SKU (the screens' modal about the item, its OK pressed a second later), close",
     [](AppOptions& o, Values v) -> Result<void>
     {
         using Step = AppOptions::StoreScreensStep;
         std::vector<Step> steps;
         const auto bad = [&]
         {
             return Bad(Core::Format("--store-screens needs steps separated by commas, each open:SKU, buy, tab:NAME, "
                                     "modal:SKU or close, not '{0}'",
                                     Echo(v[0])));
         };
         for (std::size_t start = 0;;)
         {
             const std::size_t comma = v[0].find(',', start);
             const std::string_view piece = v[0].substr(start, comma == std::string_view::npos ? comma : comma - start);
             const std::size_t colon = piece.find(':');
             const std::string_view action = piece.substr(0, colon);
             // An absent argument and an empty one both give an empty arg; the checks below look
             // at colon as well to tell "buy" from "buy:".
             const std::string_view arg =
                 colon == std::string_view::npos ? std::string_view() : piece.substr(colon + 1);
             Step step;
             // open, tab and modal need an argument, while buy and close must come without a
             // colon. So a bare "open", "buy:" and "close:x" all end in bad().
             if ((action == "open" || action == "tab" || action == "modal") && colon != std::string_view::npos &&
                 !arg.empty() && arg.size() <= kMaxScreenIdBytes && std::all_of(arg.begin(), arg.end(), IsScreenIdByte))
             {
                 // Modal is what remains after the other two words, so an action added to the
                 // condition above needs its own case here, or it would become a Modal.
                 step.Kind = action == "open"  ? Step::Action::Open
                             : action == "tab" ? Step::Action::Tab
                                               : Step::Action::Modal;
                 step.Arg = std::string(arg);
             }
             else if ((action == "buy" || action == "close") && colon == std::string_view::npos)
                 step.Kind = action == "buy" ? Step::Action::Buy : Step::Action::Close;
             else
                 return bad();
             steps.push_back(std::move(step));
             if (comma == std::string_view::npos)
                 break;
             start = comma + 1;
         }
         o.StoreScreens = std::move(steps);
         o.StoreScreensRequested = true;
         return Result<void>::Ok();
     }},
    {"--craft",
     "",
     1,
     "ID",
     "",
     "with --char-info, once the character info screen shows the hero, craft the\n"
     "training collectable ID, equip it and print the craft's and the save's answers\n"
     "(\"craft popup: open for ID\" once its popup is up, a second before the press)",
     [](AppOptions& o, Values v)
     {
         const std::string_view id = v[0];
         const bool word = IsWord(id);
         // The limit is the one for hero keys, and the message prints the same constant, so the
         // two stay in step.
         if (id.empty() || id.size() > AppOptions::kMaxHeroKeyBytes || !word)
             return Bad(Core::Format("--craft needs a collectable id of 1 to {0} letters, digits or '_', not '{1}'",
                                     AppOptions::kMaxHeroKeyBytes, Echo(id)));
         // id is only a view of the command line's value, so the options take a copy. The row's
         // closing "--char-info" names the option this one goes with: CraftRoad::Attach creates
         // nothing unless both are set.
         o.Craft = std::string(id);
         return Result<void>::Ok();
     },
     {},
     AppOptions::Repetition::Once,
     "--char-info"},
};

} // namespace

std::span<const AppOptions::Option> EconomyOptions()
{
    // The span points at the static table, so it stays valid for the rest of the run and the
    // caller has nothing to free.
    return kOptions;
}

} // namespace Ruvadi::App

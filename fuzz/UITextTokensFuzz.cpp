// Feeds arbitrary text with arbitrary typed parameters through the token processor of a standalone text manager
// that holds a small fixture of tables and game facts, so that tokens looking up keys can resolve. The input is the
// text up to its first NUL byte, then parameters, each a type byte (a token letter names its own type, any other
// byte picks one of the types by its value) and the parameter's text up to the next NUL byte.
//
// Tokens are replaced by the text of the lower-cased token wherever it occurs, also inside what an earlier token
// put in, so the checks below claim only what that rule keeps:
// - Without parameters nothing is replaced, and the answer is true only for a text without any brace.
// - A "}" without "{", a "{" left open, a malformed head or a token without its parameter answers false; with none
//   of those and only tokens of non-empty String parameters, it answers true.
// - Nothing before the first "{" or after the last "}" changes, and a text without a "{...}" pair is kept whole.
// - While no parameter, no answer of the fixture and no token text holds a brace, nothing outside the "{...}" pairs
//   changes: each run of such text is kept whole and in order, the text's first run leads the answer and its last
//   run ends it, and the answer's braces are the text's own (fewer when it answers true with a token written in
//   lower case). A text with a single token of a String parameter shows exactly the piece of the parameter's text
//   its selector picks, or the token as written when it is not in lower case.
// Each call is made twice and answers the same both times.
//
// Because an answer is searched again for every later token, a parameter text that holds tokens multiplies the
// text with each further token of the same parameter: a few hundred bytes grow past a hundred megabytes, and the
// replacements, each moving the rest of the text, take minutes. Inputs whose answer could grow past a megabyte that
// way are left out, so the run looks for other faults.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): TryProcessTokens 84/157, ParseHead 12/21, ReplaceAll 10/16;
// the rest of the file is the manager's loading, language switch and look-ups the tokens do not reach (144/882 in
// all). A function whose every line runs shows well under all its edges: UBSan's checks each add a branch to a
// handler.

#include "core/LogGroup.h"
#include "fuzz/FuzzSupport.h"
#include "ui/framework/text/Culture.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace Ruvadi::UI::Framework::Text;
using Ruvadi::Fuzz::Require;

constexpr TokenTypeEnum kTypes[] = {
    TokenTypeEnum::AwayMission,  TokenTypeEnum::Faction,         TokenTypeEnum::Character,
    TokenTypeEnum::String,       TokenTypeEnum::Equipables,      TokenTypeEnum::Effect,
    TokenTypeEnum::GearCategory, TokenTypeEnum::ShotItem,        TokenTypeEnum::VaultItem,
    TokenTypeEnum::Task,         TokenTypeEnum::AltRealities,    TokenTypeEnum::CampaignChapter,
    TokenTypeEnum::Number,       TokenTypeEnum::CombatAbilities, TokenTypeEnum::Player,
    TokenTypeEnum::Resource,     TokenTypeEnum::Target,          TokenTypeEnum::Trait,
    TokenTypeEnum::Plurality,    TokenTypeEnum::VaultType,       TokenTypeEnum::TaskType,
    TokenTypeEnum::Filter,       TokenTypeEnum::CrimeType,       TokenTypeEnum::RuvadiPouLabel,
};
constexpr std::size_t kMaxParameters = 64;

// The one entry of the fixture whose text holds a brace: a token of its own, left as written when it is read
// without parameters (a Target or Filter parameter "nested" answers it).
constexpr std::string_view kBracedEntry = "nested";

struct FixtureTable
{
    const char* Name;
    const char* Json;
};

constexpr FixtureTable kFixture[] = {
    {"CharacterInfo", R"({"ValueTable": [
        {"Key": "hero1.HeroName", "Value": "Blaze"}, {"Key": "hero1.FullName", "Value": "Ann Blaze"},
        {"Key": "hero1.Bio", "Value": "Born:raised"}, {"Key": "hero2.HeroName", "Value": "Frost"},
        {"Key": "hero2.IdentityShort", "Value": "Mo"}]})"},
    {"Common", R"({"ValueTable": [
        {"Key": "enemy", "Value": "the enemy"}, {"Key": "nested", "Value": "all {u1 foe:foes}"},
        {"Key": "fire.Name", "Value": "Fire"}, {"Key": "fire.Description", "Value": "Burns:hot"},
        {"Key": "noun", "Value": "Sword", "TextMetaData": {"Gender": 1}},
        {"Key": "far", "Value": "x", "TextMetaData": {"Gender": 9}}]})"},
    {"Resource",
     R"({"ValueTable": [{"Key": "gold.Name", "Value": "Gold"}, {"Key": "gold.ShortDescription", "Value": "Au"}]})"},
    {"Vault", R"({"ValueTable": [{"Key": "gem.Name", "Value": "Gem"}, {"Key": "gem.Description", "Value": "Shiny"}]})"},
    {"CampaignChapter", R"({"ValueTable": [{"Key": "ch1.Title", "Value": "Dawn"}]})"},
    {"AwayMission", R"({"ValueTable": [{"Key": "trip.Name", "Value": "Trip"}]})"},
    {"Task", R"({"ValueTable": [{"Key": "dig.Name", "Value": "Dig"}]})"},
};

const TextManager& Manager()
{
    static const TextManager manager = []
    {
        TextManager built;
        for (const auto& table : kFixture)
        {
            std::string error;
            Require(built.AddTable(table.Name, table.Json, error));
        }
        built.SetFacts(TextFacts{.PlayerAlias = [] { return std::optional<std::string>("Nova"); },
                                 .Profile =
                                     []
                                 {
                                     return std::optional<TextFacts::PlayerProfile>(TextFacts::PlayerProfile{"Ann", 2});
                                 },
                                 .CharacterPronouns = [](std::string_view id) -> std::optional<long long>
                                 {
                                     if (id == "hero1")
                                         return 2;
                                     if (id == "hero2")
                                         return 7;
                                     return std::nullopt;
                                 }});
        return built;
    }();
    return manager;
}

TokenTypeEnum TypeFromByte(unsigned char byte)
{
    if (const auto type = TokenTypeFromLetter(static_cast<char>(byte)))
        return *type;
    return kTypes[byte % std::size(kTypes)];
}

bool IsBrace(char c)
{
    return c == '{' || c == '}';
}

std::size_t BraceCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += IsBrace(c) ? 1 : 0;
    return count;
}

std::string_view TrimBraces(std::string_view text)
{
    while (!text.empty() && IsBrace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBrace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The "{...}" pairs of a text, each "}" closing the latest open "{"; a "}" with nothing open belongs to no pair.
struct Pairs
{
    std::vector<bool> Inside;       // per character: within a pair, its braces included
    std::vector<std::string> Texts; // each pair's token text: braces trimmed from its ends, lower-cased
    bool Any = false;
    std::size_t FirstOpen = 0; // the braces of the first pair closed
    std::size_t FirstClose = 0;
};

Pairs FindPairs(std::string_view text, const Culture& culture)
{
    Pairs pairs;
    pairs.Inside.assign(text.size(), false);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '{')
        {
            open.push_back(i);
        }
        else if (text[i] == '}' && !open.empty())
        {
            const std::size_t start = open.back();
            open.pop_back();
            for (std::size_t j = start; j <= i; ++j)
                pairs.Inside[j] = true;
            pairs.Texts.push_back(ToLowerText(TrimBraces(text.substr(start + 1, i - start - 1)), culture));
            if (!pairs.Any)
            {
                pairs.FirstOpen = start;
                pairs.FirstClose = i;
            }
            pairs.Any = true;
        }
    }
    return pairs;
}

// What the text's shape alone says of the answer, reading it as the token processor does (scanning stops at a "}"
// without "{" and at a token without its parameter).
struct Shape
{
    bool Fails = false;  // a stray "}", an open "{", a malformed head or a missing parameter
    bool Certain = true; // every token read names a String parameter with a non-empty text
};

Shape ReadShape(std::string_view text, const std::map<TokenTypeEnum, std::vector<const TextReference*>>& groups,
                const Culture& culture)
{
    Shape shape;
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '{')
        {
            open.push_back(i);
            continue;
        }
        if (text[i] != '}')
            continue;
        if (open.empty())
        {
            shape.Fails = true;
            return shape;
        }
        const std::size_t start = open.back();
        open.pop_back();
        const std::string token = ToLowerText(TrimBraces(text.substr(start + 1, i - start - 1)), culture);
        const std::string_view head = std::string_view(token).substr(0, token.find(' '));
        const auto dash = head.size() < 2 ? std::string_view::npos : head.find('-', 2);
        if (head.size() < 2 || !IsDigit(head[1]) ||
            (dash != std::string_view::npos && (dash + 1 >= head.size() || !IsDigit(head[dash + 1]))))
        {
            shape.Fails = true;
            shape.Certain = false;
            continue;
        }
        const auto type = TokenTypeFromLetter(head[0]);
        const auto group = type.has_value() ? groups.find(*type) : groups.end();
        const std::size_t number = static_cast<std::size_t>(head[1] - '0');
        if (group == groups.end() || number < 1 || number > group->second.size())
        {
            shape.Fails = true;
            return shape;
        }
        const TextReference& reference = *group->second[number - 1];
        if (reference.Type() != TokenTypeEnum::String || reference.Key().empty())
            shape.Certain = false;
    }
    if (!open.empty())
        shape.Fails = true;
    return shape;
}

// Calls the token processor twice; both calls answer the same.
bool Process(const TextManager& manager, std::string_view value, const std::vector<TextReference>* parameters,
             std::string& resolved)
{
    const bool ok = manager.TryProcessTokens("UI.fuzz", value, parameters, resolved);
    std::string again = "not yet";
    Require(manager.TryProcessTokens("UI.fuzz", value, parameters, again) == ok && again == resolved);
    return ok;
}

// The characters outside every pair, run by run, stay whole and in order; the first and last runs stay at the ends.
void RequireRunsKept(std::string_view value, const Pairs& pairs, std::string_view resolved)
{
    std::size_t from = 0;
    std::size_t i = 0;
    while (i < value.size())
    {
        if (pairs.Inside[i])
        {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < value.size() && !pairs.Inside[end])
            ++end;
        const std::string_view run = value.substr(i, end - i);
        std::size_t at = 0;
        if (i == 0)
            at = 0;
        else if (end == value.size())
            at = resolved.size() >= run.size() ? resolved.size() - run.size() : std::string_view::npos;
        else
            at = resolved.find(run, from);
        Require(at != std::string_view::npos && at >= from && resolved.substr(at, run.size()) == run);
        from = at + run.size();
        i = end;
    }
}

// The piece of `answer` that a token with this head shows: the selector's piece (1-based), the first piece without a
// selector or with 0, the whole answer when the selector is past the pieces.
std::string ShownPiece(std::string_view head, std::string_view answer)
{
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;)
    {
        const std::size_t colon = answer.find(':', start);
        pieces.push_back(
            answer.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    const std::size_t dash = head.find('-', 2);
    const std::size_t selector = dash == std::string_view::npos ? 0 : static_cast<std::size_t>(head[dash + 1] - '0');
    if (selector == 0)
        return std::string(pieces[0]);
    return std::string(selector <= pieces.size() ? pieces[selector - 1] : answer);
}

// The answer's braces are the text's braces with some left out.
bool BracesWithin(std::string_view value, std::string_view resolved)
{
    std::size_t at = 0;
    for (const char c : resolved)
    {
        if (!IsBrace(c))
            continue;
        while (at < value.size() && value[at] != c)
            ++at;
        if (at == value.size())
            return false;
        ++at;
    }
    return true;
}

// A bound of the answer's size: each token can put an answer in place of every "{" so far, and each answer brings
// at most as many "{" as the longest parameter text, the fixture or the text itself holds.
bool MayGrowPast(std::string_view value, const Pairs& pairs, const std::vector<TextReference>& parameters,
                 std::size_t limit)
{
    std::size_t opening = 1;
    std::size_t longest = value.size() + 32;
    for (const auto& reference : parameters)
    {
        opening = std::max(opening, BraceCount(reference.Key()) + 1);
        longest = std::max(longest, reference.Key().size());
    }
    if (opening == 1)
        return false;
    std::size_t braces = BraceCount(value) + 1;
    for (std::size_t i = 0; i < pairs.Texts.size(); ++i)
    {
        braces *= opening;
        if (braces * longest > limit)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Unresolved tokens log an error each; the run has no use for the lines.
    (void)Ruvadi::Core::LogGroup::Create("manager.text_manager", Ruvadi::Core::LogLevel::Off);
    (void)Manager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t valueEnd = bytes.find('\0');
    const std::string_view value = bytes.substr(0, valueEnd);
    std::vector<TextReference> parameters;
    for (std::size_t at = valueEnd;
         at != std::string_view::npos && at + 1 < bytes.size() && parameters.size() < kMaxParameters;)
    {
        const auto type = TypeFromByte(static_cast<unsigned char>(bytes[at + 1]));
        const std::size_t end = bytes.find('\0', at + 2);
        const std::size_t textStart = std::min(at + 2, bytes.size());
        parameters.emplace_back(
            type, std::string(bytes.substr(textStart,
                                           end == std::string_view::npos ? std::string_view::npos : end - textStart)));
        at = end;
    }

    const TextManager& manager = Manager();
    const Culture& culture = manager.GetCulture();
    const Pairs pairs = FindPairs(value, culture);
    if (MayGrowPast(value, pairs, parameters, std::size_t{1} << 20))
        return 0;

    // Without parameters no token resolves.
    std::string resolved;
    const bool plainOk = Process(manager, value, nullptr, resolved);
    Require(resolved == value);
    Require(plainOk == (BraceCount(value) == 0));

    const bool ok = Process(manager, value, &parameters, resolved);
    std::map<TokenTypeEnum, std::vector<const TextReference*>> groups;
    for (const auto& reference : parameters)
        groups[reference.Type()].push_back(&reference);
    const Shape shape = ReadShape(value, groups, culture);
    if (shape.Fails)
        Require(!ok);
    else if (shape.Certain)
        Require(ok);

    if (!pairs.Any)
    {
        Require(resolved == value);
        return 0;
    }
    // Only the span from the first "{" to the last "}" can change.
    const std::size_t first = value.find('{');
    const std::size_t last = value.rfind('}');
    Require(resolved.size() >= first + (value.size() - last - 1));
    Require(resolved.compare(0, first, value, 0, first) == 0);
    Require(resolved.compare(resolved.size() - (value.size() - last - 1), std::string::npos, value, last + 1) == 0);

    bool braceFree = true;
    for (const auto& reference : parameters)
    {
        const bool readsBracedEntry =
            (reference.Type() == TokenTypeEnum::Target || reference.Type() == TokenTypeEnum::Filter) &&
            TrimBraces(reference.Key()) == kBracedEntry;
        braceFree = braceFree && BraceCount(reference.Key()) == 0 && !readsBracedEntry;
    }
    for (const auto& text : pairs.Texts)
        braceFree = braceFree && BraceCount(text) == 0;
    if (!braceFree)
        return 0;
    RequireRunsKept(value, pairs, resolved);
    // One pair only, read before any stray "}", naming a String parameter: the answer is known to the character.
    const std::string_view inner = value.substr(pairs.FirstOpen + 1, pairs.FirstClose - pairs.FirstOpen - 1);
    const std::string_view head = std::string_view(pairs.Texts[0]).substr(0, pairs.Texts[0].find(' '));
    if (pairs.Texts.size() == 1 && value.substr(0, pairs.FirstOpen).find('}') == std::string_view::npos &&
        !shape.Fails && shape.Certain)
    {
        const auto& reference = *groups.at(TokenTypeEnum::String)[static_cast<std::size_t>(head[1] - '0') - 1];
        const std::string middle =
            inner == pairs.Texts[0] ? ShownPiece(head, reference.Key()) : std::string("{") + std::string(inner) + "}";
        Require(resolved == std::string(value.substr(0, pairs.FirstOpen)) + middle +
                                std::string(value.substr(pairs.FirstClose + 1)));
    }
    Require(BracesWithin(value, resolved));
    // A text that answers true resolved every token; when one of them is written as its lower-cased text, it is
    // replaced and takes its braces with it.
    bool written = false;
    for (const auto& text : pairs.Texts)
        written = written || value.find(std::string("{") + text + "}") != std::string_view::npos;
    if (ok && written)
        Require(BraceCount(resolved) < BraceCount(value));
    return 0;
}

/*
 * Keeps text tables by name, looks up and resolves their texts, builds keys, and reads and writes
 * the tables as JSON files. TryResolveString splits a key into table and entry, fetches the value
 * and has TryProcessTokens replace its tokens with answers from the caller's references. Create
 * sets up the game's manager, whose Startup asks to be called again until its loads are done;
 * without one, Instance gives a standalone manager that loads from a folder. Loading, lookup and
 * editing share m_tables, so a text can be found once its table is in. Edits to entries stay in
 * memory until a write method is called.
 */
#include "ui/framework/text/TextManager.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/EngineLog.h"
#include "engine/FileStore.h"
#include "engine/Runtime.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// The inventory keys its one player profile record "true".
constexpr std::string_view kProfileKey = "true";

// A function static, so the group is created at the first message and not in the unordered start
// of globals across source files.
Core::LogGroup& Log()
{
    static Core::LogGroup& log = Core::LogGroup::Create("manager.text_manager", Core::LogLevel::Error);
    return log;
}

// Strips braces from both ends, however many there are, and leaves those inside: "{{UI.Title}}"
// gives "UI.Title". A text of nothing but braces gives an empty view. The result points into
// `key`.
std::string_view TrimBraces(std::string_view key)
{
    const auto first = key.find_first_not_of("{}");
    if (first == std::string_view::npos)
    {
        return {};
    }
    return key.substr(first, key.find_last_not_of("{}") - first + 1);
}

// Table name and entry key, split at the first '.'; nothing when there is no '.'.
bool SplitKey(std::string_view key, std::string_view& table, std::string_view& entry)
{
    key = TrimBraces(key);
    const auto dot = key.find(TextManager::DelimiterToken);
    if (dot == std::string_view::npos)
    {
        return false;
    }
    // Later dots stay in the entry: "CharacterInfo.hero.Bio" gives table "CharacterInfo" and entry
    // "hero.Bio". Both views point into the caller's key and live no longer than it does.
    table = key.substr(0, dot);
    entry = key.substr(dot + 1);
    return true;
}

// Gives one piece more than there are dividers: an empty text gives one empty piece, and a divider
// at the end adds an empty last piece. The pieces are copies, so they outlive `text`.
std::vector<std::string> SplitPieces(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true)
    {
        const auto colon = text.find(TextManager::BodyDividingToken, start);
        pieces.emplace_back(
            text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
        {
            return pieces;
        }
        start = colon + 1;
    }
}

// Removes the prefix with its underscore wherever it stands, not just at the start:
// "TUTO_A_TUTO_B" without "TUTO" becomes "A_B". The search goes on from the place of the cut, so a
// marker that forms across the cut from text before it stays. An empty prefix returns early, since
// the marker would then be a bare "_" and strip the underscores from the id.
std::string RemovePrefix(std::string_view id, std::string_view prefix)
{
    std::string text(id);
    if (prefix.empty())
    {
        return text;
    }
    const std::string marker = std::string(prefix) + "_";
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
    {
        text.erase(at, marker.size());
    }
    return text;
}

// The id prefix of the template's kind; a kind without one has the empty prefix, after the envelope's warning.
std::string_view KindPrefixOf(const Protos::Gmt::RuvadiGMTProto& proto)
{
    const auto prefix = Protos::Gmt::GetPrefix(proto);
    if (!prefix.has_value())
    {
        Engine::EngineLog::Write(Engine::LogType::Warning, Protos::Gmt::PrefixWarning(proto.MessageTypeCase()));
        return {};
    }
    return *prefix;
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The parts of a token's head. The other members mean something only when Malformed is false; an
// empty Selector means the head had no divider.
struct ParsedHead
{
    bool Malformed = false;
    char Letter = 0;
    int Number = 0;
    std::string Field;
    std::optional<int> Selector;
};

// Type letter, parameter number (one digit), field up to the first '-', and the one-digit selector after it.
ParsedHead ParseHead(std::string_view head)
{
    ParsedHead parsed;
    // The shortest head is a letter and a digit. For "x1abc-2" the letter is 'x', the number 1,
    // the field "abc" and the selector 2. The number is a single digit, so "x12" has number 1 and
    // field "2".
    if (head.size() < 2 || head[1] < '0' || head[1] > '9')
    {
        parsed.Malformed = true;
        return parsed;
    }
    parsed.Letter = head[0];
    parsed.Number = head[1] - '0';
    const auto dash = head.find(TextManager::SpecialDivider, 2);
    parsed.Field = std::string(head.substr(2, dash == std::string_view::npos ? std::string_view::npos : dash - 2));
    if (dash != std::string_view::npos)
    {
        // A divider promises a selector, so "x1abc-" is malformed, while "x1abc" is complete
        // without one.
        if (dash + 1 >= head.size() || head[dash + 1] < '0' || head[dash + 1] > '9')
        {
            parsed.Malformed = true;
            return parsed;
        }
        parsed.Selector = head[dash + 1] - '0';
    }
    return parsed;
}

struct ResolvedToken
{
    std::string Text;
    std::string Answer;
    std::optional<int> Selector;
};

// The piece at `index` of a text divided at BodyDividingToken, as SplitPieces would list it; nothing past the last.
std::optional<std::string_view> PieceAt(std::string_view text, std::size_t index)
{
    // Steps over `index` dividers without building a list. Index 0 gives a piece for any text,
    // even an empty one.
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
    {
        const auto colon = text.find(TextManager::BodyDividingToken, start);
        if (colon == std::string_view::npos)
        {
            return std::nullopt;
        }
        start = colon + 1;
    }
    const auto colon = text.find(TextManager::BodyDividingToken, start);
    return text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
}

// The n-th reference (from 1) of the type in list order; null when the list holds fewer.
const TextReference* NthOfType(const std::vector<TextReference>* references, TokenTypeEnum type, int n)
{
    if (references == nullptr || n < 1)
    {
        return nullptr;
    }
    for (const auto& reference : *references)
    {
        // The counter goes down only on a matching type, because the second test is skipped
        // otherwise. In a list of types a, b, a, the second a is the third reference.
        if (reference.Type() == type && --n == 0)
        {
            return &reference;
        }
    }
    return nullptr;
}

// What ReplaceAll builds in: kept across the tokens of a resolution, so that their storage serves them all.
struct ReplaceBuffers
{
    std::string Text;
    std::vector<std::size_t> At;
};

// Replaces every occurrence of `from` in `text`, left to right, in one pass. False, and `text` unchanged, when the
// result would be longer than `limit`. The text is built in the buffers, which then hold the old one.
bool ReplaceAll(std::string& text, std::string_view from, std::string_view to, std::size_t limit,
                ReplaceBuffers& buffers)
{
    // The positions are gathered before anything is built, so the growth can be checked while
    // `text` is still untouched. `from` must not be empty, or the search would find the same place
    // for ever; the caller's text has at least its opening and closing token.
    buffers.At.clear();
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size()))
    {
        buffers.At.push_back(at);
    }
    const std::size_t count = buffers.At.size();
    if (count == 0)
    {
        return true;
    }
    // Compares by division, so that no product can overflow. With a limit of 200, a text of 100
    // bytes and 20 more bytes for each match, 5 matches pass (100 / 5 = 20) and 6 are refused (100
    // / 6 = 16). The min keeps the subtraction from wrapping when the text is already over the
    // limit; the room is then 0. A replacement no longer than `from` skips the check.
    if (to.size() > from.size() && (to.size() - from.size()) > (limit - std::min(limit, text.size())) / count)
    {
        return false;
    }
    std::string& replaced = buffers.Text;
    // `to` must not point into this buffer, which is emptied here before `to` is copied.
    replaced.clear();
    replaced.reserve(text.size() - count * from.size() + count * to.size());
    std::size_t copied = 0;
    for (const std::size_t at : buffers.At)
    {
        replaced.append(text, copied, at - copied);
        replaced.append(to);
        copied = at + from.size();
    }
    replaced.append(text, copied, std::string::npos);
    // Swapping keeps both allocations in use: the old text's storage becomes the buffer for the
    // next token.
    text.swap(replaced);
    return true;
}

} // namespace

bool TextManager::AddTable(const std::string& key, std::string_view json, std::string& error)
{
    // Parsed into a new table, so a corrupt text leaves the table already stored under `key` in
    // place, and a good one replaces it whole instead of merging with its entries.
    TextAsset table;
    std::string reason;
    if (!table.Load(json, reason))
    {
        error = std::string("text table ") + key + " is corrupt: " + reason;
        Log().Error("{0}", error);
        return false;
    }
    m_tables.insert_or_assign(key, std::move(table));
    return true;
}

void TextManager::AddTable(const std::string& key, TextAsset table)
{
    m_tables.insert_or_assign(key, std::move(table));
}

TextManager::TextManager(RegisterAsSystem)
{
    // Decides where LoadTextTables with a path reads from: this manager uses the asset loader, a
    // standalone one the folder.
    m_standalone = false;
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, kDependency);
}

void TextManager::Create()
{
    Log().Trace("created");
    auto manager = std::make_shared<TextManager>(RegisterAsSystem{});
    manager->SetFacts(GameFacts());
    // The app's culture, not the device's.
    if (const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); runtime != nullptr)
    {
        if (auto culture = Culture::FromName(runtime->App().Culture))
        {
            manager->SetCulture(std::move(*culture));
        }
        else
        {
            Log().Error("Unknown culture {0}: texts use the invariant culture", runtime->App().Culture);
        }
    }
    // Published last, so that whoever gets the manager through the singleton finds its facts and
    // culture already set.
    Core::Singleton<ITextManager>::Set(std::move(manager));
}

// The key itself is shown when it cannot be resolved in full. TryResolveString may fail with a
// partly replaced text in `text`, and that is overwritten too, so no half-resolved text reaches
// the screen from here.
std::string TextManager::ShownText(const std::string& key, const std::vector<TextReference>& parameters)
{
    std::string text;
    if (!Instance().TryResolveString(key, text, &parameters))
    {
        text = key;
    }
    return text;
}

// The functions capture nothing and look up their managers at each call. A text thus gets the
// player's data of that moment, and the managers are not needed while this one is being created.
TextFacts TextManager::GameFacts()
{
    TextFacts facts;
    facts.PlayerAlias = []() -> std::optional<std::string>
    {
        return Core::Singleton<State::IPlayerManager>::Require().PlayerAlias();
    };
    facts.Profile = []() -> std::optional<TextFacts::PlayerProfile>
    {
        const auto* profile =
            Core::Singleton<State::IInventoryManager>::Require().Get<Protos::PlayerProfileProto>(kProfileKey);
        if (profile == nullptr)
        {
            return std::nullopt;
        }
        return TextFacts::PlayerProfile{.PlayerName = profile->PlayerName, .Pronouns = profile->Pronouns};
    };
    facts.CharacterPronouns = [](std::string_view characterId) -> std::optional<long long>
    {
        const auto* info = Core::Singleton<State::IRosterManager>::Require().GetCharacterInfo(characterId);
        if (info == nullptr)
        {
            return std::nullopt;
        }
        return static_cast<long long>(info->Pronouns);
    };
    return facts;
}

// The registered manager is asked for at each call, so calls move to it as soon as Create has set
// it. Tables loaded into the standalone one stay there and are not carried over.
ITextManager& TextManager::Instance()
{
    if (auto* registered = Core::Singleton<ITextManager>::Get()) // Get: a sample without one: the standalone one
    {
        return *registered;
    }
    static TextManager standalone;
    return standalone;
}

// A standalone manager reads the folder before it returns. A registered one does not use `path`
// and starts loading the standard tables as assets.
void TextManager::LoadTextTables(std::string_view path, std::function<void()> onLoadCompleteCallback)
{
    if (m_standalone)
    {
        (void)LoadTextTablesFromFolder(std::filesystem::path(path));
        return;
    }
    LoadTextTables(std::move(onLoadCompleteCallback));
}

void TextManager::ReloadTextTables(std::string_view path, std::function<void()> onLoadCompleteCallback)
{
    // Cleared before loading, so a table that fails to load is absent afterwards instead of
    // showing its old texts. Lookups in a table fail until it has been added again.
    m_tables.clear();
    LoadTextTables(path, std::move(onLoadCompleteCallback));
}

void TextManager::ReleaseLoads()
{
    // No value means that no load was started since construction or the last Dispose, which
    // differs from a list whose loads have ended.
    if (!m_loading.has_value())
    {
        return;
    }
    for (const auto& load : *m_loading)
    {
        if (load.IsDone())
        {
            load.Release();
        }
    }
}

void TextManager::LoadTextTables(std::function<void()> onLoadCompleteCallback)
{
    ReleaseLoads();
    m_loading.emplace();
    std::vector<Engine::AsyncOperation> tasks;
    // The asset name has TableRoot appended, but the table is stored under the bare name, the one
    // that keys begin with. The callback holds a plain `this`, so the manager must still exist
    // when it runs.
    for (int i = 0; i < kStandardTableCount; ++i)
    {
        const std::string name(TextEnumHelper::EnumToString(static_cast<TableEnum>(i)));
        auto load = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::TextAsset>(
            name + std::string(TableRoot), [this, name](Engine::TextAsset& asset) { (void)AddTextAsset(asset, name); },
            {});
        // The operation is taken from the handle before the handle is moved into m_loading, which
        // keeps it for Startup to poll and ReleaseLoads to release.
        tasks.emplace_back(load);
        m_loading->push_back(std::move(load));
    }
    // A table that failed to load stays absent (the asset loader has logged it); the caller hears the end of the
    // batch all the same, since the tables that did load are usable.
    auto finished = std::make_shared<std::function<void()>>(std::move(onLoadCompleteCallback));
    Boot::Content::AssetLoadingExtensions::AwaitAssetList(
        tasks,
        [finished]
        {
            if (*finished)
            {
                (*finished)();
            }
        },
        [finished](const std::string& /*failure*/)
        {
            if (*finished)
            {
                (*finished)();
            }
        });
}

void TextManager::ReloadTextTables(std::function<void()> onLoadCompleteCallback)
{
    m_tables.clear();
    LoadTextTables(std::move(onLoadCompleteCallback));
}

bool TextManager::AddTextAsset(const Engine::TextAsset& asset, const std::string& key)
{
    std::string error;
    // The error text is dropped because AddTable has already logged it with the table's name.
    return AddTable(key, asset.Text(), error);
}

// Meant to be called until it returns Done. The first call clears the tables and starts the loads,
// and later calls just poll them. If a load was started through LoadTextTables beforehand,
// m_loading is already set and this waits for that one instead of starting another.
Core::RepeatCall TextManager::Startup(float /*deltaTime*/)
{
    if (!m_loading.has_value())
    {
        m_tables.clear();
        LoadTextTables({});
        return Core::RepeatCall::Again;
    }
    for (const auto& load : *m_loading)
    {
        if (!load.IsDone())
        {
            return Core::RepeatCall::Again;
        }
    }
    // Every table is parsed: the engine assets are not needed any more.
    ReleaseLoads();
    return Core::RepeatCall::Done;
}

Core::RepeatCall TextManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void TextManager::Dispose()
{
    // Released before the reset, which drops the handles. Resetting also matters to a later
    // Startup: with m_loading still set it would take the old loads for its own and leave the
    // tables empty.
    ReleaseLoads();
    m_loading.reset();
    m_tables.clear();
}

// Takes the name a table was stored under: the bare name for a standard table, the relative path
// without extension for one read from a folder. Null when there is none.
const TextAsset* TextManager::FindTable(std::string_view name) const
{
    const auto it = m_tables.find(name);
    return it == m_tables.end() ? nullptr : &it->second;
}

// Lists the names in the order of TableEnum. Other tables, such as those in the cinematics folder,
// play no part, so TablesLoaded can be true without them.
std::vector<std::string> TextManager::MissingStandardTables() const
{
    std::vector<std::string> missing;
    for (int i = 0; i < kStandardTableCount; ++i)
    {
        const auto name = TextEnumHelper::EnumToString(static_cast<TableEnum>(i));
        if (m_tables.find(name) == m_tables.end())
        {
            missing.emplace_back(name);
        }
    }
    return missing;
}

bool TextManager::TablesLoaded() const
{
    return MissingStandardTables().empty();
}

// A key without a '.' is logged, but a missing table or entry gives a quiet false. `result` is
// emptied first, so an old text does not survive a failed lookup.
bool TextManager::TryRetrieveValueForKey(std::string_view tableAndKey, std::string& result) const
{
    result.clear();
    std::string_view table;
    std::string_view entry;
    if (!SplitKey(tableAndKey, table, entry))
    {
        Log().Warning("Invalid key format was passed for string retrieval. Key: {0}", tableAndKey);
        return false;
    }
    const TextAsset* asset = FindTable(table);
    return asset != nullptr && asset->TryGetValue(entry, result);
}

// Louder than the value lookup: a missing table and a missing entry are logged as errors, and a
// key without a '.' is the quiet case. The pointer refers into the table and holds until that
// table changes.
bool TextManager::TryRetrieveMetadataForKey(std::string_view key, const TextMetaData*& result) const
{
    result = nullptr;
    std::string_view table;
    std::string_view entry;
    if (!SplitKey(key, table, entry))
    {
        return false;
    }
    const TextAsset* asset = FindTable(table);
    if (asset == nullptr)
    {
        Log().Error("Couldn't find table {0} for key {1}", table, key);
        return false;
    }
    if (!asset->TryGetMetadata(entry, result))
    {
        Log().Error("Couldn't find string for key {0}", key);
        return false;
    }
    return true;
}

// On false `result` is empty if the key was not found, but may hold a partly resolved text if a
// token failed, so callers have to check the return value. `parameterList` may be null; a text
// with tokens then fails, and one without still resolves.
bool TextManager::TryResolveString(std::string_view key, std::string& result,
                                   const std::vector<TextReference>* parameterList) const
{
    result.clear();
    std::string value;
    if (!TryRetrieveValueForKey(key, value))
    {
        return false;
    }
    if (value.find(OpeningToken) == std::string::npos)
    {
        result = std::move(value);
        return true;
    }
    return TryProcessTokens(key, value, parameterList, result);
}

// Works in two passes: the scan finds and answers the tokens, then the answers are put into a copy
// of the value. A token that is malformed or has an empty answer is left as it stands and the scan
// goes on; a missing parameter or a stray closing token ends the scan. In each case the answers
// found so far are still put in, and the result is false.
bool TextManager::TryProcessTokens(std::string_view originalKey, std::string_view value,
                                   const std::vector<TextReference>* parameterList, std::string& resolved) const
{
    bool ok = true;
    // A stack of opening positions: a closing token pairs with the latest one, so an inner token
    // is answered before the one around it.
    std::vector<std::size_t> open;
    // A text resolved once is not resolved again; a value holds a handful of tokens, so the list is searched.
    std::vector<ResolvedToken> tokens;
    const auto seen = [&tokens](std::string_view text)
    {
        return std::any_of(tokens.begin(), tokens.end(),
                           [text](const ResolvedToken& token) { return token.Text == text; });
    };
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        if (value[i] == OpeningToken)
        {
            open.push_back(i);
            continue;
        }
        if (value[i] != ClosingToken)
        {
            continue;
        }
        if (open.empty())
        {
            Log().Error("Incomplete token found: {0}", value);
            ok = false;
            open.clear();
            break;
        }
        const std::size_t start = open.back();
        open.pop_back();
        std::string text = ToLowerText(TrimBraces(value.substr(start + 1, i - start - 1)), m_culture);
        if (seen(text))
        {
            continue;
        }
        // The first space parts head from body: "x1abc one" has head "x1abc" and the one piece
        // "one". Without a space the whole text is the head and the body stays empty, which
        // differs from a space with nothing after it, whose body is one empty piece.
        const auto space = text.find(' ');
        const std::string_view head = std::string_view(text).substr(0, space);
        std::vector<std::string> body;
        if (space != std::string::npos)
        {
            body = SplitPieces(std::string_view(text).substr(space + 1));
        }
        const ParsedHead parsed = ParseHead(head);
        if (parsed.Malformed)
        {
            Log().Error("Could not resolve token:{0} Key:{1}", head, originalKey);
            ok = false;
            continue;
        }
        const auto type = TokenTypeFromLetter(parsed.Letter);
        // The number counts references of the token's own type, not places in the list. Number 0,
        // an unknown letter and a null list all end as a missing parameter.
        const TextReference* found = type.has_value() ? NthOfType(parameterList, *type, parsed.Number) : nullptr;
        if (found == nullptr)
        {
            Log().Error("Token had no corresponding parameter : {0} in key {1}", head, originalKey);
            ok = false;
            break;
        }
        const TextReference& reference = *found;
        std::string answer = reference.ResolveReference(parsed.Field, body, this);
        // An empty answer counts as a failure, so a reference cannot make a token vanish from the
        // text.
        if (answer.empty())
        {
            Log().Error("Could not resolve token:{0} Key:{1}", head, reference.Key());
            ok = false;
            continue;
        }
        // `head` is a view into `text`, so the move has to come after its last use. The field and
        // body pieces are copies and do not depend on it.
        tokens.push_back(
            ResolvedToken{.Text = std::move(text), .Answer = std::move(answer), .Selector = parsed.Selector});
    }
    if (!open.empty())
    {
        Log().Error("Incomplete token found: {0}", value);
        ok = false;
    }
    resolved = std::string(value);
    std::string braced;
    ReplaceBuffers buffers;
    for (const auto& token : tokens)
    {
        // No selector shows the first piece; a selector past the last piece shows the whole answer.
        const int selector = token.Selector.value_or(0);
        std::string_view shown = token.Answer;
        if (selector >= 0)
        {
            // Selectors count from 1 and pieces from 0, so 2 asks for index 1, and 0 and 1 both
            // ask for index 0. If an answer has three pieces, selector 3 shows the last and
            // selector 4 the whole answer.
            shown = PieceAt(token.Answer, static_cast<std::size_t>(std::max(selector - 1, 0))).value_or(shown);
        }
        braced.assign(1, OpeningToken).append(token.Text).push_back(ClosingToken);
        // An answer may hold the text of a later token, which then replaces it too: a text can grow without
        // bound that way, so it stops at a size no screen shows.
        if (!ReplaceAll(resolved, braced, shown, kMaxResolvedBytes, buffers))
        {
            Log().Error("Text of key {0} grows past {1} bytes as its tokens are replaced", originalKey,
                        kMaxResolvedBytes);
            // Goes back to the value as stored, because the text at this point has some tokens
            // replaced and others not.
            resolved = std::string(value);
            return false;
        }
    }
    return ok;
}

// Returns the text itself, not a key. The table's name includes the cinematics folder and
// TableRoot, and the entry is the decision and option ids joined by a '.'. A missing table gives a
// visible message in place of the text, a missing entry an empty string.
std::string TextManager::GetDialogueOptionTableTextValueKey(std::string_view cinematicId, std::string_view decisionId,
                                                            std::string_view optionId) const
{
    const std::string name = std::string(TextEnumHelper::EnumToString(TableCategories::cinematics)) + "/" +
                             std::string(cinematicId) + std::string(TableRoot);
    const TextAsset* table = FindTable(name);
    if (table == nullptr)
    {
        return std::string("MISSING TABLE: ") + std::string(cinematicId);
    }
    std::string value;
    (void)table->TryGetValue(std::string(decisionId) + "." + std::string(optionId), value);
    return value;
}

// Asks just for the fact that the field needs, so the codename can be had without a profile.
// Pronouns come back as the decimal number from the profile, not as words. True with an empty
// `value` is possible when the name itself is empty.
bool TextManager::GetPlayerFieldValue(PlayerFieldEnum playerField, std::string& value) const
{
    value.clear();
    switch (playerField)
    {
    case PlayerFieldEnum::Codename:
    {
        // An unset function counts as an unknown fact, since calling an empty std::function would
        // throw.
        const auto alias = m_facts.PlayerAlias ? m_facts.PlayerAlias() : std::nullopt;
        if (!alias.has_value())
        {
            return false;
        }
        value = *alias;
        return true;
    }
    case PlayerFieldEnum::Name:
    case PlayerFieldEnum::Pronouns:
    {
        const auto profile = m_facts.Profile ? m_facts.Profile() : std::nullopt;
        if (!profile.has_value())
        {
            return false;
        }
        value = playerField == PlayerFieldEnum::Name ? profile->PlayerName : std::to_string(profile->Pronouns);
        return true;
    }
    }
    return false;
}

// Keeps a table's file inside the chosen folder: after one optional "cinematics/" the rest has to
// be a single plain file name. "UI" and "cinematics/intro" pass; "cinematics/a/b", "../UI", "C:UI"
// and an empty name do not. Two dots in a row are refused anywhere, so "a..b" fails as well.
bool TextManager::IsWritableTableName(std::string_view tableName)
{
    constexpr std::string_view kCinematics = "cinematics/";
    if (tableName.substr(0, kCinematics.size()) == kCinematics)
    {
        tableName.remove_prefix(kCinematics.size());
    }
    return !tableName.empty() && tableName != "." && tableName.find("..") == std::string_view::npos &&
           tableName.find_first_of("/\\:") == std::string_view::npos && tableName.find('\0') == std::string_view::npos;
}

std::filesystem::path TextManager::FolderOr(const std::filesystem::path& path) const
{
    return path.empty() ? m_authoringFolder : path;
}

bool TextManager::WriteTable(const std::filesystem::path& folder, std::string_view tableName,
                             const TextAsset& table) const
{
    if (!IsWritableTableName(tableName))
    {
        Log().Error("Refused to write the text asset {0}: not a table name", tableName);
        return false;
    }
    Log().Trace("Writing text asset: {0}", tableName);
    // The tables are the user's files, not the client's own: they get the mode of the files a tool creates, and a
    // table in "cinematics/" gets its folder.
    const std::filesystem::path file = folder / (std::string(tableName) + ".json");
    // Passing an error code keeps create_directories from throwing. The code is not read, since
    // the result of the write below decides.
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    const auto written = Engine::FileStore::WriteUserFile(file, table.ToJson());
    if (!written.Ok())
    {
        Log().Error("Could not write the text asset {0}: {1}", tableName, written.Message);
        return false;
    }
    return true;
}

// Adds the folder's tables to those in memory and replaces the ones with the same name; nothing is
// cleared. A file that cannot be read or parsed makes the result false, but the files after it are
// still loaded.
bool TextManager::LoadTextTablesFromFolder(const std::filesystem::path& path)
{
    const std::filesystem::path folder = FolderOr(path);
    std::error_code error;
    bool ok = true;
    std::filesystem::recursive_directory_iterator it(folder, error);
    if (error)
    {
        Log().Error("Could not read the text folder {0}: {1}", folder.string(), error.message());
        return false;
    }
    for (; it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (error)
        {
            Log().Error("Could not read the text folder {0}: {1}", folder.string(), error.message());
            return false;
        }
        if (!it->is_regular_file(error) || it->path().extension() != ".json")
        {
            continue;
        }
        // The path relative to the folder, without its extension and with '/' on each platform, is
        // the table's name: "cinematics/intro.json" gives "cinematics/intro". Only the last
        // extension goes, so "a.b.json" gives "a.b", the reverse of how WriteTable names its file.
        auto relative = it->path().lexically_relative(folder);
        relative.replace_extension();
        const std::string name = relative.generic_string();
        const auto content = Engine::FileStore::ReadContent(it->path(), Engine::FileStore::kMaxFileBytes);
        std::string reason;
        if (!content.Result.Ok())
        {
            Log().Error("Could not read the text asset {0}: {1}", name, content.Result.Message);
            ok = false;
        }
        else if (!AddTable(name, content.Bytes, reason))
        {
            ok = false;
        }
    }
    return ok;
}

// Changes the table in memory. A table that does not exist yet is created first, which writes an
// empty file to the authoring folder; the new value reaches the disk with a later write.
bool TextManager::SetTextValue(const std::string& table, const std::string& key, const std::string& value,
                               std::optional<std::string> context, std::int32_t genderEnum, bool overwrite)
{
    if (!IsWritableTableName(table))
    {
        Log().Error("Refused the table name {0}", table);
        return false;
    }
    if (FindTable(table) == nullptr && !CreateTable(table))
    {
        return false;
    }
    // The lookup cannot miss here: the table was there before or CreateTable has just added it.
    TextAsset& asset = m_tables.find(table)->second;
    TextValue entry;
    const auto first = value.find_first_not_of(" \t\r\n");
    // Strips blanks at both ends, so "  Hello \n" is stored as "Hello" and a value of blanks alone
    // as empty.
    entry.Value =
        first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
    entry.Meta.Context = std::move(context);
    entry.Meta.Gender = genderEnum;
    std::string existing;
    // Without `overwrite` an existing text is kept, and the result is still true. SetEntry then
    // applies its own rules, so a value equal to its key is not stored, and an empty one over a
    // full one changes just the context.
    if (!asset.TryGetValue(key, existing) || overwrite || existing.empty())
    {
        asset.SetEntry(key, std::move(entry));
    }
    return true;
}

// Works on memory alone. RemoveEntry takes the last entry with the key, so if the key repeats,
// lookups go on finding the first one.
bool TextManager::RemoveTextValue(std::string_view table, std::string_view key)
{
    const auto it = m_tables.find(table);
    if (it == m_tables.end())
    {
        Log().Error("Invalid table provided to remove a text value: {0}", table);
        return false;
    }
    if (!it->second.RemoveEntry(key))
    {
        Log().Warning("Key {0} was not removed from {1} because it was not found", key, table);
        return false;
    }
    return true;
}

bool TextManager::CreateTable(const std::string& tableName)
{
    if (FindTable(tableName) != nullptr)
    {
        Log().Error("{0} Text Asset already exists", tableName);
        return false;
    }
    if (!IsWritableTableName(tableName))
    {
        Log().Error("Refused the table name {0}", tableName);
        return false;
    }
    TextAsset table;
    // The file comes first: if it cannot be written, no table is left in memory that has no file
    // behind it.
    if (!WriteTable(m_authoringFolder, tableName, table))
    {
        return false;
    }
    m_tables.emplace(tableName, std::move(table));
    Log().Trace("Created text asset: {0}", tableName);
    return true;
}

bool TextManager::WriteTextAllTablesToPath(const std::filesystem::path& path) const
{
    const std::filesystem::path folder = FolderOr(path);
    bool ok = true;
    for (const auto& [name, table] : m_tables)
    {
        // The write stands on the left of && so that it runs for each table; the other way round,
        // the first failure would skip the rest.
        ok = WriteTable(folder, name, table) && ok;
    }
    Log().Trace("All text assets written to folder: {0}", folder.string());
    return ok;
}

bool TextManager::WriteTextSingleTableToPath(const std::filesystem::path& path, std::string_view tableName) const
{
    const std::filesystem::path folder = FolderOr(path);
    const TextAsset* table = FindTable(tableName);
    if (table == nullptr)
    {
        return false;
    }
    if (!WriteTable(folder, tableName, *table))
    {
        return false;
    }
    Log().Trace("Text asset {0} written to folder: {1}", tableName, folder.string());
    return true;
}

bool TextManager::WriteTextSingleTableToPath(TableCategories category, std::string_view tableName) const
{
    // Prefixes the category's folder, so category cinematics with "intro" looks for the table
    // stored as "cinematics/intro". The name has to match the one in memory, including a TableRoot
    // ending if the table was stored with one.
    return WriteTextSingleTableToPath(m_authoringFolder, std::string(TextEnumHelper::EnumToString(category)) + "/" +
                                                             std::string(tableName));
}

// Joins the parts with DelimiterToken, so "HeroicChoice", "x" and "Title" give
// "HeroicChoice.x.Title". An empty part is not skipped and leaves two delimiters side by side; an
// empty list gives an empty key.
std::string TextManager::DeriveKey(const std::vector<std::string_view>& keys)
{
    std::string key;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        if (i > 0)
        {
            key += DelimiterToken;
        }
        key += keys[i];
    }
    return key;
}

std::string TextManager::CreateKey(const Protos::Gmt::RuvadiGMTProto& proto, std::string_view fieldName)
{
    return CreateKey(proto.TemplateId, KindPrefixOf(proto), fieldName);
}

// The result has no table name in front, so it is an entry key within a table. Id "PRE_GATE" with
// prefix "PRE" and field "Name" gives "GATE.Name"; a blank field gives "GATE", with no delimiter
// at the end.
std::string TextManager::CreateKey(std::string_view templateId, std::string_view kindPrefix, std::string_view fieldName)
{
    std::string key = RemovePrefix(templateId, kindPrefix);
    if (!IsBlank(fieldName))
    {
        key += DelimiterToken;
        key += fieldName;
    }
    return key;
}

std::string TextManager::CreateCampaignChapterKey(const Protos::Gmt::RuvadiGMTProto& proto, int chapterIdx,
                                                  std::string_view fieldName) const
{
    return CreateCampaignChapterKey(proto.TemplateId, KindPrefixOf(proto), chapterIdx, fieldName);
}

// Chapter indexes count from 0 and the numbers in keys from 1, with at least two digits: id
// "PRE_A", prefix "PRE", index 0 and field "Title" give "A_01.Title", and index 9 gives
// "A_10.Title". Unlike in CreateKey, the delimiter is added even when the field is blank.
std::string TextManager::CreateCampaignChapterKey(std::string_view templateId, std::string_view kindPrefix,
                                                  int chapterIdx, std::string_view fieldName)
{
    // Counted in 64 bits so that the last chapter index, INT_MAX, still has a number.
    const long long chapterNumber = static_cast<long long>(chapterIdx) + 1;
    // The digits are made without the sign, so the padding zero goes between sign and digit: index
    // -3 is number -2 and becomes "-02".
    std::string number = std::to_string(chapterNumber < 0 ? -chapterNumber : chapterNumber);
    if (number.size() < 2)
    {
        number.insert(0, 2 - number.size(), '0');
    }
    if (chapterNumber < 0)
    {
        number.insert(0, 1, '-');
    }
    return RemovePrefix(templateId, kindPrefix) + "_" + number + DelimiterToken + std::string(fieldName);
}

// The first part is the table's name as TextEnums spells it, because the lookup splits the key at
// the first '.' and searches for that table.
std::string TextManager::GetCharacterTextValueKey(CharacterFieldEnum characterField, std::string_view key) const
{
    return DeriveKey({"CharacterInfo", key, TextEnumHelper::EnumToString(characterField)});
}

std::string TextManager::GetTutorialTextValueKey(TutorialFieldEnum tutorialField, std::string_view key,
                                                 int dialogueIndex) const
{
    // Tutorial entries are keyed without the "TUTO_" of the id, and the index is appended for each
    // field: "TUTO_INTRO" with Dialogue and 2 gives "TutorialProto.INTRO.Dialogue.2".
    const std::string id = RemovePrefix(key, "TUTO");
    const std::string index = std::to_string(dialogueIndex);
    return DeriveKey({"TutorialProto", id, TextEnumHelper::EnumToString(tutorialField), index});
}

std::string TextManager::GetHeroicChoiceTextValueKey(HeroicChoiceFieldEnum fieldEnum, std::string_view key) const
{
    return DeriveKey({"HeroicChoice", key, TextEnumHelper::EnumToString(fieldEnum)});
}

std::string TextManager::GetGeneralTableTextValueKey(TableEnum table, GeneralFieldEnum field,
                                                     std::string_view key) const
{
    // A table or field value outside its enum throws std::out_of_range from EnumToString, so no
    // key is built from it.
    return DeriveKey({TextEnumHelper::EnumToString(table), key, TextEnumHelper::EnumToString(field)});
}

} // namespace Ruvadi::UI::Framework::Text

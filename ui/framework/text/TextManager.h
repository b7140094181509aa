#pragma once
// The text system: the tables by name, lookups of "Table.entry.key", the token processor over a value and its typed
// parameters, and the builders of the keys of entity texts.
//
// Lookups trim braces from a key's ends and split it at its first '.' only: table name, then the entry key with its
// own dots. A missing table or entry answers false with an empty result and no log.

#include "ui/framework/text/Culture.h"
#include "ui/framework/text/TextAsset.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextReference.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{

// What texts read of the running game: the player's alias and profile, a hero's pronoun number. Each answers
// nothing while its record does not exist (no player profile yet, a hero without character info).
struct TextFacts
{
    struct PlayerProfile
    {
        std::string PlayerName;
        long long Pronouns = 0;
    };
    std::function<std::optional<std::string>()> PlayerAlias;
    std::function<std::optional<PlayerProfile>()> Profile;
    std::function<std::optional<long long>(std::string_view characterId)> CharacterPronouns;
};

class TextManager
{
public:
    static constexpr std::string_view TextFolder = "../Ruvadi/Assets/text/";
    static constexpr std::string_view TableRoot = "-text";
    static constexpr std::string_view FileSearchPattern = "*.json";
    static constexpr char OpeningToken = '{';
    static constexpr char ClosingToken = '}';
    static constexpr char DelimiterToken = '.';
    static constexpr char BodyDividingToken = ':';
    static constexpr char SpecialDivider = '-';

    TextManager() = default;

    void SetCulture(Culture culture) { m_culture = std::move(culture); }
    [[nodiscard]] const Culture& GetCulture() const { return m_culture; }
    void SetFacts(TextFacts facts) { m_facts = std::move(facts); }
    [[nodiscard]] const TextFacts& Facts() const { return m_facts; }

    // Tables.
    // Parses `json` into a new table stored under `key` (replacing one of that name); a text that is no table
    // leaves the dictionary as it was and answers false with `error` naming the key.
    bool AddTable(const std::string& key, std::string_view json, std::string& error);
    void AddTable(const std::string& key, TextAsset table);
    [[nodiscard]] const TextAsset* FindTable(std::string_view name) const;
    [[nodiscard]] std::size_t TableCount() const { return m_tables.size(); }
    void Clear() { m_tables.clear(); }
    // True only when every one of the 29 standard tables is present (other tables do not count).
    [[nodiscard]] bool TablesLoaded() const;
    [[nodiscard]] std::vector<std::string> MissingStandardTables() const;

    // Lookups.
    bool TryRetrieveValueForKey(std::string_view tableAndKey, std::string& result) const;
    bool TryRetrieveMetadataForKey(std::string_view key, const TextMetaData*& result) const;
    bool TryResolveString(std::string_view key, std::string& result,
                          const std::vector<TextReference>* parameterList = nullptr) const;
    bool TryProcessTokens(std::string_view originalKey, std::string_view value,
                          const std::vector<TextReference>* parameterList, std::string& resolved) const;
    [[nodiscard]] std::string GetDialogueOptionTableTextValueKey(std::string_view cinematicId,
                                                                 std::string_view decisionId,
                                                                 std::string_view optionId) const;
    bool GetPlayerFieldValue(PlayerFieldEnum playerField, std::string& value) const;
    [[nodiscard]] static std::string GetString(std::string_view key) { return std::string(key); }

    // Key builders: they only join strings.
    [[nodiscard]] static std::string DeriveKey(const std::vector<std::string_view>& keys);
    // The template id without every "PREFIX_" of its kind (an empty prefix leaves it), then "." + field if the field
    // is not blank.
    [[nodiscard]] static std::string CreateKey(std::string_view templateId, std::string_view kindPrefix,
                                               std::string_view fieldName);
    [[nodiscard]] static std::string CreateCampaignChapterKey(std::string_view templateId,
                                                              std::string_view kindPrefix, int chapterIdx,
                                                              std::string_view fieldName);
    [[nodiscard]] static std::string GetCharacterTextValueKey(CharacterFieldEnum characterField,
                                                              std::string_view key);
    [[nodiscard]] static std::string GetTutorialTextValueKey(TutorialFieldEnum tutorialField, std::string_view key,
                                                             int dialogueIndex);
    [[nodiscard]] static std::string GetHeroicChoiceTextValueKey(HeroicChoiceFieldEnum fieldEnum,
                                                                 std::string_view key);
    [[nodiscard]] static std::string GetGeneralTableTextValueKey(TableEnum table, GeneralFieldEnum field,
                                                                 std::string_view key);

private:
    Culture m_culture = Culture::Invariant();
    TextFacts m_facts;
    std::map<std::string, TextAsset, std::less<>> m_tables;
};

} // namespace Ruvadi::UI::Framework::Text

#pragma once
// The text system: the tables by name, lookups of "Table.entry.key", the token processor over a value and its typed
// parameters, and the builders of the keys of entity texts.
//
// Lookups trim braces from a key's ends and split it at its first '.' only: table name, then the entry key with its
// own dots. A missing table or entry answers false with an empty result and no log.

#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/TextAsset.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/Culture.h"
#include "ui/framework/text/TextAsset.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextReference.h"

#include <cstdint>
#include <filesystem>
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

class TextManager final : public ITextManager, public Core::ISystem
{
public:
    static constexpr std::string_view kSystemName = "text_manager";
    static constexpr std::string_view kDependency = "addressables_manager";
    struct RegisterAsSystem
    {
    };

    static constexpr std::string_view TextFolder = "../Ruvadi/Assets/text/";
    static constexpr std::string_view TableRoot = "-text";
    static constexpr std::string_view FileSearchPattern = "*.json";
    static constexpr char OpeningToken = '{';
    static constexpr char ClosingToken = '}';
    static constexpr char DelimiterToken = '.';
    static constexpr char BodyDividingToken = ':';
    static constexpr char SpecialDivider = '-';
    // The longest text tokens may resolve to; a longer one is not resolved.
    static constexpr std::size_t kMaxResolvedBytes = 1u << 20;

    // A standalone manager (tools, tests): registers nothing.
    TextManager() = default;
    // The running game's manager: registers the system "text_manager", which starts after "addressables_manager".
    explicit TextManager(RegisterAsSystem);
    // At boot: makes the running game's manager and registers it as the ITextManager service.
    static void Create();
    // The registered ITextManager while the game runs; otherwise a standalone manager made on first use.
    [[nodiscard]] static ITextManager& Instance();
    // What a text display shows for a key: its text resolved through Instance(), or the key itself when it does not
    // resolve.
    [[nodiscard]] static std::string ShownText(const std::string& key, const std::vector<TextReference>& parameters);
    // The running game's facts: the player manager's alias, the inventory's player profile (the record "true") and
    // the roster's character info, each read from the service locator when a text asks; a manager or record that
    // does not exist yet answers nothing.
    [[nodiscard]] static TextFacts GameFacts();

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
    [[nodiscard]] bool TablesLoaded() const override;
    [[nodiscard]] std::vector<std::string> MissingStandardTables() const;

    // Loading while the game runs: asks the content system for the 29 standard tables at "NAME-text" and stores
    // each that loads under its name (replacing); a load that fails or a corrupt table leaves the table absent.
    // Tables added with AddTextAsset stay. `onLoadCompleteCallback` runs once every load has completed.
    void LoadTextTables(std::function<void()> onLoadCompleteCallback);
    void ReloadTextTables(std::function<void()> onLoadCompleteCallback);
    // The running game's manager loads from the content system (`path` unused); a standalone one reads the JSON
    // files below `path` (the authoring folder when empty) and runs no callback.
    void LoadTextTables(std::string_view path, std::function<void()> onLoadCompleteCallback) override;
    void ReloadTextTables(std::string_view path, std::function<void()> onLoadCompleteCallback) override;
    // Parses an asset someone else loaded into the table `key` (a cinematic's dialogue table).
    bool AddTextAsset(const Engine::TextAsset& asset, const std::string& key) override;
    // The system's start: the first call empties the tables and starts loading (Again); later calls answer Done once
    // every load has completed, successfully or not.
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    // Empties the tables and gives up the loads.
    void Dispose() override;
    [[nodiscard]] bool IsLoading() const { return m_loading.has_value(); }

    // Lookups.
    bool TryRetrieveValueForKey(std::string_view tableAndKey, std::string& result) const override;
    bool TryRetrieveMetadataForKey(std::string_view key, const TextMetaData*& result) const override;
    bool TryResolveString(std::string_view key, std::string& result,
                          const std::vector<TextReference>* parameterList = nullptr) const override;
    bool TryProcessTokens(std::string_view originalKey, std::string_view value,
                          const std::vector<TextReference>* parameterList, std::string& resolved) const;
    [[nodiscard]] std::string GetDialogueOptionTableTextValueKey(std::string_view cinematicId,
                                                                 std::string_view decisionId,
                                                                 std::string_view optionId) const override;
    bool GetPlayerFieldValue(PlayerFieldEnum playerField, std::string& value) const override;
    [[nodiscard]] std::string GetString(std::string_view key) const override { return std::string(key); }
    [[nodiscard]] std::string GetStringFormatted(std::string_view key,
                                                 const std::vector<std::string>& /*args*/) const override
    {
        return std::string(key);
    }

    // Authoring: tools read, change and write the JSON tables of a folder. A table name is a file name without
    // ".json", or "cinematics/" and one; a name with "..", an absolute path, a drive, a backslash or any other
    // folder is refused with an error and writes nothing. Writes replace each file atomically, so a failed write
    // leaves the old table.
    [[nodiscard]] static bool IsWritableTableName(std::string_view tableName);
    void SetAuthoringFolder(std::filesystem::path folder) { m_authoringFolder = std::move(folder); }
    // Reads every "*.json" below the folder (the authoring folder when empty) under its relative path without the
    // extension; a file that is no table is an error and skipped. False when any file failed.
    bool LoadTextTablesFromFolder(const std::filesystem::path& folder);
    // Stores one entry, creating (and writing) the table when missing; an existing non-empty value stays unless
    // `overwrite`. False when the table name is refused or the new table could not be written.
    bool SetTextValue(const std::string& table, const std::string& key, const std::string& value,
                      std::optional<std::string> context, std::int32_t genderEnum, bool overwrite) override;
    bool RemoveTextValue(std::string_view table, std::string_view key) override;
    bool CreateTable(const std::string& tableName);
    bool WriteTextAllTablesToPath(const std::filesystem::path& path) const override;
    bool WriteTextSingleTableToPath(const std::filesystem::path& path, std::string_view tableName) const override;
    bool WriteTextSingleTableToPath(TableCategories category, std::string_view tableName) const override;

    // Key builders: they only join strings.
    [[nodiscard]] static std::string DeriveKey(const std::vector<std::string_view>& keys);
    // The template id without every "PREFIX_" of its kind (an empty prefix leaves it), then "." + field if the field
    // is not blank. The template forms take the prefix from the envelope's kind; a kind without one keeps the id
    // whole and writes the envelope's "not defined in SubTypes table" warning to the engine log.
    [[nodiscard]] static std::string CreateKey(const Protos::Gmt::RuvadiGMTProto& proto, std::string_view fieldName);
    [[nodiscard]] static std::string CreateKey(std::string_view templateId, std::string_view kindPrefix,
                                               std::string_view fieldName);
    // The prefix-less id, "_", chapterIdx + 1 in at least two digits (a minus before them when negative; INT_MAX
    // gives 2147483648), then "." + field always.
    [[nodiscard]] std::string CreateCampaignChapterKey(const Protos::Gmt::RuvadiGMTProto& proto, int chapterIdx,
                                                       std::string_view fieldName) const override;
    [[nodiscard]] static std::string CreateCampaignChapterKey(std::string_view templateId, std::string_view kindPrefix,
                                                              int chapterIdx, std::string_view fieldName);
    [[nodiscard]] std::string GetCharacterTextValueKey(CharacterFieldEnum characterField,
                                                       std::string_view key) const override;
    [[nodiscard]] std::string GetTutorialTextValueKey(TutorialFieldEnum tutorialField, std::string_view key,
                                                      int dialogueIndex) const override;
    [[nodiscard]] std::string GetHeroicChoiceTextValueKey(HeroicChoiceFieldEnum fieldEnum,
                                                          std::string_view key) const override;
    [[nodiscard]] std::string GetGeneralTableTextValueKey(TableEnum table, GeneralFieldEnum field,
                                                          std::string_view key) const override;

private:
    bool m_standalone = true;
    Culture m_culture = Culture::Invariant();
    TextFacts m_facts;
    [[nodiscard]] std::filesystem::path FolderOr(const std::filesystem::path& path) const;
    bool WriteTable(const std::filesystem::path& folder, std::string_view tableName, const TextAsset& table) const;

    void ReleaseLoads();

    std::optional<std::vector<Engine::AsyncOperationHandle<Engine::TextAsset>>> m_loading;
    std::filesystem::path m_authoringFolder{std::string(TextFolder)};
    std::map<std::string, TextAsset, std::less<>> m_tables;
};

} // namespace Ruvadi::UI::Framework::Text

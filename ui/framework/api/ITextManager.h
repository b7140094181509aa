#pragma once
// The text system as its callers see it: lookups of "Table.entry.key" and their tokens, the loading of the tables,
// the authoring of JSON tables and the builders of the keys of entity texts. The running game's manager is
// registered as Singleton<ITextManager> at boot (ui/framework/text/TextManager); a caller that finds none shows the
// key itself.
//
//     std::string shown;
//     if (auto* texts = Core::Singleton<ITextManager>::Get(); texts == nullptr || !texts->TryResolveString(key, shown))
//         shown = key;

#include "engine/TextAsset.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/api/TextTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class RuvadiGMTProto;
}

namespace Ruvadi::UI::Framework
{

class ITextManager
{
public:
    virtual ~ITextManager() = default;

    // Authoring: stores one entry, creating the table when missing. False when the table name is refused or a new
    // table could not be written.
    virtual bool SetTextValue(const std::string& table, const std::string& key, const std::string& value,
                              std::optional<std::string> context, std::int32_t genderEnum, bool overwrite) = 0;
    // Authoring: removes one entry; false when there was none.
    virtual bool RemoveTextValue(std::string_view table, std::string_view key) = 0;
    // True when the key was found and all its tokens resolved.
    virtual bool TryResolveString(std::string_view key, std::string& result,
                                  const std::vector<TextReference>* parameterList = nullptr) const = 0;
    // Starts loading all standard tables (the game: from the content system, `path` unused; authoring: the JSON
    // files below `path`, the default folder when empty).
    virtual void LoadTextTables(std::string_view path, std::function<void()> onLoadCompleteCallback) = 0;
    // Parses the asset's JSON text into the table `key`; false when it is no table.
    virtual bool AddTextAsset(const Engine::TextAsset& asset, const std::string& key) = 0;
    // Empties the tables and loads again.
    virtual void ReloadTextTables(std::string_view path, std::function<void()> onLoadCompleteCallback) = 0;
    virtual bool WriteTextAllTablesToPath(const std::filesystem::path& path) const = 0;
    // The raw value.
    virtual bool TryRetrieveValueForKey(std::string_view tableAndKey, std::string& result) const = 0;
    virtual bool TryRetrieveMetadataForKey(std::string_view key, const TextMetaData*& result) const = 0;
    virtual bool WriteTextSingleTableToPath(const std::filesystem::path& path, std::string_view tableName) const = 0;
    virtual bool WriteTextSingleTableToPath(TableCategories category, std::string_view tableName) const = 0;
    // True only when every one of the 29 standard tables is present.
    [[nodiscard]] virtual bool TablesLoaded() const = 0;
    // The key of a campaign chapter's field: the template's id without its kind's prefix, "_", the chapter number
    // (chapterIdx + 1, at least two digits) and "." + fieldName, the dot even for an empty field ("Abc_01.Title").
    [[nodiscard]] virtual std::string CreateCampaignChapterKey(const Protos::Gmt::RuvadiGMTProto& proto, int chapterIdx,
                                                               std::string_view fieldName) const = 0;
    [[nodiscard]] virtual std::string GetCharacterTextValueKey(CharacterFieldEnum characterField,
                                                               std::string_view key) const = 0;
    [[nodiscard]] virtual std::string GetTutorialTextValueKey(TutorialFieldEnum tutorialField, std::string_view key,
                                                              int dialogueIndex) const = 0;
    [[nodiscard]] virtual std::string GetHeroicChoiceTextValueKey(HeroicChoiceFieldEnum fieldEnum,
                                                                  std::string_view key) const = 0;
    // The option's text (a value, not a key).
    [[nodiscard]] virtual std::string GetDialogueOptionTableTextValueKey(std::string_view cinematicId,
                                                                         std::string_view decisionId,
                                                                         std::string_view optionId) const = 0;
    [[nodiscard]] virtual std::string GetGeneralTableTextValueKey(TableEnum table, GeneralFieldEnum field,
                                                                  std::string_view key) const = 0;
    virtual bool GetPlayerFieldValue(PlayerFieldEnum playerField, std::string& value) const = 0;
    // The key itself.
    [[nodiscard]] virtual std::string GetString(std::string_view key) const = 0;
    // The key itself; the arguments are not used.
    [[nodiscard]] virtual std::string GetStringFormatted(std::string_view key,
                                                         const std::vector<std::string>& args) const = 0;
};

} // namespace Ruvadi::UI::Framework

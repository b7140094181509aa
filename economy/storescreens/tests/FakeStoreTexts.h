/*
 * Answers text lookups from a map in memory, so that a test can predict a label without loading
 * any table. The three working lookups share GetString, so an entry put into Table changes all of
 * them, and an empty Table makes a screen show its keys. The remaining overrides satisfy the
 * interface with a fixed answer: loading reports itself done at once, and the others return false
 * or an empty string.
 */
#pragma once
// A text manager for the store screens' tests: GetString answers the table's text of a key, or the key itself;
// GetStringFormatted answers "key(a,b,c)" so that tests see the arguments. Nothing else is used by the screens.

#include "ui/framework/api/ITextManager.h"

#include <map>
#include <string>
#include <vector>

namespace Corvane::Store::Testing
{

class FakeStoreTexts final : public Ruvadi::UI::Framework::ITextManager
{
public:
    // Tests may fill this directly. The transparent comparison lets find and contains take a
    // string_view without building a string first.
    std::map<std::string, std::string, std::less<>> Table;

    [[nodiscard]] std::string GetString(std::string_view key) const override
    {
        const auto found = Table.find(key);
        return found == Table.end() ? std::string(key) : found->second;
    }
    // With an empty table, "hours_minutes_timer" and the arguments 0 and 2 give
    // "hours_minutes_timer(0,2)". Placeholders in a table's text are not filled in: "{0}h" with
    // the argument 1 gives "{0}h(1)". Without arguments the brackets still appear, as in "key()".
    [[nodiscard]] std::string GetStringFormatted(std::string_view key,
                                                 const std::vector<std::string>& args) const override
    {
        std::string text = GetString(key) + "(";
        for (std::size_t i = 0; i < args.size(); ++i)
            text += (i == 0 ? "" : ",") + args[i];
        return text + ")";
    }

    bool SetTextValue(const std::string&, const std::string&, const std::string&, std::optional<std::string>,
                      std::int32_t, bool) override
    {
        return false;
    }
    bool RemoveTextValue(std::string_view, std::string_view) override { return false; }
    // The result is written even when the answer is false; it then holds the key itself, so a
    // caller has to look at the return value to tell the two apart.
    bool TryResolveString(std::string_view key, std::string& result,
                          const std::vector<Ruvadi::UI::Framework::TextReference>*) const override
    {
        result = GetString(key);
        return Table.contains(key);
    }
    // The callback runs inside the call, before it returns, so a caller waiting for the tables
    // goes on without a frame passing. The check is needed because calling an empty std::function
    // throws.
    void LoadTextTables(std::string_view, std::function<void()> done) override
    {
        if (done)
            done();
    }
    bool AddTextAsset(const Ruvadi::Engine::TextAsset&, const std::string&) override { return false; }
    void ReloadTextTables(std::string_view, std::function<void()> done) override
    {
        if (done)
            done();
    }
    bool WriteTextAllTablesToPath(const std::filesystem::path&) const override { return false; }
    // Does not look into Table: a key that GetString knows is still reported as missing here, and
    // the output is left untouched.
    bool TryRetrieveValueForKey(std::string_view, std::string&) const override { return false; }
    // The pointer is not assigned, so a caller must not read it after the false answer.
    bool TryRetrieveMetadataForKey(std::string_view, const Ruvadi::UI::Framework::TextMetaData*&) const override
    {
        return false;
    }
    bool WriteTextSingleTableToPath(const std::filesystem::path&, std::string_view) const override { return false; }
    bool WriteTextSingleTableToPath(Ruvadi::UI::Framework::TableCategories, std::string_view) const override
    {
        return false;
    }
    // True from the start, since there is nothing to load; code that waits for the tables is not
    // held up.
    [[nodiscard]] bool TablesLoaded() const override { return true; }
    [[nodiscard]] std::string CreateCampaignChapterKey(const Ruvadi::Protos::Gmt::RuvadiGMTProto&, int,
                                                       std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::string GetCharacterTextValueKey(Ruvadi::UI::Framework::CharacterFieldEnum,
                                                       std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::string GetTutorialTextValueKey(Ruvadi::UI::Framework::TutorialFieldEnum, std::string_view,
                                                      int) const override
    {
        return {};
    }
    [[nodiscard]] std::string GetHeroicChoiceTextValueKey(Ruvadi::UI::Framework::HeroicChoiceFieldEnum,
                                                          std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::string GetDialogueOptionTableTextValueKey(std::string_view, std::string_view,
                                                                 std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::string GetGeneralTableTextValueKey(Ruvadi::UI::Framework::TableEnum,
                                                          Ruvadi::UI::Framework::GeneralFieldEnum,
                                                          std::string_view) const override
    {
        return {};
    }
    bool GetPlayerFieldValue(Ruvadi::UI::Framework::PlayerFieldEnum, std::string&) const override { return false; }
};

} // namespace Corvane::Store::Testing

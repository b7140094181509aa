// Feeds arbitrary bytes as the JSON of a text table, through a standalone text manager and straight into a table
// that already has entries. A text that is no table is refused with an error naming the table and changes nothing:
// the table stays absent from the manager, the other table stays as it was, the filled table keeps its entries. A
// text that is a table is stored, and its JSON form reads back into an equal table (same times, same entries in the
// same order) that writes the same JSON again; a lookup finds the first entry of its key. No input crashes.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): TextAsset::Load 24/41, ApplyEntry 34/52 and the JSON writer
// (TextAsset.cpp 105/250); TextManager.cpp is the token processor and the text look-ups, of which only AddTable 11/21
// reads a table (127/1132 in all). A function whose every line runs shows well under all its edges: UBSan's checks
// each add a branch to a handler.

#include "core/LogGroup.h"
#include "fuzz/FuzzSupport.h"
#include "ui/framework/text/TextAsset.h"
#include "ui/framework/text/TextManager.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{

using namespace Ruvadi::UI::Framework::Text;
using Ruvadi::Fuzz::Require;

constexpr std::string_view kFixture = R"({"Created": "01/02/2026 10:00", "Edited": "01/03/2026 11:30", "ValueTable": [
    {"Key": "hello", "Value": "Hello", "TextMetaData": {"Context": "a greeting", "Gender": 0}},
    {"Key": "sword.Name", "Value": "Sword", "TextMetaData": {"Context": null, "Gender": 1}},
    {"Key": "hello", "Value": "Hello again"}]})";

// The table already in the manager, and the table the input is read over; made once.
const TextAsset& Fixture()
{
    static const TextAsset fixture = []
    {
        TextAsset table;
        std::string error;
        Require(table.Load(kFixture, error));
        return table;
    }();
    return fixture;
}

bool SameEntry(const TextValue& a, const TextValue& b)
{
    return a.Key == b.Key && a.Value == b.Value && a.Meta.Context == b.Meta.Context && a.Meta.Gender == b.Meta.Gender;
}

// Written out and read back, the table is the same table; each key finds its first entry.
void RequireRoundTrip(const TextAsset& table)
{
    const std::string json = table.ToJson();
    TextAsset again;
    std::string error;
    Require(again.Load(json, error));
    Require(again.Created() == table.Created() && again.Edited() == table.Edited());
    Require(again.ValueTable().size() == table.ValueTable().size());
    for (std::size_t i = 0; i < table.ValueTable().size(); ++i)
        Require(SameEntry(again.ValueTable()[i], table.ValueTable()[i]));
    Require(again.ToJson() == json);

    std::unordered_map<std::string_view, const TextValue*> first;
    for (const auto& entry : table.ValueTable())
        first.try_emplace(entry.Key, &entry);
    for (const auto& [key, entry] : first)
    {
        std::string value;
        const TextMetaData* meta = nullptr;
        Require(table.TryGetValue(key, value) && value == entry->Value);
        Require(again.TryGetValue(key, value) && value == entry->Value);
        Require(table.TryGetMetadata(key, meta) && meta == &entry->Meta);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused tables log an error each; the run has no use for the lines.
    (void)Ruvadi::Core::LogGroup::Create("manager.text_manager", Ruvadi::Core::LogLevel::Off);
    (void)Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const TextAsset& fixture = Fixture();
    const std::string fixtureJson = fixture.ToJson();

    TextManager manager;
    manager.AddTable("Keep", fixture);
    std::string error;
    const bool added = manager.AddTable("Fuzz", json, error);
    const TextAsset* table = manager.FindTable("Fuzz");
    const TextAsset* kept = manager.FindTable("Keep");
    Require(kept != nullptr && kept->ToJson() == fixtureJson);

    // The same text read over a table with entries gives the same verdict.
    TextAsset filled = fixture;
    std::string reason;
    const bool loaded = filled.Load(json, reason);
    Require(loaded == added);

    if (!added)
    {
        constexpr std::string_view prefix = "text table Fuzz is corrupt: ";
        Require(error.size() > prefix.size() && std::string_view(error).substr(0, prefix.size()) == prefix);
        Require(table == nullptr && manager.TableCount() == 1);
        Require(!reason.empty() && filled.ToJson() == fixtureJson);
        return 0;
    }
    Require(table != nullptr && manager.TableCount() == 2);
    RequireRoundTrip(*table);
    RequireRoundTrip(filled);

    // Read over the filled table, a member that is absent (or a null table) keeps what the table held.
    const auto read = nlohmann::ordered_json::parse(json.begin(), json.end(), nullptr, false);
    Require(read.is_object());
    const auto absent = [&](const char* name)
    {
        return !read.contains(name);
    };
    if (absent("Created"))
        Require(filled.Created() == fixture.Created());
    if (absent("Edited"))
        Require(filled.Edited() == fixture.Edited());
    if (absent("ValueTable") || read["ValueTable"].is_null())
    {
        Require(filled.ValueTable().size() == fixture.ValueTable().size());
        for (std::size_t i = 0; i < fixture.ValueTable().size(); ++i)
            Require(SameEntry(filled.ValueTable()[i], fixture.ValueTable()[i]));
    }
    else
    {
        Require(filled.ValueTable().size() == read["ValueTable"].size());
    }
    return 0;
}

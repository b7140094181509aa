// docs/Roads.md is the catalogue of the command line: written from the option groups, the road table and the
// samples table here, and compared with the file, so that it cannot go stale.

#include "app/CommandLine.h"
#include "app/RoadTable.h"
#include "app/SampleTable.h"
#include "app/common/AppOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// A text in one cell of a table: its lines joined, its bars escaped (a bar ends a cell, in a code span too).
std::string Cell(std::string_view text)
{
    std::string cell;
    for (const char c : text)
    {
        // A newline would end the table row early, so it becomes a space: "a|b", a newline and "c"
        // come out as "a\|b c".
        if (c == '\n')
            cell += ' ';
        else if (c == '|')
            cell += "\\|";
        else
            cell += c;
    }
    return cell;
}

// An empty text stays empty, which leaves the cell blank instead of showing a pair of backticks.
std::string Code(std::string_view text)
{
    return text.empty() ? std::string() : "`" + Cell(text) + "`";
}

// The roads and samples an option names: those it asks for (their rows' Option) or, after "with", the one whose work
// it changes.
std::string RoadsOf(const AppOptions::Option& option, const std::vector<RoadRow>& roads,
                    const std::vector<SampleRow>& samples)
{
    // Builds one comma-separated cell in a fixed order: roads as the road table lists them,
    // samples, the "with" entry, then the needs.
    std::string names;
    const auto add = [&names](std::string name)
    {
        names += names.empty() ? "" : ", ";
        names += name;
    };
    for (const auto& road : roads)
        if (road.Option == option.Name)
            add(Code(road.Name));
    for (const auto& sample : samples)
        if (sample.Option == option.Name)
            add(Code(sample.Name) + " (sample)");
    if (!option.Modifies.empty())
        add("with " + Code(option.Modifies));
    if (!option.Needs.empty())
    {
        // Needs holds option names parted by single spaces. "--a --b" becomes "needs `--a` or
        // `--b`": the first word gets "needs ", each later one " or ".
        std::string needs;
        std::string_view rest = option.Needs;
        while (!rest.empty())
        {
            const auto space = rest.find(' ');
            needs += needs.empty() ? "needs " : " or ";
            needs += Code(rest.substr(0, space));
            // On the last word find gives npos, and npos + 1 wraps to 0, which would remove
            // nothing and loop for ever. Taking the whole size empties the rest and ends the loop.
            rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
        }
        // Added as one item, so the alternatives stay together behind a single comma.
        add(needs);
    }
    return names;
}

// Appends to the text the caller is building. Each row must have the four cells of the header,
// blank ones included.
void OptionsTable(std::string& text, const AppOptions::OptionGroup& group, const std::vector<RoadRow>& roads,
                  const std::vector<SampleRow>& samples)
{
    text += "| option | values | road | what it does |\n|---|---|---|---|\n";
    for (const auto& option : group.Options)
    {
        std::string name = Code(option.Name);
        if (!option.Alias.empty())
            name += " (" + Code(option.Alias) + ")";
        // The help is prose, so it goes through Cell without backticks, but its bars and newlines
        // still have to be escaped.
        text += "| " + name + " | " + Code(option.Values) + " | " + RoadsOf(option, roads, samples) + " | " +
                Cell(option.Help) + " |\n";
    }
}

// Gives the complete expected file. It is compared character for character, so a change of wording
// here needs the same change in the document.
std::string Catalogue()
{
    // The full road and sample tables are searched for each option, whatever its group, so the
    // catalogue shows what the rows really ask for.
    const auto roads = RoadTable();
    const auto samples = SampleTable();
    const auto areas = RoadAreas();
    std::string text =
        "# Roads and options\n"
        "\n"
        "The catalogue of the client's command line, in the groups and the order `ruvadi --help` lists them: the\n"
        "general options of any run, each road area's options and roads, then the samples'. It is written from the\n"
        "tables (`app/CommandLine`, `app/RoadTable`, `app/SampleTable`): `RoadsDoc.TheCatalogueIsTheTables`\n"
        "(`app/tests/RoadsDocTest.cpp`) fails when this file differs from them and prints the text to put here.\n"
        "\n"
        "- The general options are the rows of `app/common/GeneralOptions.cpp`. A road area's options are the rows of\n"
        "  `roads/<area>/<Area>Options.cpp`, with the step grammars of its roads, and its roads the rows of\n"
        "  `roads/<area>/<Area>Roads.cpp`; the samples' options are `samples/SampleOptions.cpp` and their rows\n"
        "  `app/SampleTable.cpp`. The values they set are one struct, `app/common/AppOptions.h`.\n"
        "- \"road\" names the roads and samples that an option asks for, or, after \"with\", the one whose work it\n"
        "  changes; an option of an area names a road of that area or a sample (`RoadTable` tests). After \"needs\",\n"
        "  the options one of which must come with it: given without them, the command line is refused (exit 2).\n"
        "- The roads of every area attach in the order of their places, which is the order their components run in a\n"
        "  frame; a road that no option names works on every run.\n"
        "- A command line it refuses prints one line, `ruvadi: WHY`, then `try 'ruvadi --help'` (on standard error)\n"
        "  and exits 2. In a run's output a warning is one line: a stack trace follows only an error or worse\n"
        "  (docs/Core.md, \"Which lines carry a stack\").\n";
    for (const auto& group : CommandLine::Groups())
    {
        // The general group gets no folder after its heading; any heading other than "samples" is
        // taken as a folder name under roads/.
        text += "\n## " + std::string(group.Heading);
        if (group.Heading == "samples")
            text += " (`samples/`)";
        else if (group.Heading != "general")
            text += " (`roads/" + std::string(group.Heading) + "/`)";
        text += "\n\n";
        OptionsTable(text, group, roads, samples);
        for (const auto& area : areas)
        {
            // Areas and option groups are joined by name alone. An area's roads appear only if a
            // group has exactly its name as heading.
            if (area.Name != group.Heading)
                continue;
            // The rows are put in order of place, as the table's heading promises. The stable sort
            // keeps rows of equal place in their given order, so the output does not vary.
            auto byPlace = area.Roads;
            std::stable_sort(byPlace.begin(), byPlace.end(),
                             [](const RoadRow& a, const RoadRow& b) { return a.Place < b.Place; });
            text += "\nIts roads, by place:\n\n| place | road | asked for by | step |\n|---|---|---|---|\n";
            // A road without an option reads "every run", and one without a step gets a blank
            // cell.
            for (const auto& road : byPlace)
                text += "| " + std::to_string(road.Place) + " | " + Code(road.Name) + " | " +
                        (road.Option.empty() ? std::string("every run") : Code(road.Option)) + " | " + Code(road.Step) +
                        " |\n";
        }
        if (group.Heading == "samples")
        {
            text += "\nThe samples, in the order the client tries them (the first asked for runs instead of the "
                    "client):\n\n| sample | asked for by |\n|---|---|\n";
            // Left unsorted on purpose: the order of the rows is the order of trying that the text
            // above announces.
            for (const auto& sample : samples)
                text += "| " + Code(sample.Name) + " | " + Code(sample.Option) + " |\n";
        }
    }
    return text;
}

TEST(RoadsDoc, TheCatalogueIsTheTables)
{
    std::ifstream file(RUVADI_ROADS_DOC);
    std::stringstream read;
    // Reading through rdbuf leaves the state of the file stream alone, so the later checks of it
    // still tell whether it opened. An unreadable file leaves the text empty.
    if (file)
        read << file.rdbuf();
    const auto expected = Catalogue();
    // EXPECT_TRUE with its own message prints the text as it is, ready to copy; EXPECT_EQ would
    // show it escaped. The catalogue ends in a newline, so the closing mark starts its own line.
    EXPECT_TRUE(file && read.str() == expected)
        << RUVADI_ROADS_DOC << (file ? " differs from the tables" : " cannot be read")
        << "; its text is the lines between the two marks below\n----- docs/Roads.md -----\n"
        << expected << "----- end of docs/Roads.md -----";
}

} // namespace
} // namespace Ruvadi::App

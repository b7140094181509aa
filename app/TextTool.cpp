/*
 * Turns a command line into a TextToolCommand, loads the folder's tables into a fresh text manager
 * and answers with lines to print or one error line. Main calls Parse and then Run; Run loads the
 * tables and passes them to RunLoaded, which carries out the verb. Changes are made to the tables
 * in memory first and reach the files only through the write calls at the end of a verb's path.
 * While the manager works, a ManagerLog collects what it logs, so that failures can quote the
 * reason.
 */
#include "app/TextTool.h"

#include "core/Utf8.h"
#include "engine/EngineLog.h"
#include "ui/framework/text/TextManager.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

namespace Ruvadi::App
{
namespace
{

namespace Text = UI::Framework::Text;
using Text::TextManager;

constexpr std::string_view kProgram = "ruvadi-text";
// How much of a value the user gave an error line quotes.
constexpr std::size_t kQuotedBytes = 256;

// Names and values that go into a message pass through here, since an outcome's error has to stay
// one line whatever the user typed.
std::string Quoted(std::string_view text)
{
    return Core::OneLineText(text, kQuotedBytes);
}

// Adds only the hint about --help. The program's name in front comes from Failure, through which
// Main passes the message, so putting it here too would print it twice.
Core::Error BadCommandLine(std::string message)
{
    return Core::Error{Core::ErrorCode::InvalidInput,
                       std::move(message) + " (" + std::string(kProgram) + " --help shows the usage)"};
}

// Lines stays empty, so a failed command puts nothing on standard output.
TextToolOutcome Failure(std::string message)
{
    TextToolOutcome outcome;
    outcome.ExitCode = TextTool::kFailed;
    outcome.Error = std::string(kProgram) + ": " + std::move(message);
    return outcome;
}

// While it lives, the lines the text manager logs are kept here rather than printed: standard output carries only
// the answer, and a failure quotes the manager's reason in its one line.
class ManagerLog
{
public:
    ManagerLog()
    {
        // Both setters hand back what was installed before, which the destructor needs. The writer
        // captures this object's address, so the object must stay where it is; the deleted copy
        // operations also rule out moving it.
        m_previousHandler = Engine::EngineLog::SetHandler(nullptr);
        m_previousWriter = Engine::EngineLog::SetConsoleWriter([this](Engine::LogType, std::string_view line)
                                                               { m_lines.emplace_back(WithoutPrefix(line)); });
    }
    ManagerLog(const ManagerLog&) = delete;
    ManagerLog& operator=(const ManagerLog&) = delete;
    ~ManagerLog()
    {
        Engine::EngineLog::SetConsoleWriter(std::move(m_previousWriter));
        Engine::EngineLog::SetHandler(std::move(m_previousHandler));
    }

    // ": " and the first (or last) line logged since the mark, or nothing when none was.
    [[nodiscard]] std::string FirstSince(std::size_t mark) const
    {
        // A mark is the number of lines kept at that moment, so it is also the index of the next
        // one. With two lines kept the mark is 2: a third line is found at index 2, and if none
        // follows, 2 < 2 is false and the answer is empty.
        return mark < m_lines.size() ? ": " + m_lines[mark] : std::string();
    }
    [[nodiscard]] std::string LastSince(std::size_t mark) const
    {
        return mark < m_lines.size() ? ": " + m_lines.back() : std::string();
    }
    [[nodiscard]] std::size_t Mark() const { return m_lines.size(); }

private:
    // A record reads "E [group] text"; the reason is the text.
    static std::string WithoutPrefix(std::string_view line)
    {
        // The length is tested first so that reading positions 1 and 2 stays in range. For "E
        // [text] bad file" the "] " is found at 7 and nine characters go, leaving "bad file". A
        // line of another form is kept whole.
        if (line.size() > 3 && line[1] == ' ' && line[2] == '[')
        {
            if (const auto end = line.find("] "); end != std::string_view::npos)
            {
                line.remove_prefix(end + 2);
            }
        }
        return std::string(line);
    }

    std::shared_ptr<Engine::ILogHandler> m_previousHandler;
    Engine::EngineLog::ConsoleWriter m_previousWriter;
    std::vector<std::string> m_lines;
};

// The names the manager gave the tables it loaded from the folder: each "*.json" below it by its relative path
// without the extension, in name order.
std::vector<std::string> LoadedTableNames(const TextManager& manager, const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (!it->is_regular_file(error) || it->path().extension() != ".json")
        {
            continue;
        }
        // With the folder "texts", the file "texts/cinematics/intro.json" becomes
        // "cinematics/intro". The generic form keeps the forward slash on Windows too, where the
        // native separator would not match the table's name.
        auto relative = it->path().lexically_relative(folder);
        relative.replace_extension();
        std::string name = relative.generic_string();
        // A file counts only if the manager has a table of that name, so other JSON files below
        // the folder are left out.
        if (manager.FindTable(name) != nullptr)
        {
            names.push_back(std::move(name));
        }
    }
    // Directory iteration has no fixed order; sorting makes the output the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    // Text of blanks alone gives an empty view. For "  a b " the first hit is 2 and the last 4, so
    // 4 - 2 + 1 = 3 characters remain: "a b". The result points into the argument and must not
    // outlive it.
    const auto first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The verbs that write files. RunLoaded holds these to a writable table name even when the table
// is already loaded.
bool IsChange(TextToolCommand::Verb verb)
{
    return verb == TextToolCommand::Verb::Set || verb == TextToolCommand::Verb::Remove ||
           verb == TextToolCommand::Verb::Write;
}

std::string RefusedName(std::string_view table)
{
    return "the table name " + Quoted(table) +
           " is refused: a table is a file NAME.json of the folder or of its cinematics/ folder";
}

// Expects a manager that has already loaded the folder. List, get and the write of all tables
// return from inside the switch; set, remove and the write of one table break out of it to the
// single write at the end. Get, set and remove use command.Table without a test, relying on Parse,
// which demands at least two arguments for them.
TextToolOutcome RunLoaded(const TextToolCommand& command, TextManager& manager, const ManagerLog& log)
{
    using Verb = TextToolCommand::Verb;
    const std::filesystem::path& folder = command.Folder;
    const std::string in = " in " + Quoted(folder.string());
    // Null has two meanings here: no table was named, or the named one is not loaded. The checks
    // below sort these out before the switch.
    const Text::TextAsset* table = command.Table ? manager.FindTable(*command.Table) : nullptr;
    // A name that cannot be written back is refused for a change in any case, but for list and get
    // only when no such table was loaded, so that a loaded one can still be read.
    if (command.Table && !TextManager::IsWritableTableName(*command.Table) && (IsChange(command.Action) || !table))
    {
        return Failure(RefusedName(*command.Table));
    }
    // Set is the exception because it may create its table. For the other verbs a named table is
    // known to exist from here on.
    const bool mustExist = command.Table && command.Action != Verb::Set;
    if (mustExist && table == nullptr)
    {
        return Failure("there is no table " + Quoted(*command.Table) + in);
    }
    TextToolOutcome outcome;
    switch (command.Action)
    {
    // Run answers help before it loads anything; this case gives the same answer for a command
    // that comes here directly.
    case Verb::Help:
        outcome.Lines.push_back(TextTool::Usage());
        return outcome;
    case Verb::List:
        if (table == nullptr)
        {
            outcome.Lines = LoadedTableNames(manager, folder);
            return outcome;
        }
        for (const auto& entry : table->ValueTable())
        {
            // Key and value are put on one line without the byte limit of Quoted, so an entry with
            // line breaks still takes a single line. Get, in contrast, hands out the value
            // unchanged.
            outcome.Lines.push_back(Core::OneLineText(entry.Key) + " = " + Core::OneLineText(entry.Value));
        }
        return outcome;
    case Verb::Get:
    {
        std::string value;
        if (!table->TryGetValue(command.Key, value))
        {
            return Failure("there is no entry " + Quoted(command.Key) + " in the table " + Quoted(*command.Table));
        }
        outcome.Lines.push_back(std::move(value));
        return outcome;
    }
    case Verb::Set:
    {
        // A table never stores a value equal to its key (the manager drops it, as it trims the value's blanks), so
        // such a set would answer success and change nothing: it is refused before any table is made.
        if (Trimmed(command.Value) == command.Key)
        {
            return Failure("the value of " + Quoted(command.Key) + " is its own key, which a table never stores");
        }
        // The mark is taken just before the call, so a failure quotes a line logged by this call
        // and not one left from loading.
        const auto mark = log.Mark();
        // The last argument is true for overwriting and false under --keep. Either way a
        // successful call goes on to the write at the end, so the table's file is written even if
        // --keep left the old value in place.
        if (!manager.SetTextValue(*command.Table, command.Key, command.Value, command.Context, command.Gender,
                                  command.IfPresent == TextToolCommand::Existing::Overwrite))
        {
            return Failure("could not create the table " + Quoted(*command.Table) + in + log.LastSince(mark));
        }
        break;
    }
    case Verb::Remove:
        if (!manager.RemoveTextValue(*command.Table, command.Key))
        {
            return Failure("there is no entry " + Quoted(command.Key) + " in the table " + Quoted(*command.Table));
        }
        break;
    case Verb::Write:
        if (!command.Table)
        {
            // Every name is checked first, so a table that cannot be written back leaves all files as they were.
            for (const auto& name : LoadedTableNames(manager, folder))
            {
                if (!TextManager::IsWritableTableName(name))
                {
                    return Failure(RefusedName(name) + "; nothing was written");
                }
            }
            // Reached only after the loop above found no unwritable name.
            const auto mark = log.Mark();
            if (!manager.WriteTextAllTablesToPath(folder))
            {
                return Failure("could not write every table" + in + log.LastSince(mark));
            }
            return outcome;
        }
        // Nothing was changed in the named table: the write below just puts it into the standard
        // form.
        break;
    }
    // The shared end of set, remove and the write of one table. A failure here leaves the change
    // in the manager's memory only, which ends with the run.
    const auto mark = log.Mark();
    if (!manager.WriteTextSingleTableToPath(folder, *command.Table))
    {
        return Failure("could not write the table " + Quoted(*command.Table) + in + log.LastSince(mark));
    }
    return outcome;
}

struct VerbShape
{
    // The word is compared exactly, with no abbreviations and no change of case.
    std::string_view Word;
    TextToolCommand::Verb Verb;
    std::size_t MinArgs; // after the verb
    std::size_t MaxArgs;
    std::string_view Shape; // for the error of a wrong count
};

// Parse finds the verb here and checks its argument count; options and their values are not
// counted. A new verb needs a row here, a case in RunLoaded and its lines in Usage, which repeats
// these shapes by hand.
constexpr VerbShape kVerbs[] = {
    {"list", TextToolCommand::Verb::List, 0, 1, "list [TABLE]"},
    {"get", TextToolCommand::Verb::Get, 2, 2, "get TABLE KEY"},
    {"set", TextToolCommand::Verb::Set, 3, 3, "set TABLE KEY VALUE [--context TEXT] [--gender N] [--keep]"},
    {"remove", TextToolCommand::Verb::Remove, 2, 2, "remove TABLE KEY"},
    {"write", TextToolCommand::Verb::Write, 0, 1, "write [TABLE]"},
};

bool IsHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

} // namespace

std::string TextTool::Usage()
{
    return "usage: ruvadi-text DIR list [TABLE]\n"
           "       ruvadi-text DIR get TABLE KEY\n"
           "       ruvadi-text DIR set TABLE KEY VALUE [--context TEXT] [--gender N] [--keep]\n"
           "       ruvadi-text DIR remove TABLE KEY\n"
           "       ruvadi-text DIR write [TABLE]\n"
           "       ruvadi-text --help\n"
           "Reads every text table below the folder DIR (a table is a file NAME.json there or in its cinematics/\n"
           "folder, named NAME or cinematics/NAME) and\n"
           "  list     prints the tables, one a line, or a table's entries in order as \"KEY = VALUE\" lines\n"
           "           (line breaks and other control characters shown escaped);\n"
           "  get      prints one entry's value as stored;\n"
           "  set      stores an entry (creating the table) and writes its table;\n"
           "  remove   removes an entry and writes its table;\n"
           "  write    rewrites every table, or one, in the standard form.\n"
           "Options of set (\"--\" ends the options):\n"
           "  --context TEXT   the entry's context, a note for translators\n"
           "  --gender N       the entry's gender number (0 unless given)\n"
           "  --keep           keep a value the entry already has\n"
           "A table that cannot be read or is corrupt stops every command: nothing is written.\n"
           "Exits 0 when the command did its work, 1 otherwise (a line on standard error says why).\n"
           "example: ruvadi-text DIR set UI sample.title \"Text sample\"";
}

Core::Result<TextToolCommand> TextTool::Parse(std::span<const std::string_view> args)
{
    TextToolCommand command;
    if (args.empty())
    {
        return BadCommandLine("no folder and command given");
    }
    // Help is recognised only as the first or second argument. Further on, "-h" is an ordinary
    // argument, so "DIR get UI -h" asks for the key "-h".
    if (IsHelp(args[0]) || (args.size() > 1 && IsHelp(args[1])))
    {
        // A new command's verb is Help, so it can be returned as it stands.
        return command;
    }
    if (args[0].empty())
    {
        return BadCommandLine("the folder is empty");
    }
    command.Folder = std::filesystem::path(args[0]);
    if (args.size() < 2)
    {
        return BadCommandLine("no command given after the folder");
    }
    const auto* shape =
        std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const VerbShape& verb) { return verb.Word == args[1]; });
    if (shape == std::end(kVerbs))
    {
        return BadCommandLine("unknown command " + Quoted(args[1]));
    }
    command.Action = shape->Verb;

    std::vector<std::string_view> positional;
    bool optionsEnded = false;
    bool genderGiven = false;
    for (std::size_t i = 2; i < args.size(); ++i)
    {
        const std::string_view arg = args[i];
        // Only a double dash starts an option, so a value such as "-5" needs no special care.
        // After a lone "--" everything is positional: "set UI key -- --x" stores "--x".
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--")
        {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        // This comes after the test for "--", so the other verbs accept that separator as well,
        // for a key that begins with two dashes.
        if (command.Action != TextToolCommand::Verb::Set)
        {
            return BadCommandLine(std::string(shape->Word) + " takes no option " + Quoted(arg));
        }
        if (arg == "--keep")
        {
            command.IfPresent = TextToolCommand::Existing::Keep;
            continue;
        }
        if (arg != "--context" && arg != "--gender")
        {
            return BadCommandLine("unknown option " + Quoted(arg));
        }
        if (i + 1 == args.size())
        {
            return BadCommandLine(std::string(arg) + " needs a value");
        }
        // Takes the next argument whatever it looks like and steps over it: "--context --keep"
        // sets the context to "--keep" and does not turn on keeping.
        const std::string_view value = args[++i];
        if (arg == "--context")
        {
            // Because Context is optional, an empty context already given still counts as given.
            if (command.Context)
            {
                return BadCommandLine("--context given twice");
            }
            command.Context = std::string(value);
            continue;
        }
        std::int32_t gender = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), gender);
        // from_chars skips no blanks and takes no plus sign, and it stops at the first character
        // that does not fit. For "12x" it reads 12 and ends at the x, so comparing the end with
        // the end of the text refuses it; a number too large for 32 bits sets the error.
        if (error != std::errc() || end != value.data() + value.size() || value.empty())
        {
            return BadCommandLine("--gender needs a whole number from -2147483648 to 2147483647, not " + Quoted(value));
        }
        // A separate flag is needed because 0 is both the default and a valid number to give.
        if (genderGiven)
        {
            return BadCommandLine("--gender given twice");
        }
        genderGiven = true;
        command.Gender = gender;
    }
    // "DIR get UI" leaves one positional argument where get needs two, and is answered with
    // "usage: ruvadi-text DIR get TABLE KEY".
    if (positional.size() < shape->MinArgs || positional.size() > shape->MaxArgs)
    {
        return BadCommandLine(std::string("usage: ") + std::string(kProgram) + " DIR " + std::string(shape->Shape));
    }
    if (!positional.empty())
    {
        command.Table = std::string(positional[0]);
    }
    if (positional.size() > 1)
    {
        command.Key = std::string(positional[1]);
        // Only the key must have text; an empty VALUE gets through Parse.
        if (command.Key.empty())
        {
            return BadCommandLine("the entry key is empty");
        }
    }
    if (positional.size() > 2)
    {
        command.Value = std::string(positional[2]);
    }
    return command;
}

TextToolOutcome TextTool::Run(const TextToolCommand& command)
{
    if (command.Action == TextToolCommand::Verb::Help)
    {
        TextToolOutcome outcome;
        outcome.Lines.push_back(Usage());
        return outcome;
    }
    const std::string folderName = Quoted(command.Folder.string());
    std::error_code error;
    // The overload with an error code answers false instead of throwing when the path cannot be
    // examined, so that case ends in the same message.
    if (!std::filesystem::is_directory(command.Folder, error))
    {
        return Failure("the folder " + folderName + " does not exist or is no folder");
    }
    // Declared before the manager and therefore destroyed after it: whatever the manager logs,
    // from its construction to its destruction, lands in the log and not on the console.
    ManagerLog log;
    TextManager manager;
    manager.SetAuthoringFolder(command.Folder);
    if (!manager.LoadTextTablesFromFolder(command.Folder))
    {
        // Quotes the first line logged, where the failures in RunLoaded quote the last. The mark 0
        // covers the whole load, as the log is new.
        return Failure("could not read every table in " + folderName + log.FirstSince(0) + "; nothing was written");
    }
    return RunLoaded(command, manager, log);
}

TextToolOutcome TextTool::Main(std::span<const std::string_view> args)
{
    const auto command = Parse(args);
    if (!command)
    {
        return Failure(command.Error().Message);
    }
    return Run(*command);
}

} // namespace Ruvadi::App

#pragma once
// ruvadi-text, the authoring tool of the text tables: reads its command line and runs one command on a standalone
// text manager over the folder it names. The program prints what a run answers; main thread only.
//
//     ruvadi-text DIR set UI sample.title "Text sample"
//     const auto outcome = TextTool::Main(args);   // outcome.Lines to standard output, outcome.Error to standard error

#include "core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

// What one command line asks for.
struct TextToolCommand
{
    enum class Verb
    {
        Help,
        List,
        Get,
        Set,
        Remove,
        Write,
    };
    enum class Existing
    {
        Overwrite,
        Keep,
    };

    Verb Action = Verb::Help;
    std::filesystem::path Folder;
    std::optional<std::string> Table; // absent: every table (list, write)
    std::string Key;
    std::string Value;
    std::optional<std::string> Context;
    std::int32_t Gender = 0;
    Existing IfPresent = Existing::Overwrite;
};

// What a run answers: its exit status, the lines for standard output and, on failure, one line for standard error.
struct TextToolOutcome
{
    int ExitCode = 0;
    std::vector<std::string> Lines;
    std::string Error;
};

class TextTool
{
public:
    static constexpr int kFailed = 1;

    [[nodiscard]] static std::string Usage();
    // The command of a command line (the arguments after the program's name); a bad one is an error naming why.
    [[nodiscard]] static Core::Result<TextToolCommand> Parse(std::span<const std::string_view> args);
    // Loads every table of the command's folder and runs the command. A table that cannot be read or is corrupt
    // stops every command before anything is written, so no file is replaced by a table that lost its entries.
    [[nodiscard]] static TextToolOutcome Run(const TextToolCommand& command);
    // Parse, then Run: a bad command line fails with its reason.
    [[nodiscard]] static TextToolOutcome Main(std::span<const std::string_view> args);
};

} // namespace Ruvadi::App

#pragma once
// The rule for a file the user names for a run's output (a screenshot, a dump of the screen): it goes to a new file
// or over an earlier output of the same kind only, never through a link, into a FIFO or device, or over anything
// else. Shared by the screenshot and the screen's dump. Main thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

struct UserFileKind
{
    std::string_view Noun;                                 // "picture": in "a picture is never written through one"
    std::size_t StartBytes = 0;                            // how many first bytes IsEarlier reads
    std::function<bool(std::string_view start)> IsEarlier; // the first bytes are those of an earlier output
    std::string_view NotEarlier; // the reason for any other file: "is a file that is not a PNG (...)"
};

// Why an output of that kind may not be written at the path, or nothing when it may: no file name, a folder that
// does not exist or is not writable, or something there that it must not replace. The reason names no path.
[[nodiscard]] std::optional<std::string> UserFileRefusal(const std::string& path, const UserFileKind& kind);

} // namespace Ruvadi::Engine

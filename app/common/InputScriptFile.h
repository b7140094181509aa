#pragma once
// Scripted input from a file, for --input: the engine's script grammar (docs/EngineUI.md) read through the
// engine's bounded reader of regular files.

#include "core/Result.h"
#include "engine/ui/InputScript.h"

#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::App
{

// The script of the file; a missing, unreadable or malformed file is an error "input FILE:LINE: reason" (line 0
// when the file itself cannot be read).
[[nodiscard]] Core::Result<Engine::InputScript> LoadInputScript(const std::string& file);
// The script of the file when one is given (an engine-alone mode's --input), else builtIn; errors as above.
[[nodiscard]] Core::Result<Engine::InputScript> LoadInputScriptOr(const std::string& file, Engine::InputScript builtIn);
// LoadInputScriptOr for a mode's run: an error is logged in `log` and gives nothing (the run then ends with status 2).
[[nodiscard]] std::optional<Engine::InputScript>
LoadInputScriptOrLog(const std::string& file, Engine::InputScript builtIn, const Core::LogGroup& log);

} // namespace Ruvadi::App

/*
 * Loads scripted input in three layers: the first reads and parses a file, the second falls back
 * to a built-in script when no file is named, and the third turns an error into a log line and an
 * empty result.
 */
#include "app/common/InputScriptFile.h"

#include "core/LogGroup.h"
#include "engine/FileStore.h"

namespace Ruvadi::App
{

Core::Result<Engine::InputScript> LoadInputScript(const std::string& file)
{
    const auto fail = [&file](int line, const std::string& reason)
    {
        return Core::Result<Engine::InputScript>::Fail(Core::ErrorCode::InvalidInput,
                                                       "input " + file + ":" + std::to_string(line) + ": " + reason);
    };
    const auto content = Engine::FileStore::Read(file);
    if (!content.Result.Ok())
        return fail(0, content.Result.Message);
    auto parsed = Engine::InputScript::Parse(content.Bytes);
    if (!parsed.Script)
        return fail(parsed.Line, parsed.Reason);
    return std::move(*parsed.Script);
}

Core::Result<Engine::InputScript> LoadInputScriptOr(const std::string& file, Engine::InputScript builtIn)
{
    // Only an empty name selects the built-in script; a named file that fails is an error, not a
    // fallback.
    if (file.empty())
        return builtIn;
    return LoadInputScript(file);
}

std::optional<Engine::InputScript> LoadInputScriptOrLog(const std::string& file, Engine::InputScript builtIn,
                                                        const Core::LogGroup& log)
{
    auto loaded = LoadInputScriptOr(file, std::move(builtIn));
    if (!loaded)
    {
        log.Error("{0}", loaded.Error().Message);
        return std::nullopt;
    }
    return std::move(*loaded);
}

} // namespace Ruvadi::App

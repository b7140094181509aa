// Feeds arbitrary bytes to the input-script reader (the --input file): a script or an error naming a line, never a
// crash; a script's steps stay within the bounds the reader promises.

#include "engine/ui/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Ruvadi::Engine::InputScript;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = InputScript::Parse(text);
    if (!parsed.Script)
    {
        if (parsed.Line < 1 || parsed.Reason.empty())
            std::abort();
        return 0;
    }
    for (const auto& step : parsed.Script->Steps())
        if (step.Frame < 1 || step.Id < 0 || step.Id >= InputScript::kMaxFingers)
            std::abort();
    return 0;
}

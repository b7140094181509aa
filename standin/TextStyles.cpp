/*
 * Copies the compile-time style table into the runtime's font registry, giving the registry owned
 * strings built from each row's string views.
 */
#include "standin/TextStyles.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/ui/FontRegistry.h"

#include <string>

namespace Ruvadi::App
{

void TextStyles::Apply()
{
    auto& registry = Core::Singleton<Engine::Runtime>::Require().Extension<Engine::FontRegistry>();
    for (const auto& style : kStyles)
        registry.SetStyle(std::string(style.Name), {std::string(style.Opening), std::string(style.Closing)});
}

} // namespace Ruvadi::App

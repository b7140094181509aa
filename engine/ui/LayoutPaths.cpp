/*
 * Resolves a node path through Transform::Find, and puts failures in one form for the log and the
 * caller's error text.
 */
#include "engine/ui/LayoutPaths.h"

#include "engine/EngineLog.h"
#include "engine/Transform.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Ruvadi::Engine
{

GameObject* LayoutPaths::FindObject(const GameObject& root, std::string_view path, std::string* error)
{
    // The empty path is answered before any search; the const_cast gives the root back as the
    // non-const object that the return type asks for.
    if (path.empty())
        return &const_cast<GameObject&>(root);
    if (Transform* found = root.GetTransform().Find(path))
        return &found->Owner();
    Report(root, "no node at '" + std::string(path) + "'", error);
    return nullptr;
}

void LayoutPaths::Report(const GameObject& root, const std::string& what, std::string* error)
{
    const std::string text = "screen '" + root.Name() + "': " + what;
    EngineLog::Write(LogType::Error, text);
    if (error != nullptr)
        *error = text;
}

std::string LayoutPaths::TypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so free has to release it, not delete.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          std::free);
    // When demangling fails, the raw name from type_info serves instead.
    std::string name = status == 0 && readable != nullptr ? readable.get() : type.name();
    // The engine's own types read by their short names.
    if (constexpr std::string_view prefix = "Ruvadi::Engine::"; name.starts_with(prefix))
        name.erase(0, prefix.size());
    return name;
}

} // namespace Ruvadi::Engine

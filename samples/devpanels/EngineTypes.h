#pragma once
// The engine stand-in's types in the program's type table, under the engine's module name, so that developer
// tools can name them ("Ruvadi.Engine.SkinnedMeshRenderer", "ruvadi_engine").

namespace Ruvadi::Core
{
class TypeRegistry;
}

namespace Ruvadi::App
{

class EngineTypes
{
public:
    static constexpr const char* kModule = "ruvadi_engine";
    static constexpr const char* kObjectType = "Ruvadi.Engine.Object";

    static void Register(Core::TypeRegistry& registry);
};

} // namespace Ruvadi::App

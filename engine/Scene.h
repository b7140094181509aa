#pragma once
// A loaded scene: a name and the root objects that belong to it. Scenes load additively by name; the persistent
// scene holds objects marked to survive scene loads and is never unloaded.

#include <string>

namespace Ruvadi::Engine
{

class Scene
{
public:
    static constexpr const char* kPersistentName = "DontDestroyOnLoad";

    explicit Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] int Handle() const { return m_handle; }
    [[nodiscard]] bool IsPersistent() const { return m_name == kPersistentName; }

private:
    std::string m_name;
    int m_handle;
};

enum class LoadSceneMode
{
    Single,   // unloads every other scene but the persistent one
    Additive, // keeps the loaded scenes
};

} // namespace Ruvadi::Engine

#pragma once
// What the store screens' components share to reach their nodes: a node or component below a component's own node
// by path (a missing one is one error of the screen and reads as null, which every caller takes as "not there"),
// null-safe setters, the templates by content key, and the live children of a node. Main thread.

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutPaths.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
class Text;
class Graphic;
} // namespace Ruvadi::Engine

namespace Corvane::Store
{

class StoreViewParts
{
public:
    [[nodiscard]] static Ruvadi::Engine::GameObject* Object(const Ruvadi::Engine::GameObject& root,
                                                            std::string_view path)
    {
        return Ruvadi::Engine::LayoutPaths::FindObject(root, path);
    }
    template <typename T> [[nodiscard]] static T* Find(const Ruvadi::Engine::GameObject& root, std::string_view path)
    {
        return Ruvadi::Engine::LayoutPaths::Find<T>(root, path);
    }
    static void SetText(Ruvadi::Engine::Text* text, std::string value);
    static void SetActive(Ruvadi::Engine::GameObject* object, bool active);
    static void SetColor(Ruvadi::Engine::Graphic* graphic, Ruvadi::Engine::Color color);
    [[nodiscard]] static bool IsShown(const Ruvadi::Engine::GameObject* object);
    // Destroys every child of the node (they read as gone at once).
    static void DestroyChildren(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::GameObject& parent);
    [[nodiscard]] static std::vector<Ruvadi::Engine::GameObject*>
    LiveChildren(const Ruvadi::Engine::GameObject& parent);
    // The layout document at the key, or null with one error on "corvane.store".
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> LoadTemplate(Ruvadi::Engine::Runtime& runtime,
                                                                                      std::string_view key);
};

} // namespace Corvane::Store

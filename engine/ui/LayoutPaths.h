#pragma once
// Finds the objects and components of a built layout by node path, for the controllers that drive a screen: the
// path runs from the screen's root through the children's names ("Choice/Google/Label"; "" is the root itself). A
// missing node or component is logged as one error naming the path and the screen (the root's name) and gives
// null. Main thread only.
//
//     auto* label = LayoutPaths::Find<Text>(screen, "Choice/Google/Label");
//     if (label == nullptr) return;   // logged: "screen 'Login': no node at 'Choice/Google/Label'"

#include "engine/GameObject.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Ruvadi::Engine
{

class LayoutPaths
{
public:
    // The object at the path below the root, or null (logged; error, when asked, says why).
    [[nodiscard]] static GameObject* FindObject(const GameObject& root, std::string_view path,
                                                std::string* error = nullptr);
    // The component T on the object at the path, or null (logged).
    template <typename T>
    [[nodiscard]] static T* Find(const GameObject& root, std::string_view path, std::string* error = nullptr)
    {
        GameObject* object = FindObject(root, path, error);
        if (object == nullptr)
            return nullptr;
        if (T* found = object->GetComponent<T>())
            return found;
        Report(root, "the node at '" + std::string(path) + "' has no " + TypeName(typeid(T)), error);
        return nullptr;
    }

private:
    static void Report(const GameObject& root, const std::string& what, std::string* error);
    [[nodiscard]] static std::string TypeName(const std::type_info& type);
};

} // namespace Ruvadi::Engine

#pragma once
// What the two platform libraries' screen templates share: finding a built layout document's fields by node path
// (the first missing node ends the binding, so a damaged document gives one error and no screen), binding a button
// to a screen's handler while the screen lives, and making a screen from its template under a parent. Each library
// adds its own localized texts on top (AddressBookImport's Nodes, the cross-game ScreenNodes). Main thread only.
//
//     LayoutNodes nodes(root);
//     auto* title = nodes.Find<Ruvadi::Engine::Text>("Panel/Title");
//     nodes.BindButton("Panel/Close", screen, &MyScreen::Close);
//     if (!nodes.Complete()) { ... }
//     auto* dialog = MakeFrom<MyDialog>(runtime, dialogTemplate.get(), &modalParent);

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutPaths.h"

#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class LayoutNodes
{
public:
    explicit LayoutNodes(Ruvadi::Engine::GameObject& root) : m_root(root) {}

    [[nodiscard]] bool Complete() const { return m_complete; }
    [[nodiscard]] Ruvadi::Engine::GameObject& Root() const { return m_root; }

    Ruvadi::Engine::GameObject* Object(std::string_view path)
    {
        if (!m_complete)
            return nullptr;
        Ruvadi::Engine::GameObject* found = Ruvadi::Engine::LayoutPaths::FindObject(m_root, path);
        m_complete = found != nullptr;
        return found;
    }
    template <typename T> T* Find(std::string_view path)
    {
        if (!m_complete)
            return nullptr;
        T* found = Ruvadi::Engine::LayoutPaths::Find<T>(m_root, path);
        m_complete = found != nullptr;
        return found;
    }
    // The button at the path calls the handler while the screen lives (a click after the screen has gone does
    // nothing).
    template <typename TScreen>
    Ruvadi::Engine::Button* BindButton(std::string_view path, TScreen& screen, void (TScreen::*handler)())
    {
        auto* button = Find<Ruvadi::Engine::Button>(path);
        if (button == nullptr)
            return nullptr;
        button->OnClick().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(&screen), handler]
            {
                if (auto* live = self.Get())
                    (live->*handler)();
            });
        return button;
    }

private:
    Ruvadi::Engine::GameObject& m_root;
    bool m_complete = true;
};

// Makes a screen or dialog from its template under a parent and hands back the controller on its root; a template
// that is missing, or whose root lacks the controller, gives null and leaves nothing behind.
template <typename T>
T* MakeFrom(Ruvadi::Engine::Runtime& runtime, const Ruvadi::Engine::ObjectTemplate* from,
            Ruvadi::Engine::Transform* parent)
{
    if (from == nullptr)
        return nullptr;
    auto& made = from->Instantiate(runtime, parent);
    if (auto* component = made.GetComponent<T>())
        return component;
    runtime.Destroy(made);
    return nullptr;
}

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::LayoutNodes;
using AddressBookImport::Internal::MakeFrom;
} // namespace Corvane::Platform::CrossGameSocial::Internal

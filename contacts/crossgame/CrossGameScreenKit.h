#pragma once
// How a cross-game screen is made from its layout document: ScreenTemplate loads the document (from the run's
// content folder, "ui/crossgame/NAME.layout"), builds it, puts the screen's fade in and out and its controller on
// the root, and hands the built tree to bind, which finds the screen's fields by node path (ScreenNodes). A document
// that cannot be read or lacks a node gives one error on "CrossGameSocial" and an inactive stand-in without the
// controller, so MakeFrom gives null and the owner shows nothing. Main thread only.
//
//     auto screenTemplate = ScreenTemplate<MyScreen>("CvxMyScreen", "ui/crossgame/CvxMyScreen.layout",
//         [](ScreenNodes& nodes, MyScreen& screen, Ruvadi::Engine::GameObject& root) {
//             screen.SetTitle(nodes.Text("Panel/Title", "my_screen_title"));
//             nodes.Button("Panel/Close", CrossGameSocialConstants::GenericOkKey, screen, &MyScreen::Close);
//         });
//     MyScreen* screen = MakeFrom<MyScreen>(runtime, screenTemplate.get(), &parent);

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutPaths.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocalizedText;

// The fields of a built document by node path from its root. The first missing node ends the binding (the engine's
// LayoutPaths names the document and the path in its error), so a damaged document gives one error and no screen.
class ScreenNodes
{
public:
    explicit ScreenNodes(Ruvadi::Engine::GameObject& root) : m_root(root) {}

    [[nodiscard]] bool Complete() const { return m_complete; }
    [[nodiscard]] Ruvadi::Engine::GameObject& Root() const { return m_root; }

    Ruvadi::Engine::GameObject* Object(std::string_view path);
    template <typename T> T* Find(std::string_view path)
    {
        if (!m_complete)
            return nullptr;
        T* found = Ruvadi::Engine::LayoutPaths::Find<T>(m_root, path);
        m_complete = found != nullptr;
        return found;
    }
    // The text at the path, localized by the key (the template key; upper-cased when asked). The label reads the
    // screen's localization when the screen initialises it (LocalizedText::Initialize).
    LocalizedText* Text(std::string_view path, std::string_view key, bool toUpper = false);
    // The button at the path calls the handler while the screen lives; its "PATH/Label" shows the key's text.
    template <typename TScreen>
    LocalizedText* Button(std::string_view path, std::string_view key, TScreen& screen, void (TScreen::*handler)())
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
        return Text(std::string(path) + "/Label", key);
    }

private:
    Ruvadi::Engine::GameObject& m_root;
    bool m_complete = true;
};

// The seconds of the fade in and out every screen template gets.
inline constexpr float kScreenFadeSeconds = 0.2f;

// Adds the fade in and out (an AlphaTransition of each type on the root's canvas group, made when missing).
void AddScreenFades(Ruvadi::Engine::GameObject& root, float seconds = kScreenFadeSeconds);

// The inactive stand-in of a screen whose document did not load or bind (a rect, no controller).
Ruvadi::Engine::GameObject& ScreenNotShown(Ruvadi::Engine::Runtime& runtime, std::string_view name);

// Builds the document at the layout key; on success the root gets its fades, then the controller (AddComponent),
// then bind(nodes, screen, root) runs. A failed load or bind logs "The {name} screen is
// not shown: ..." and builds ScreenNotShown.
template <typename TScreen>
std::shared_ptr<Ruvadi::Engine::ObjectTemplate>
ScreenTemplate(std::string name, std::string layoutKey,
               std::function<void(ScreenNodes&, TScreen&, Ruvadi::Engine::GameObject&)> bind);

// Makes a screen, modal or widget from its template under the parent and gives its controller; a missing template,
// or one whose root lacks the controller, gives null and leaves nothing behind.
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

namespace ScreenKitDetail
{
// Loads and builds the document; null (with the error logged) when it does not load.
Ruvadi::Engine::GameObject* BuildDocument(Ruvadi::Engine::Runtime& runtime, std::string_view name,
                                          std::string_view layoutKey);
// Logs the failed binding and destroys the tree.
Ruvadi::Engine::GameObject& BindingFailed(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::GameObject& root,
                                          std::string_view name);
} // namespace ScreenKitDetail

template <typename TScreen>
std::shared_ptr<Ruvadi::Engine::ObjectTemplate>
ScreenTemplate(std::string name, std::string layoutKey,
               std::function<void(ScreenNodes&, TScreen&, Ruvadi::Engine::GameObject&)> bind)
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        name,
        [name, layoutKey = std::move(layoutKey),
         bind = std::move(bind)](Ruvadi::Engine::Runtime& runtime) -> Ruvadi::Engine::GameObject&
        {
            Ruvadi::Engine::GameObject* root = ScreenKitDetail::BuildDocument(runtime, name, layoutKey);
            if (root == nullptr)
                return ScreenNotShown(runtime, name);
            AddScreenFades(*root);
            auto& screen = root->AddComponent<TScreen>();
            ScreenNodes nodes(*root);
            if (bind)
                bind(nodes, screen, *root);
            if (nodes.Complete())
                return *root;
            return ScreenKitDetail::BindingFailed(runtime, *root, name);
        });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

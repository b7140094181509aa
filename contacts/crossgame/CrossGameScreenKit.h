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

#include "contacts/common/LayoutNodes.h"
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

// The fields of a built document by node path from its root (LayoutNodes: Object, Find, BindButton, Complete),
// with the cross-game localized texts.
class ScreenNodes : public LayoutNodes
{
public:
    using LayoutNodes::LayoutNodes;

    // The text at the path, localized by the key (the template key; upper-cased when asked). The label reads the
    // screen's localization when the screen initialises it (LocalizedText::Initialize).
    LocalizedText* Text(std::string_view path, std::string_view key, bool toUpper = false);
    // The button at the path calls the handler while the screen lives; its "PATH/Label" shows the key's text.
    template <typename TScreen>
    LocalizedText* Button(std::string_view path, std::string_view key, TScreen& screen, void (TScreen::*handler)())
    {
        if (BindButton(path, screen, handler) == nullptr)
            return nullptr;
        return Text(std::string(path) + "/Label", key);
    }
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

// Loads and builds the document; null (with the error logged) when it does not load.
Ruvadi::Engine::GameObject* BuildScreenDocument(Ruvadi::Engine::Runtime& runtime, std::string_view name,
                                                std::string_view layoutKey);
// Logs the failed binding and destroys the tree.
Ruvadi::Engine::GameObject& ScreenBindingFailed(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::GameObject& root,
                                                std::string_view name);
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
            Ruvadi::Engine::GameObject* root = BuildScreenDocument(runtime, name, layoutKey);
            if (root == nullptr)
                return ScreenNotShown(runtime, name);
            AddScreenFades(*root);
            auto& screen = root->AddComponent<TScreen>();
            ScreenNodes nodes(*root);
            if (bind)
                bind(nodes, screen, *root);
            if (nodes.Complete())
                return *root;
            return ScreenBindingFailed(runtime, *root, name);
        });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

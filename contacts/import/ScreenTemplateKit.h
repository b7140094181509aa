#pragma once
// What the contact-import library's screen templates share: finding a built document's fields by node path, the
// screen's root with its fade in and out, the inactive stand-in for a screen whose document cannot be read or bound,
// and the template that builds a screen from its layout document. Used by the library's template files
// only. Main thread.

#include "contacts/common/LayoutNodes.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/LocalizedText.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

// The fields of a built document by node path from its root (LayoutNodes), with the library's localized texts.
class Nodes : public LayoutNodes
{
public:
    using LayoutNodes::LayoutNodes;

    // The text at the path, localized by the key (set on the template).
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> Text(std::string_view path, const char* key)
    {
        auto* text = Find<Ruvadi::Engine::Text>(path);
        if (text == nullptr)
            return {};
        auto& localized = text->Owner().AddComponent<GuiFrameworkCommon::LocalizedText>();
        localized.SetTextObject(text);
        localized.SetTemplateKey(key);
        return Ruvadi::Engine::MakeWeakRef(&localized);
    }
    // The button at the path calls the handler while the screen lives; its "PATH/Label" shows the key's text.
    template <typename TScreen>
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> Button(std::string_view path, const char* key,
                                                                      TScreen& screen, void (TScreen::*handler)())
    {
        if (BindButton(path, screen, handler) == nullptr)
            return {};
        return Text(std::string(path) + "/Label", key);
    }
    // A height controller on the dialog's "Panel", sizing it to its own column (the screen rebuilds it once its
    // texts are set); none when the document has no panel.
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> PanelHeight()
    {
        return Ruvadi::Engine::MakeWeakRef(
            GuiFrameworkCommon::DynamicHeightController::AddSizedToOwnLayout(Object("Panel")));
    }
};

// The root's canvas group with a fade in and a fade out, then the controller.
template <typename TScreen> TScreen& AddScreen(Ruvadi::Engine::GameObject& root)
{
    auto& group = root.GetComponent<Ruvadi::Engine::CanvasGroup>() != nullptr
                      ? *root.GetComponent<Ruvadi::Engine::CanvasGroup>()
                      : root.AddComponent<Ruvadi::Engine::CanvasGroup>();
    for (const auto type : {GuiFrameworkCommon::GuiTransitionType::IN, GuiFrameworkCommon::GuiTransitionType::OUT})
    {
        auto& fade = root.AddComponent<GuiFrameworkCommon::AlphaTransition>();
        fade.SetTargetCanvasGroup(&group);
        fade.SetType(type);
        fade.SetDuration(AbiScreenTemplates::kFadeSeconds);
        fade.SetStartAlpha(type == GuiFrameworkCommon::GuiTransitionType::IN ? 0.0f : 1.0f);
        fade.SetEndAlpha(type == GuiFrameworkCommon::GuiTransitionType::IN ? 1.0f : 0.0f);
    }
    return root.AddComponent<TScreen>();
}

inline Ruvadi::Engine::GameObject& NotShown(Ruvadi::Engine::Runtime& runtime, const char* name)
{
    auto& object = runtime.CreateObject(name);
    object.AddComponent<Ruvadi::Engine::RectTransform>();
    object.SetActive(false);
    return object;
}

template <typename TScreen, typename Bind>
std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ScreenTemplate(const char* name, std::string_view layout, Bind bind)
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        name,
        [name, layout = std::string(layout), bind](Ruvadi::Engine::Runtime& runtime) -> Ruvadi::Engine::GameObject&
        {
            std::string error;
            const auto document = Ruvadi::Engine::LayoutContent::Load(runtime, layout, &error);
            if (document == nullptr)
            {
                AbiLog::Error("The {0} screen is not shown: {1}", name, error);
                return NotShown(runtime, name);
            }
            auto& root = document->Instantiate(runtime);
            auto& screen = AddScreen<TScreen>(root);
            Nodes nodes(root);
            bind(nodes, screen, root);
            if (nodes.Complete())
                return root;
            AbiLog::Error("The {0} screen is not shown: its document lacks a node", name);
            runtime.Destroy(root);
            return NotShown(runtime, name);
        });
}

// A step that shows nothing of its own: a stretched root carrying the step (with the fade of AddScreen) and a
// stretched "Content" child that receives the step's screens, so they fade with it. bind(step, root, content) sets
// the step's fields.
template <typename TStep, typename Bind>
std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ContainerStepTemplate(const char* name, Bind bind)
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        name,
        [name, bind](Ruvadi::Engine::Runtime& runtime) -> Ruvadi::Engine::GameObject&
        {
            auto& root = runtime.CreateObject(name);
            auto& rect = root.AddComponent<Ruvadi::Engine::RectTransform>();
            (void)rect.SetAnchors({0, 0}, {1, 1});
            (void)rect.SetSizeDelta({0, 0});
            auto& content = runtime.CreateObject("Content");
            (void)content.GetTransform().SetParent(&root.GetTransform());
            auto& contentRect = content.AddComponent<Ruvadi::Engine::RectTransform>();
            (void)contentRect.SetAnchors({0, 0}, {1, 1});
            (void)contentRect.SetSizeDelta({0, 0});
            auto& step = AddScreen<TStep>(root);
            bind(step, root, content.GetTransform());
            return root;
        });
}

} // namespace Corvane::Platform::AddressBookImport::Internal

#include "contacts/crossgame/CrossGameScreenKit.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/gui/AlphaTransition.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

// Puts the LocalizedText on the object that holds the text itself and points it at that text.
// Gives null when the path has no text, so callers have to accept a null label.
LocalizedText* ScreenNodes::Text(std::string_view path, std::string_view key, bool toUpper)
{
    auto* text = Find<Ruvadi::Engine::Text>(path);
    if (text == nullptr)
        return nullptr;
    auto& localized = text->Owner().AddComponent<LocalizedText>();
    localized.SetTextObject(text);
    localized.SetTemplateKey(std::string(key));
    localized.SetToUpper(toUpper);
    return &localized;
}

void AddScreenFades(Ruvadi::Engine::GameObject& root, float seconds)
{
    // Reuses the root's canvas group if the document already has one, so both fades drive the same
    // alpha.
    auto* existing = root.GetComponent<Ruvadi::Engine::CanvasGroup>();
    auto& group = existing != nullptr ? *existing : root.AddComponent<Ruvadi::Engine::CanvasGroup>();
    for (const auto type : {GuiFrameworkCommon::GuiTransitionType::IN, GuiFrameworkCommon::GuiTransitionType::OUT})
    {
        const bool in = type == GuiFrameworkCommon::GuiTransitionType::IN;
        auto& fade = root.AddComponent<GuiFrameworkCommon::AlphaTransition>();
        fade.SetTargetCanvasGroup(&group);
        fade.SetType(type);
        fade.SetDuration(seconds);
        // With the default duration, IN runs from 0 to 1 in 0.2 seconds and OUT from 1 back to 0.
        fade.SetStartAlpha(in ? 0.0f : 1.0f);
        fade.SetEndAlpha(in ? 1.0f : 0.0f);
    }
}

Ruvadi::Engine::GameObject& ScreenNotShown(Ruvadi::Engine::Runtime& runtime, std::string_view name)
{
    auto& object = runtime.CreateObject(std::string(name));
    object.AddComponent<Ruvadi::Engine::RectTransform>();
    object.SetActive(false);
    return object;
}

Ruvadi::Engine::GameObject* BuildScreenDocument(Ruvadi::Engine::Runtime& runtime, std::string_view name,
                                                std::string_view layoutKey)
{
    std::string error;
    const auto document = Ruvadi::Engine::LayoutContent::Load(runtime, layoutKey, &error);
    if (document == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "The {0} screen is not shown: {1}", name, error);
        return nullptr;
    }
    return &document->Instantiate(runtime);
}

Ruvadi::Engine::GameObject& ScreenBindingFailed(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::GameObject& root,
                                                std::string_view name)
{
    Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "The {0} screen is not shown: its document lacks a node",
                                   name);
    runtime.Destroy(root);
    return ScreenNotShown(runtime, name);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

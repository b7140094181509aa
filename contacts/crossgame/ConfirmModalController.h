#pragma once
// The cross-game confirm modal: a title, a description, a confirm control in the caller's colour (the library's
// DefaultColor when none is given) and a cancel control. Confirm runs the owner's onConfirm (the owner closes the
// modal); Cancel closes it. The owner destroys it in its onCloseComplete. Main thread only.
//
//     auto* modal = MakeFrom<ConfirmModalController>(runtime, CrossGameScreenTemplates::ConfirmModal().get(), parent);
//     modal->Initialize(registry, CrossGameSocialConstants::GenericCancelKey, "remove_friend_confirm",
//                       [modal] { /* act, then */ modal->Close(); }, [&runtime, modal] {
//                       runtime.Destroy(modal->Owner()); }, std::nullopt, "remove_friend_title", {name},
//                       "remove_friend_description", {});
//     modal->Open();

#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/Color.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ConfirmModalController final : public GuiController
{
public:
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<LocalizedText> ConfirmText;
        Ruvadi::Engine::WeakRef<LocalizedText> CancelText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> ConfirmButtonImage;
    };
    // Set on the template.
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // The screen base with the registry's InputEventService; onCloseComplete subscribed, onConfirm kept; the
    // confirm button takes buttonColor or CrossGameSocialConstants::DefaultColor. An empty title or description key
    // hides that text; confirm and cancel take their keys when not empty (else their template keys).
    void Initialize(const ServiceLocator& serviceLocator, std::string_view cancelKey, std::string_view confirmKey,
                    std::function<void()> onConfirm, std::function<void()> onCloseComplete,
                    std::optional<Ruvadi::Engine::Color> buttonColor, std::string_view titleKey,
                    std::vector<std::string> titleArgs, std::string_view descriptionKey,
                    std::vector<std::string> descriptionArgs);
    // Bound to the confirm control: runs onConfirm when set; it does not close the modal.
    void Confirm();
    // Bound to the cancel control: closes the modal.
    void Cancel();

private:
    Fields m_fields;
    std::function<void()> m_onConfirm;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal

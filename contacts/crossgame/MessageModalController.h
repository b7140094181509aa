#pragma once
// The cross-game message modal: a title, a message and one close control. The close control runs the owner's
// onClose; the owner decides whether the modal closes (it calls Close) and destroys it in its onCloseComplete.
// Main thread only.
//
//     auto* modal = MakeFrom<MessageModalController>(runtime, CrossGameScreenTemplates::MessageModal().get(), parent);
//     modal->Initialize(registry, CrossGameSocialConstants::GenericOkKey, "title_key", {}, "message_key", {name},
//                       [&runtime, modal] { runtime.Destroy(modal->Owner()); }, [modal] { modal->Close(); });
//     modal->Open();

#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class MessageModalController final : public GuiController
{
public:
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<LocalizedText> MessageText;
        Ruvadi::Engine::WeakRef<LocalizedText> CloseText;
    };
    // Set on the template.
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // The screen base with the registry's InputEventService; onCloseComplete subscribed, onClose kept. An empty
    // title or message key hides that text; the close text takes closeKey when it is not empty (else its template
    // key), without arguments.
    void Initialize(const ServiceLocator& serviceLocator, std::string_view closeKey, std::string_view titleKey,
                    std::vector<std::string> titleArgs, std::string_view messageKey,
                    std::vector<std::string> messageArgs, std::function<void()> onCloseComplete,
                    std::function<void()> onClose);
    // Bound to the close control: runs onClose when set; it does not close the modal.
    void ClickClose();

private:
    Fields m_fields;
    std::function<void()> m_onClose;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal

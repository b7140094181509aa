/*
 * Fills the dialog's texts and wires two callbacks that run at different times: onClose on the
 * button click, onCloseComplete through the base controller's close-complete event. A click does
 * nothing beyond calling onClose, so a caller that passes none gets a button without effect.
 */
#include "contacts/import/MessageModalController.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/ModalText.h"
#include "engine/GameObject.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void MessageModalController::Initialize(ServiceLocator& serviceLocator, std::string_view closeKey,
                                        std::string_view titleKey, std::vector<std::string> titleArgs,
                                        std::string_view messageKey, std::vector<std::string> messageArgs,
                                        std::function<void()> onCloseComplete, std::function<void()> onClose)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    // The listener is added to the event while m_onClose below is replaced, so a second call would
    // keep the earlier listener as well. An empty function is not added.
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    m_onClose = std::move(onClose);
    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    ShowKeyOrHide(m_fields.TitleText, texts, titleKey, std::move(titleArgs));
    ShowKeyOrHide(m_fields.MessageText, texts, messageKey, std::move(messageArgs));
    if (auto* close = m_fields.CloseText.Get())
        close->InitializeWithKey(texts, closeKey, {});
    // The rebuild comes last because the height depends on which texts are shown and what they
    // say.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
}

void MessageModalController::ClickClose()
{
    // The caller decides whether the dialog closes.
    if (m_onClose)
        m_onClose();
}

} // namespace Corvane::Platform::AddressBookImport::Internal

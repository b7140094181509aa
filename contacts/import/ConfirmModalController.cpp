/*
 * Fills a confirm dialog from text keys and wires its two outcomes. Initialize has to run before
 * the dialog is opened, as it sets the texts, the button colour and the callbacks. Confirm only
 * calls back, while Cancel closes, so a caller learns of a cancel through its close-complete
 * callback.
 */
#include "contacts/import/ConfirmModalController.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/ModalText.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
void ConfirmModalController::Initialize(ServiceLocator& serviceLocator, std::string_view cancelKey,
                                        std::string_view confirmKey, std::function<void()> onConfirm,
                                        std::function<void()> onCloseComplete,
                                        std::optional<Ruvadi::Engine::Color> buttonColor, std::string_view titleKey,
                                        std::vector<std::string> titleArgs, std::string_view descriptionKey,
                                        std::vector<std::string> descriptionArgs)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    // Calling an empty std::function throws, so one is never registered; Confirm guards its own
    // callback in the same way.
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    m_onConfirm = std::move(onConfirm);
    // Without a colour the button keeps the one set on its template. Here and below, a widget the
    // template leaves unset is skipped.
    if (auto* image = m_fields.ConfirmButtonImage.Get(); image != nullptr && buttonColor)
        (void)image->SetColor(*buttonColor);
    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    ShowKeyOrHide(m_fields.TitleText, texts, titleKey, std::move(titleArgs));
    // The padding goes along with the description so that the spacer does not stay behind when the
    // text is hidden.
    ShowKeyOrHide(m_fields.DescriptionText, texts, descriptionKey, std::move(descriptionArgs),
                  m_fields.DescriptionPadding);
    if (auto* confirm = m_fields.ConfirmText.Get())
        confirm->InitializeWithKey(texts, confirmKey, {});
    if (auto* cancel = m_fields.CancelText.Get())
        cancel->InitializeWithKey(texts, cancelKey, {});
    // Last, because the height depends on which texts are shown and how long they are.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
}

void ConfirmModalController::Confirm()
{
    // The caller decides whether the dialog closes.
    if (m_onConfirm)
        m_onConfirm();
}

void ConfirmModalController::Cancel()
{
    Close();
}

} // namespace Corvane::Platform::AddressBookImport::Internal

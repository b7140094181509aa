/*
 * Fills a two-choice modal from text keys and routes its two controls. Confirm only calls the
 * owner's function and leaves closing to it, while Cancel closes directly; either way the owner
 * hears of the end through the close-complete listener registered in Initialize.
 */
#include "contacts/crossgame/ConfirmModalController.h"

#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/ModalText.h"
#include "engine/ui/Image.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void ConfirmModalController::Initialize(const ServiceLocator& serviceLocator, std::string_view cancelKey,
                                        std::string_view confirmKey, std::function<void()> onConfirm,
                                        std::function<void()> onCloseComplete,
                                        std::optional<Ruvadi::Engine::Color> buttonColor, std::string_view titleKey,
                                        std::vector<std::string> titleArgs, std::string_view descriptionKey,
                                        std::vector<std::string> descriptionArgs)
{
    InitializeFrom(serviceLocator);
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    // May be empty; Confirm tests it before the call.
    m_onConfirm = std::move(onConfirm);
    // A template without a button image is accepted and just goes uncoloured.
    if (auto* image = m_fields.ConfirmButtonImage.Get())
        (void)image->SetColor(buttonColor.value_or(CrossGameSocialConstants::DefaultColor));
    ShowKeyOrHide(m_fields.TitleText, serviceLocator, titleKey, std::move(titleArgs));
    ShowKeyOrHide(m_fields.DescriptionText, serviceLocator, descriptionKey, std::move(descriptionArgs));
    LabelWithKey(m_fields.ConfirmText, serviceLocator, confirmKey);
    LabelWithKey(m_fields.CancelText, serviceLocator, cancelKey);
}

// The function stays stored after it has run, so an owner that leaves the modal open, for example
// after a failed action, is called again on the next press.
void ConfirmModalController::Confirm()
{
    // The owner decides whether the modal closes.
    if (m_onConfirm)
        m_onConfirm();
}

void ConfirmModalController::Cancel()
{
    // onConfirm is not run, so an owner that must tell the two outcomes apart has to note the
    // confirmation in onConfirm itself.
    Close();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

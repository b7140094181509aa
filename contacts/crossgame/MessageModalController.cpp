/*
 * Fills a message modal with its title, message and close label and routes closing to the owner.
 * Initialize wires the back key, the callbacks and the texts; ClickClose then only reports the
 * click.
 */
#include "contacts/crossgame/MessageModalController.h"

#include "contacts/crossgame/ModalText.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void MessageModalController::Initialize(const ServiceLocator& serviceLocator, std::string_view closeKey,
                                        std::string_view titleKey, std::vector<std::string> titleArgs,
                                        std::string_view messageKey, std::vector<std::string> messageArgs,
                                        std::function<void()> onCloseComplete, std::function<void()> onClose)
{
    InitializeFrom(serviceLocator);
    // The back key of a template that answers it with an action is the close control's.
    if (GetBackButtonResponse() == BackButtonResponse::Action && GetInputEventService() != nullptr)
        SetBackButtonResponse(BackButtonResponse::Action,
                              WhileAlive(*this, [](MessageModalController& modal) { modal.ClickClose(); }));
    // An empty function isn't registered, since calling one throws std::bad_function_call.
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    // Stored even when empty, as ClickClose tests it before the call; a modal without this
    // callback ignores the click.
    m_onClose = std::move(onClose);
    ShowKeyOrHide(m_fields.TitleText, serviceLocator, titleKey, std::move(titleArgs));
    ShowKeyOrHide(m_fields.MessageText, serviceLocator, messageKey, std::move(messageArgs));
    LabelWithKey(m_fields.CloseText, serviceLocator, closeKey);
}

void MessageModalController::ClickClose()
{
    // The owner decides whether the modal closes.
    if (m_onClose)
        m_onClose();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

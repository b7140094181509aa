/*
 * Lets the player rename a friend through a modal that a button creates on demand. The button
 * makes the modal from its template, passes it copies of its callbacks and opens it; the modal
 * sends the text to the friend service and ends in a success or an error handler. Closing comes
 * back to the button through the close-complete listener, which destroys the modal and frees the
 * button to open another.
 */
#include "contacts/crossgame/ChangeNicknameModalController.h"

#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/InputField.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

// Texts the template left unset, or that are already destroyed, are skipped.
void Show(const Ruvadi::Engine::WeakRef<LocalizedText>& text, const ServiceLocator& serviceLocator)
{
    if (auto* live = text.Get())
        live->Initialize(serviceLocator);
}

} // namespace

void ChangeNicknameModalController::Initialize(const ServiceLocator& serviceLocator, std::string friendCvxAccountId,
                                               std::function<void()> onChangeNickname,
                                               std::function<void()> onCloseComplete)
{
    InitializeFrom(serviceLocator);
    // This adds a listener, while the other callback below is simply replaced, so Initialize is
    // meant to run once per modal.
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    _onChangeNickname = std::move(onChangeNickname);
    _friendCvxAccountId = std::move(friendCvxAccountId);
    Show(m_fields.Title, serviceLocator);
    Show(m_fields.Placeholder, serviceLocator);
    Show(m_fields.NicknameTip, serviceLocator);
    Show(m_fields.OkText, serviceLocator);
    Show(m_fields.CancelText, serviceLocator);
    // The error manager is held weakly and may go away before the modal. The friend service is a
    // plain pointer and has to outlive it.
    _errorControllerManager = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<ErrorControllerManager>());
    _corvaneFriendService = serviceLocator.TryGet<CorvaneFriendService>();
    InitializeInputField();
}

void ChangeNicknameModalController::InitializeInputField()
{
    if (auto* input = m_fields.NicknameInput.Get())
        input->SetCharacterLimit(kMaxNicknameLength);
}

void ChangeNicknameModalController::SubmitNickname()
{
    // The input block doubles as the mark of a running request: a second OK is ignored until a
    // handler has cleared it.
    if (m_submitPromise != nullptr)
        return;
    auto* input = m_fields.NicknameInput.Get();
    if (_corvaneFriendService == nullptr || input == nullptr)
    {
        // Takes the normal failure path with no exception; no block has been raised yet, which the
        // handler allows for.
        HandleNicknameChangeError(nullptr);
        return;
    }
    // Raised before the request is sent, so that whichever handler runs finds a block to lower.
    // Assigned afterwards, it would stay up if the promise settled at once.
    m_submitPromise = BlockInput();
    _corvaneFriendService->SetFriendNickname(_friendCvxAccountId, input->GetText())
        .OnSucceeded(
            WhileAlive(*this, [](ChangeNicknameModalController& modal) { modal.HandleNicknameChangeSuccess(); }))
        .OnFailed(WhileAlive(*this, [](ChangeNicknameModalController& modal, const Promises::ExceptionPtr& error)
                             { modal.HandleNicknameChangeError(error); }))
        .Dispose();
}

void ChangeNicknameModalController::HandleNicknameChangeSuccess()
{
    // The member is emptied before the block is lowered, so IsSubmitting is already false when the
    // callbacks below run.
    if (auto block = std::exchange(m_submitPromise, nullptr))
        block->Lower();
    if (m_onSubmitFinished)
        m_onSubmitFinished("");
    if (_onChangeNickname)
        _onChangeNickname();
    // Comes last because closing leads to DestroyProfile, which destroys this modal; code that
    // uses members belongs above it.
    Close();
}

// Does not close the modal: the typed text stays, and with the block cleared the next OK sends a
// new request.
void ChangeNicknameModalController::HandleNicknameChangeError(const Promises::ExceptionPtr& error)
{
    if (auto block = std::exchange(m_submitPromise, nullptr))
        block->Lower();
    if (m_onSubmitFinished)
        m_onSubmitFinished(error != nullptr ? std::string(error->what()) : std::string("no friend service"));
    if (auto* errors = _errorControllerManager.Get())
        errors->Show(SET_NICKNAME_ERROR_KEY, true);
}

void ChangeNicknameButton::Initialize(const ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                      std::function<void()> onNicknameChange, std::string friendCvxAccountId)
{
    _serviceLocator = &serviceLocator;
    // The parent is kept as a reference to its object rather than as a Transform pointer, so it
    // can be looked up again when the modal is opened.
    _parent = modalParent != nullptr ? &modalParent->Owner() : nullptr;
    _onNicknameChange = std::move(onNicknameChange);
    _friendCvxAccountId = std::move(friendCvxAccountId);
    Show(m_fields.ButtonText, serviceLocator);
    Show(m_fields.NicknameTipText, serviceLocator);
}

void ChangeNicknameButton::OpenChangeNicknameModal()
{
    // The weak reference is what limits the button to one modal; before Initialize there is no
    // locator to pass on, so a press does nothing.
    if (_changeNicknameController.IsAlive() || _serviceLocator == nullptr)
        return;
    auto* parent = _parent.Get();
    auto* modal = MakeFrom<ChangeNicknameModalController>(GetRuntime(), m_fields.ModalTemplate.get(),
                                                          parent != nullptr ? &parent->GetTransform() : nullptr);
    // Nothing has been recorded yet, so the next press simply tries again.
    if (modal == nullptr)
        return;
    // Recorded before Initialize and Open, so that DestroyProfile can find the modal however soon
    // it closes.
    _changeNicknameController = Ruvadi::Engine::MakeWeakRef(modal);
    modal->SetOnSubmitFinished(m_onSubmitFinished);
    // The account id and callback are copied, not moved, because the button needs them again for
    // its next modal.
    modal->Initialize(*_serviceLocator, _friendCvxAccountId, _onNicknameChange,
                      WhileAlive(*this, [](ChangeNicknameButton& button) { button.DestroyProfile(); }));
    modal->Open();
}

void ChangeNicknameButton::DestroyProfile()
{
    // Destroys the whole object that carries the modal, not just this component. The reset
    // afterwards lets a new modal open without depending on when the old one is really gone.
    if (auto* modal = _changeNicknameController.Get())
        GetRuntime().Destroy(modal->Owner());
    _changeNicknameController.Reset();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal

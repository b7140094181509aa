#pragma once
// The nickname the player gives a friend: the friend settings' button (ChangeNicknameButton) opens one modal
// (ChangeNicknameModalController) whose field takes at most 12 UTF-16 units, cut only between code points (the field
// refuses a character that does not fit whole). OK sends the text as typed, an empty one included, with the input
// blocked until the server answers: success closes the modal and tells the settings to redraw; a failure leaves it
// open for a retry with a toast that dismisses itself. One request at a time; the cancel control and the back key
// close the modal. Main thread only.
//
//     button.Initialize(registry, modalParent, [&settings] { settings.UpdateWidgets(); }, friendCvxAccountId);
//     button.OpenChangeNicknameModal(); // bound to the button

#include "contacts/crossgame/GuiController.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "platform/promises/Exceptions.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class InputField;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial
{
class ICorvaneFriendService;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ErrorControllerManager;
class LocalizedText;

class ChangeNicknameModalController final : public GuiController
{
public:
    static constexpr std::string_view SET_NICKNAME_ERROR_KEY = "set_friend_nickname_error_message";
    // The longest nickname, in UTF-16 units.
    static constexpr int kMaxNicknameLength = 12;

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::InputField> NicknameInput;
        Ruvadi::Engine::WeakRef<LocalizedText> Placeholder;
        Ruvadi::Engine::WeakRef<LocalizedText> NicknameTip;
        Ruvadi::Engine::WeakRef<LocalizedText> OkText;
        Ruvadi::Engine::WeakRef<LocalizedText> CancelText;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // The screen base with the registry's input-event service; onCloseComplete subscribed; the texts shown; the
    // registry's error manager and CorvaneFriendService taken; the field limited.
    void Initialize(const ServiceLocator& serviceLocator, std::string friendCvxAccountId,
                    std::function<void()> onChangeNickname, std::function<void()> onCloseComplete);
    void InitializeInputField();
    // Bound to the OK control.
    void SubmitNickname();
    // Bound to the cancel control.
    void Cancel() { Close(); }

    [[nodiscard]] bool IsSubmitting() const { return m_submitPromise != nullptr; }

    // The outcome of each submit, for the host's road and tests: empty on success, else the failure's text.
    using SubmitReport = std::function<void(const std::string& failure)>;
    void SetOnSubmitFinished(SubmitReport report) { m_onSubmitFinished = std::move(report); }

private:
    void HandleNicknameChangeSuccess();
    void HandleNicknameChangeError(const Promises::ExceptionPtr& error);

    Fields m_fields;
    std::function<void()> _onChangeNickname;
    ICorvaneFriendService* _corvaneFriendService = nullptr;
    std::string _friendCvxAccountId;
    // The running request's input block; none while no request runs.
    std::shared_ptr<InputBlock> m_submitPromise;
    Ruvadi::Engine::WeakRef<ErrorControllerManager> _errorControllerManager;
    SubmitReport m_onSubmitFinished;
};

class ChangeNicknameButton final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> ButtonText;
        Ruvadi::Engine::WeakRef<LocalizedText> NicknameTipText;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ModalTemplate;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    // Shows the two texts and keeps the rest; the registry and the container outlive the button.
    void Initialize(const ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    std::function<void()> onNicknameChange, std::string friendCvxAccountId);
    // Bound to the button: one modal at a time, made under the container, initialised and opened.
    void OpenChangeNicknameModal();
    // Destroys the modal (its close-complete step).
    void DestroyProfile();

    [[nodiscard]] ChangeNicknameModalController* OpenModal() const { return _changeNicknameController.Get(); }
    // Handed to every modal the button opens.
    void SetOnSubmitFinished(ChangeNicknameModalController::SubmitReport report)
    {
        m_onSubmitFinished = std::move(report);
    }

private:
    Fields m_fields;
    ChangeNicknameModalController::SubmitReport m_onSubmitFinished;
    const ServiceLocator* _serviceLocator = nullptr;
    Ruvadi::Engine::ObjectRef _parent; // the modal container
    std::function<void()> _onNicknameChange;
    std::string _friendCvxAccountId;
    Ruvadi::Engine::WeakRef<ChangeNicknameModalController> _changeNicknameController;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal

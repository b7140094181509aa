#pragma once
// The friend profile's settings screen: who the friend is (the nickname in double quotes, or the friend's name), the
// nickname button (hidden when nicknames are switched off) and the removal. After a nickname change it reads the
// friend's profile again, invisible and with the input blocked until the reply; a failed read leaves it invisible
// with a toast that stays until dismissed. Closing it closes an open toast. Made by the friend profile under its
// modal container, destroyed when its close completes. Main thread only.
//
//     settings.Initialize(registry, onClose, onCloseComplete, onRemoveFriend, nicknameDisabled,
//                         sharedFriendGraphDisabled, friendCvxAccountId);
//     settings.Open();

#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/PlayerProfileDetails.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"

#include <functional>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class CanvasGroup;
class Text;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial
{
class FriendProfileService;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ChangeNicknameButton;
class ErrorControllerManager;
class LocalizedText;
class RemoveFriendButton;

class NicknameDisplayWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetNicknameText(Ruvadi::Engine::Text* text);

    // The nickname between two straight double quotes when there is one, otherwise the name.
    void UpdateText(const std::string& username, const std::string& nickname);
    // What UpdateText shows for the two.
    [[nodiscard]] static std::string Shown(const std::string& username, const std::string& nickname);

private:
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> _nicknameText;
};

class FriendProfileSettingGuiController final : public GuiController
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::ObjectRef ModalParent;
        Ruvadi::Engine::WeakRef<LocalizedText> SettingTitle;
        Ruvadi::Engine::WeakRef<LocalizedText> CloseText;
        Ruvadi::Engine::WeakRef<NicknameDisplayWidget> NicknameDisplay;
        Ruvadi::Engine::WeakRef<ChangeNicknameButton> ChangeNickname;
        Ruvadi::Engine::WeakRef<RemoveFriendButton> RemoveFriend;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // The registry (the friend profile's) outlives the screen.
    void Initialize(const ServiceLocator& serviceLocator, std::function<void()> onClose,
                    std::function<void()> onCloseComplete, std::function<void()> onRemoveFriend, bool nicknameDisabled,
                    bool sharedFriendGraphDisabled, std::string friendCvxAccountId);
    void InitializeChangeNickname(bool nicknameDisabled);
    void InitializeRemoveFriend(const std::optional<PlayerProfileDetails>& playerProfile,
                                bool sharedFriendGraphDisabled);
    void UpdateNameDisplay(const std::optional<PlayerProfileDetails>& playerProfile);
    // Reads the friend's profile again (after a nickname change) and redraws the name.
    void UpdateWidgets();
    // The removal succeeded: the callback, then this screen closes.
    void OnRemoveFriend();

private:
    void SetOpacity(float alpha);

    Fields m_fields;
    const ServiceLocator* _serviceLocator = nullptr;
    FriendProfileService* _friendProfileService = nullptr;
    Ruvadi::Engine::WeakRef<ErrorControllerManager> _errorControllerManager;
    std::function<void()> _onRemoveFriend;
    std::string _friendCvxAccountId;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal

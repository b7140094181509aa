#pragma once
// A shared-login confirmation screen on the screen framework: names the app that made the token and the login
// provider behind it, shows the account's e-mail address when there is one, links to the privacy page and offers
// confirm and decline. The chosen action runs once the closing transition has completed, after the owner's
// close-complete action; a second press while closing is ignored, so the owner's flow finishes once. The two
// screens, ConfirmUseCredentialsController and ConfirmNewPlayerController, differ only in their texts. Main thread
// only.

#include "login/gui/GuiController.h"
#include "login/sharedlogin/ConfirmScreenTexts.h"
#include "login/sharedlogin/ISharedLoginConfirmScreen.h"

#include <functional>
#include <string>

namespace Ruvadi::Engine
{
class Image;
class Text;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizedText;
}

namespace Corvane::Platform::SharedLogin
{

class SharedLoginConfirmController : public GuiFrameworkCommon::GuiController, public ISharedLoginConfirmScreen
{
public:
    // The screen's parts, set on its template.
    struct Parts
    {
        SharedLoginAppInfoList AppInfoList;
        SLAuthProviderInfoList AuthProviderInfoList;
        GuiFrameworkCommon::LocalizedText* TitleText = nullptr;
        Ruvadi::Engine::GameObject* CredentialsParent = nullptr;
        Ruvadi::Engine::Image* ProviderImage = nullptr;
        Ruvadi::Engine::Text* CredentialsText = nullptr;
        GuiFrameworkCommon::LocalizedText* DescriptionText = nullptr;
        GuiFrameworkCommon::LocalizedText* ConfirmText = nullptr;
        GuiFrameworkCommon::LocalizedText* DeclineText = nullptr;
        GuiFrameworkCommon::LocalizedText* PrivacyLinkText = nullptr;
    };

    void SetParts(Parts parts) { m_parts = std::move(parts); }

    void Initialize(ConfirmScreenRequest request) override;
    void Open() override { GuiController::Open(); }
    [[nodiscard]] Ruvadi::Engine::GameObject& Object() override { return Owner(); }

    void Confirm() { Answer(m_onConfirm); }
    void Decline() { Answer(m_onDecline); }
    void ClickPrivacyLink();

    [[nodiscard]] const ConfirmScreenTexts& Texts() const { return m_texts; }
    [[nodiscard]] const std::string& PrivacyLink() const { return m_privacyLink; }
    // The app that made the token shown and the login provider behind it.
    [[nodiscard]] const std::string& CredentialsAppKey() const { return m_credentialsAppKey; }
    [[nodiscard]] const std::string& AuthProviderId() const { return m_authProviderId; }

protected:
    explicit SharedLoginConfirmController(ConfirmScreenKind kind) : m_kind(kind) {}

private:
    void Answer(const std::function<void()>& action);

    ConfirmScreenKind m_kind;
    Parts m_parts;
    ConfirmScreenTexts m_texts;
    std::function<void()> m_onConfirm;
    std::function<void()> m_onDecline;
    std::string m_privacyLink;
    std::string m_credentialsAppKey;
    std::string m_authProviderId;
    bool m_answered = false;
};

class ConfirmUseCredentialsController final : public SharedLoginConfirmController
{
public:
    ConfirmUseCredentialsController() : SharedLoginConfirmController(ConfirmScreenKind::ReturningPlayer) {}
};

class ConfirmNewPlayerController final : public SharedLoginConfirmController
{
public:
    ConfirmNewPlayerController() : SharedLoginConfirmController(ConfirmScreenKind::NewPlayer) {}
};

} // namespace Corvane::Platform::SharedLogin

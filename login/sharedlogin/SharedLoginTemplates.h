#pragma once
// The consumer's user interface as this client builds it: the two confirmation screens, each built from its layout
// document in the content folder ("ui/sharedlogin/NAME.layout": a dimmed backdrop and a panel with the title, the
// description, the account row and the buttons "Confirm", "Decline" and "PrivacyLink"), to which the code adds the
// screen's controller, its fade in and out and the texts under the keys of the "cvx-shared-login" table; the lookups
// of the apps and login providers they name; and the canvas that carries the consumer with its text table and
// input-event service. A document that is missing or damaged, or lacks a part the screen needs, is logged as one
// error naming it and the reason, and the screen is not made. Main thread.
//
//     auto templates = SharedLoginTemplates::Consumer(canvasParent, &queue);
//     initializer.Consumer = SharedLoginManagerTemplates::Consumer(*templates.Canvas, templates.Manager);

#include "login/sharedlogin/ISharedLoginConfirmScreen.h"
#include "login/sharedlogin/SharedLoginConsumerManager.h"
#include "login/sharedlogin/SharedLoginLookups.h"

#include <string>
#include <string_view>

namespace Corvane::Platform::SharedLogin
{

class SharedLoginTemplates
{
public:
    static constexpr const char* kTableId = "cvx-shared-login";
    static constexpr const char* kCanvasName = "SharedLoginCanvas";
    // The screens' object names.
    static constexpr const char* kConfirmUseCredentials = "ConfirmUseCredentials";
    static constexpr const char* kConfirmNewPlayer = "ConfirmNewPlayer";
    // The screens' own text keys (the description's comes from ConfirmScreenTexts).
    static constexpr const char* kReturningPlayerTitleKey = "autologin_confirmation_title";
    static constexpr const char* kNewPlayerTitleKey = "create_account_confirmation_title";
    static constexpr const char* kConfirmKey = "autologin_button_confirm";
    static constexpr const char* kDeclineKey = "autologin_button_decline";
    static constexpr const char* kPrivacyLinkTextKey = "autologin_privacy_link";
    // Seconds of each screen's fade in and out.
    static constexpr float kFadeSeconds = 0.25f;
    // The consumer's canvas draws above the login screens and the loading screen (50).
    static constexpr int kCanvasSortingOrder = 100;

    // The content key of a screen's layout document ("ui/sharedlogin/ConfirmNewPlayer.layout").
    [[nodiscard]] static std::string LayoutKey(std::string_view screenName);
    // The screen parts' node paths in the documents.
    static constexpr const char* kTitlePath = "Panel/Title";
    static constexpr const char* kDescriptionPath = "Panel/Description";
    static constexpr const char* kCredentialsPath = "Panel/Credentials";
    static constexpr const char* kProviderImagePath = "Panel/Credentials/ProviderImage";
    static constexpr const char* kCredentialsTextPath = "Panel/Credentials/CredentialsText";
    static constexpr const char* kConfirmPath = "Panel/Confirm";
    static constexpr const char* kConfirmLabelPath = "Panel/Confirm/ConfirmLabel";
    static constexpr const char* kDeclinePath = "Panel/Decline";
    static constexpr const char* kDeclineLabelPath = "Panel/Decline/DeclineLabel";
    static constexpr const char* kPrivacyLinkPath = "Panel/PrivacyLink";
    static constexpr const char* kPrivacyLinkLabelPath = "Panel/PrivacyLink/PrivacyLinkLabel";

    // The apps whose tokens this app may be shown (this one and the maker's fixture app) and the login providers
    // of the main road, with their text keys.
    [[nodiscard]] static SharedLoginAppInfoList AppInfo();
    [[nodiscard]] static SLAuthProviderInfoList ProviderInfo();

    // The screens' templates: each call of one loads its document from the runtime's content folder and builds it
    // under the parent; null (logged) when the document does not give the screen.
    [[nodiscard]] static ConfirmScreenTemplate ConfirmUseCredentials();
    [[nodiscard]] static ConfirmScreenTemplate ConfirmNewPlayer();

    struct ConsumerUi
    {
        Ruvadi::Engine::GameObject* Canvas = nullptr; // the consumer's parent
        SharedLoginConsumerManager::Templates Manager;
    };
    // Makes the consumer's canvas under the parent (scaled from the 1080 x 2340 reference screen, drawn above the
    // login screens, taking taps), with the table's localization manager and an input-event service with its blocker,
    // and the consumer's templates over them and the two screens. The queue hands the credentials on the main thread;
    // it outlives the consumer.
    [[nodiscard]] static ConsumerUi Consumer(Ruvadi::Engine::GameObject& parent, Mirrin::Tasks::IAsyncTaskQueue* queue);
};

} // namespace Corvane::Platform::SharedLogin

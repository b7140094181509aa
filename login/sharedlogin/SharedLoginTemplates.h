#pragma once
// The consumer's user interface as this client builds it: the two confirmation screens (each a UI object that fades
// in and out, its texts under the keys of the "cvx-shared-login" table and its buttons "Confirm", "Decline" and
// "PrivacyLink" bound to the screen), the lookups of the apps and login providers they name, and the canvas that
// carries the consumer with its text table and input-event service. Main thread.
//
//     auto templates = SharedLoginTemplates::Consumer(canvasParent, &queue);
//     initializer.Consumer = SharedLoginManagerTemplates::Consumer(*templates.Canvas, templates.Manager);

#include "login/sharedlogin/ISharedLoginConfirmScreen.h"
#include "login/sharedlogin/SharedLoginConsumerManager.h"
#include "login/sharedlogin/SharedLoginLookups.h"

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

    // The apps whose tokens this app may be shown (this one and the maker's fixture app) and the login providers
    // of the main road, with their text keys.
    [[nodiscard]] static SharedLoginAppInfoList AppInfo();
    [[nodiscard]] static SLAuthProviderInfoList ProviderInfo();

    [[nodiscard]] static ConfirmScreenTemplate ConfirmUseCredentials();
    [[nodiscard]] static ConfirmScreenTemplate ConfirmNewPlayer();

    struct ConsumerUi
    {
        Ruvadi::Engine::GameObject* Canvas = nullptr; // the consumer's parent
        SharedLoginConsumerManager::Templates Manager;
    };
    // Makes the consumer's canvas under the parent, with the table's localization manager and an input-event
    // service with its blocker, and the consumer's templates over them and the two screens. The queue hands the
    // credentials on the main thread; it outlives the consumer.
    [[nodiscard]] static ConsumerUi Consumer(Ruvadi::Engine::GameObject& parent, Mirrin::Tasks::IAsyncTaskQueue* queue);
};

} // namespace Corvane::Platform::SharedLogin

#pragma once
// What the built-in scenes "Boot" and "Login" hold around the login flow. "Boot": the location pre-prompt, the
// configuration pop-up and the boot wait overlay. "Login": the flow's root (LoginState) with its step states and
// screens, the scene's status (LoginScreenStatus, with the login screen's animator) and the shared-login
// initializer. The canvas and its screens are layout documents of the run's content folder ("ui/scenes/Boot.layout",
// "ui/scenes/Login.layout", whose screens are templates of "ui/boot/" and "ui/login/"); the controllers find their
// parts by node path. Each screen is a named object under the scene's canvas, the login screens hidden until their
// state shows them; the names below are how a scripted player finds them. A document that is missing or damaged is
// one error naming the file and the reason, and its scene shows no screens (the login flow does not start). The
// settings are the locator's ILoginSceneSettings (defaults without one). Registered by a boot method after the scene
// manager's. Main thread only.

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot::Login
{

class LoginScenes
{
public:
    // Boot.
    static constexpr const char* kLocationPrompt = "AndroidLocationPrePrompt";
    static constexpr const char* kLocationPromptButton = "AcceptLocationButton";
    static constexpr const char* kConfigurationPopUp = "CCSMessagePopUp";
    static constexpr const char* kBootDelayScreen = "BootDelayScreen";
    // Login.
    static constexpr const char* kLoginState = "LoginState";
    static constexpr const char* kLoginCanvas = "LoginCanvas"; // the root of the scene's document
    static constexpr const char* kAgeGateScreen = "AgeGateScreen";
    static constexpr const char* kDayDropdown = "DayDropdown";
    static constexpr const char* kMonthDropdown = "MonthDropdown";
    static constexpr const char* kYearDropdown = "YearDropdown";
    static constexpr const char* kAgeGateSubmitButton = "AgeGateSubmitButton";
    static constexpr const char* kAgeGateFailedScreen = "AgeGateFailedScreen";
    static constexpr const char* kTermsScreen = "TermsOfServiceScreen";
    static constexpr const char* kTermsText = "TermsText";
    static constexpr const char* kAcceptTermsButton = "AcceptTermsButton";
    static constexpr const char* kDeclineTermsButton = "DeclineTermsButton";
    static constexpr const char* kAccountChoiceScreen = "AccountChoiceScreen";
    static constexpr const char* kNewPlayerButton = "NewPlayerButton";
    static constexpr const char* kExistingPlayerButton = "ExistingPlayerButton";
    static constexpr const char* kLoginChoiceScreen = "LoginChoiceScreen";
    static constexpr const char* kProviderButtons = "ProviderButtons";
    static constexpr const char* kAppleButton = "AppleButton";
    static constexpr const char* kFacebookButton = "FacebookButton";
    static constexpr const char* kGoogleButton = "GoogleButton";
    static constexpr const char* kSuperAwesomeButton = "SuperAwesomeButton";
    static constexpr const char* kGuestButton = "GuestButton";
    static constexpr const char* kPrivacyPolicyButton = "PrivacyPolicyButton";
    static constexpr const char* kHelpButton = "HelpButton";
    static constexpr const char* kLoginChoiceBackButton = "LoginChoiceBackButton";
    static constexpr const char* kPendingAuthScreen = "PendingAuthScreen";
    static constexpr const char* kPendingAuthBackButton = "PendingAuthBackButton";
    static constexpr const char* kSuperAwesomeLoginScreen = "SuperAwesomeLoginScreen";
    static constexpr const char* kUsernameInput = "UsernameInput";
    static constexpr const char* kPasswordInput = "PasswordInput";
    static constexpr const char* kSuperAwesomeSubmitButton = "SuperAwesomeSubmitButton";

    // Adds the scenes' content builders to the built-in scenes.
    static void Register(Engine::Runtime& runtime);
    // The boot method: Register on the locator's runtime.
    static void RegisterOnBoot();
};

} // namespace Ruvadi::Boot::Login

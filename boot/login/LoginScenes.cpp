#include "boot/login/LoginScenes.h"

#include "boot/BuiltInScenes.h"
#include "boot/ILoginPlatform.h"
#include "boot/SceneManager.h"
#include "boot/login/AccountChoiceGuiController.h"
#include "boot/login/AccountChoiceState.h"
#include "boot/login/AgeGateFailedState.h"
#include "boot/login/AndroidLocationPromptController.h"
#include "boot/login/BootDelayScreen.h"
#include "boot/login/CCSMessagePopUp.h"
#include "boot/login/LoginAgeGateGuiController.h"
#include "boot/login/LoginAgeGateState.h"
#include "boot/login/LoginChoiceGuiController.h"
#include "boot/login/LoginChoiceState.h"
#include "boot/login/LoginGuiController.h"
#include "boot/login/LoginSceneSettings.h"
#include "boot/login/LoginScreenStatus.h"
#include "boot/login/LoginState.h"
#include "boot/login/PendingAuthGuiController.h"
#include "boot/login/ProviderAuthState.h"
#include "boot/login/SharedLoginInitializer.h"
#include "boot/login/SharedLoginState.h"
#include "boot/login/SuperAwesomeAuthState.h"
#include "boot/login/SuperAwesomeLoginGui.h"
#include "boot/login/SuperAwesomeLoginState.h"
#include "boot/login/TermsOfServiceGuiController.h"
#include "boot/login/TermsOfServiceState.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/providers/AgeGate.h"
#include "login/services/PelvoService.h"
#include "login/sharedlogin/IAndroidSharedLoginNative.h"
#include "login/sharedlogin/SharedLoginManagerTemplates.h"
#include "login/sharedlogin/SharedLoginTemplates.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/promises/PromiseUtil.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Ruvadi::Boot::Login
{
namespace
{
using Engine::GameObject;

// A named UI object under a parent, stretched over it.
GameObject& MakeChild(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& parent, const std::string& name)
{
    auto& object = runtime.CreateObject(name, &scene);
    (void)object.GetTransform().SetParent(&parent.GetTransform());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    (void)rect.SetAnchors({0, 0}, {1, 1});
    (void)rect.SetSizeDelta({0, 0});
    return object;
}

GameObject& MakeScreen(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& parent, const std::string& name)
{
    auto& screen = MakeChild(runtime, scene, parent, name);
    screen.SetActive(false);
    return screen;
}

Engine::Text& AddText(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& parent, const std::string& name,
                      std::string text)
{
    auto& label = MakeChild(runtime, scene, parent, name).AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    return label;
}

Engine::Button& AddButton(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& parent, const std::string& name,
                          std::string label, std::function<void()> onClick)
{
    auto& object = MakeChild(runtime, scene, parent, name);
    auto& button = object.AddComponent<Engine::Button>();
    AddText(runtime, scene, object, name + "Label", std::move(label));
    button.OnClick().AddListener(std::move(onClick));
    return button;
}

Engine::Dropdown& AddDropdown(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& parent,
                              const std::string& name)
{
    auto& object = MakeChild(runtime, scene, parent, name);
    auto& dropdown = object.AddComponent<Engine::Dropdown>();
    dropdown.SetCaptionText(&AddText(runtime, scene, object, name + "Caption", ""));
    return dropdown;
}

GameObject& MakeCanvas(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& root, const std::string& name)
{
    auto& object = runtime.CreateObject(name, &scene);
    (void)object.GetTransform().SetParent(&root.GetTransform());
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Canvas>();
    return object;
}

// The age gate over the plug-in's device manager, asking the kid-safe service of the login platform.
std::unique_ptr<Corvane::Platform::Auth::IAgeGate> MakeAgeGate()
{
    const auto* device = Core::Singleton<Corvane::Platform::Mirrin::IDeviceManager>::Get(); // Get: no age gate
    if (device == nullptr)
        return nullptr;
    Corvane::Platform::Auth::WebServiceHosts hosts;
    if (auto* platform = Core::Singleton<ILoginPlatform>::Get()) // Get: none, default hosts
        hosts = platform->KidSafe().Hosts;
    return std::make_unique<Corvane::Platform::Auth::AgeGate>(*device, LoginState::kAgeGateTimeoutMs, hosts);
}

namespace SharedLogin = Corvane::Platform::SharedLogin;

// The account service's shared-login token call over the plug-in's RPC manager; its client is made at the first
// call, when the plug-in is there.
SharedLogin::SharedLoginProviderManager::CreateTokenCall PelvoTokenCall()
{
    using Response = SharedLogin::SharedLoginProviderManager::CreateTokenResponse;
    auto client = std::make_shared<std::unique_ptr<Corvane::Platform::PelvoClientApis::PelvoService>>();
    return [client](const std::string& deviceId) -> Corvane::Platform::Promises::Future<Response>
    {
        if (!*client)
        {
            auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: fails the call
            if (plugin == nullptr)
                return Corvane::Platform::Promises::PromiseUtil::GetFailedFuture<Response>(
                    Corvane::Platform::Promises::MakeException<std::runtime_error>(
                        "no plug-in: the account service cannot be asked for a shared login token"));
            *client = std::make_unique<Corvane::Platform::PelvoClientApis::PelvoService>(plugin->RpcManager());
        }
        return (*client)->CreateSharedLoginToken(deviceId);
    };
}

// The shared-login managers' templates: the producer on the flow's object, the consumer on its own canvas with its
// confirmation screens. Both need the run's link to the Android token store, and the consumer the platform's task
// queue; without them the initializer makes neither.
SharedLoginInitializer::Templates SharedLoginManagers(GameObject& flow)
{
    SharedLoginInitializer::Templates templates;
    const auto linked = []
    {
        return Core::Singleton<SharedLogin::IAndroidSharedLoginNative>::Get() != nullptr; // Get: absence is the answer
    };
    templates.Provider = [linked, make = SharedLogin::SharedLoginManagerTemplates::Provider(flow, PelvoTokenCall())](
                             std::string_view appKey, Core::SharedLoginBuildEnvironment environment)
    {
        return linked() ? make(appKey, environment) : nullptr;
    };
    auto* platform = Core::Singleton<ILoginPlatform>::Get(); // Get: none, no shared login
    if (platform == nullptr)
        return templates;
    auto ui = SharedLogin::SharedLoginTemplates::Consumer(flow, &platform->TaskQueue());
    templates.Consumer =
        [linked, make = SharedLogin::SharedLoginManagerTemplates::Consumer(*ui.Canvas, std::move(ui.Manager))](
            Corvane::Platform::Auth::IAuthService& authService, std::string_view languageName, std::string_view appKey,
            Core::SharedLoginBuildEnvironment environment)
    {
        return linked() ? make(authService, languageName, appKey, environment) : nullptr;
    };
    return templates;
}

void BuildBoot(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& root)
{
    auto& canvas = MakeCanvas(runtime, scene, root, "BootCanvas");

    auto& delay = MakeChild(runtime, scene, canvas, LoginScenes::kBootDelayScreen);
    auto& blackout = MakeChild(runtime, scene, delay, "BootDelayBlackout").AddComponent<Engine::Image>();
    (void)blackout.SetColor({0, 0, 0, 1});
    auto& spinner = MakeChild(runtime, scene, delay, "BootDelaySpinner").AddComponent<Engine::Image>();
    auto& message = AddText(runtime, scene, delay, "BootDelayText", "Loading...");
    auto& overlay = delay.AddComponent<BootDelayScreen>();
    overlay.Wire({&message, &spinner, &blackout});

    auto& popUp = MakeChild(runtime, scene, canvas, LoginScenes::kConfigurationPopUp);
    AddText(runtime, scene, popUp, "CCSMessageText", "");
    popUp.AddComponent<CCSMessagePopUp>();

    auto& prompt = MakeChild(runtime, scene, canvas, LoginScenes::kLocationPrompt);
    AddText(runtime, scene, prompt, "LocationPromptText",
            "This game uses your location to place you on the map. Please allow location access next.");
    auto& controller = prompt.AddComponent<AndroidLocationPromptController>();
    AddButton(runtime, scene, prompt, LoginScenes::kLocationPromptButton, "Continue",
              [&controller] { controller.AcceptLocationPrompt(); });
}

void BuildLogin(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& root)
{
    const LoginSceneSettings defaults;
    const auto* installed = Core::Singleton<ILoginSceneSettings>::Get(); // Get: else the authored defaults
    const ILoginSceneSettings& settings = installed != nullptr ? *installed : defaults;

    // The flow's states and the scene's status sit on one object; the screens under the canvas.
    auto& flow = runtime.CreateObject(LoginScenes::kLoginState, &scene);
    (void)flow.GetTransform().SetParent(&root.GetTransform());
    auto& canvas = MakeCanvas(runtime, scene, root, "LoginCanvas");

    auto& login = flow.AddComponent<LoginState>();
    login.SetAgeGateFactory(MakeAgeGate);
    auto& ageGate = flow.AddComponent<LoginAgeGateState>();
    auto& ageGateFailed = flow.AddComponent<AgeGateFailedState>();
    auto& terms = flow.AddComponent<TermsOfServiceState>();
    auto& accountChoice = flow.AddComponent<AccountChoiceState>();
    auto& loginChoice = flow.AddComponent<LoginChoiceState>();
    auto& google = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Google);
    auto& guest = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Guest);
    auto& facebook = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Facebook);
    auto& apple = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Apple);
    auto& kidSafeForm = flow.AddComponent<SuperAwesomeLoginState>();
    auto& kidSafeAuth = flow.AddComponent<SuperAwesomeAuthState>();
    auto& shared = flow.AddComponent<SharedLoginState>();
    auto& initializer = flow.AddComponent<SharedLoginInitializer>();
    initializer.SetTemplates(SharedLoginManagers(flow));
    auto& animator = flow.AddComponent<Engine::Animator>();
    (void)animator.AddParameter("IsLoading", Engine::AnimatorParameterType::Bool);
    (void)animator.AddState("Login", 1.0f, true);
    (void)animator.AddState("Loading", 1.0f, true);
    flow.AddComponent<LoginScreenStatus>().SetLoginUIAnimator(&animator);

    // Age gate.
    auto& ageGateScreen = MakeScreen(runtime, scene, canvas, LoginScenes::kAgeGateScreen);
    auto& ageGateGui = ageGateScreen.AddComponent<LoginAgeGateGuiController>();
    AddText(runtime, scene, ageGateScreen, "AgeGateTitle", "When were you born?");
    LoginAgeGateGuiController::Controls ageGateControls;
    ageGateControls.dayDropdown = &AddDropdown(runtime, scene, ageGateScreen, LoginScenes::kDayDropdown);
    ageGateControls.monthDropdown = &AddDropdown(runtime, scene, ageGateScreen, LoginScenes::kMonthDropdown);
    ageGateControls.yearDropdown = &AddDropdown(runtime, scene, ageGateScreen, LoginScenes::kYearDropdown);
    ageGateControls.submitButton = &AddButton(runtime, scene, ageGateScreen, LoginScenes::kAgeGateSubmitButton,
                                              "Submit", [&ageGateGui] { ageGateGui.ClickSubmit(); });
    ageGateGui.Wire(&ageGate, ageGateControls);
    ageGate.SetScreen(&ageGateScreen);
    ageGate.months.assign(settings.Months().begin(), settings.Months().end());
    ageGate.Wire(&login, &ageGateGui);

    auto& failedScreen = MakeScreen(runtime, scene, canvas, LoginScenes::kAgeGateFailedScreen);
    AddText(runtime, scene, failedScreen, "AgeGateFailedText", "Sorry, you cannot play this game.");
    ageGateFailed.SetScreen(&failedScreen);

    // Terms.
    auto& termsScreen = MakeScreen(runtime, scene, canvas, LoginScenes::kTermsScreen);
    auto& termsText = AddText(runtime, scene, termsScreen, LoginScenes::kTermsText,
                              "By playing you agree to our <link=\"termsServicelink1\">Terms of Service</link> and "
                              "our <link=\"privPolicyLink1\">Privacy Policy</link>.");
    termsText.SetRichText(true);
    auto& termsGui = termsText.Owner().AddComponent<TermsOfServiceGuiController>();
    termsGui.Wire(&terms, &termsText, {settings.PrivacyPolicyUrl(), settings.TermsUrl()});
    AddButton(runtime, scene, termsScreen, LoginScenes::kAcceptTermsButton, "Accept",
              [&termsGui] { termsGui.ClickAccept(); });
    AddButton(runtime, scene, termsScreen, LoginScenes::kDeclineTermsButton, "Decline",
              [&termsGui] { termsGui.ClickDecline(); });
    terms.SetScreen(&termsScreen);
    terms.Wire(&login);

    // Account choice.
    auto& accountScreen = MakeScreen(runtime, scene, canvas, LoginScenes::kAccountChoiceScreen);
    auto& accountGui = accountScreen.AddComponent<AccountChoiceGuiController>();
    accountGui.Wire(&login, &accountChoice);
    AddButton(runtime, scene, accountScreen, LoginScenes::kNewPlayerButton, "New player",
              [&accountGui] { accountGui.ClickNewPlayer(); });
    AddButton(runtime, scene, accountScreen, LoginScenes::kExistingPlayerButton, "I have an account",
              [&accountGui] { accountGui.ClickExistingPlayer(); });
    accountChoice.SetScreen(&accountScreen);
    accountChoice.Wire(&login);

    // Login choice. The Apple and Facebook buttons exist, as authored, and never show here.
    auto& choiceScreen = MakeScreen(runtime, scene, canvas, LoginScenes::kLoginChoiceScreen);
    auto& choiceGui = choiceScreen.AddComponent<LoginChoiceGuiController>();
    choiceGui.Wire(&login, &loginChoice);
    choiceGui.appleSignInEnabled = settings.AppleSignInEnabled();
    auto& providers = MakeChild(runtime, scene, choiceScreen, LoginScenes::kProviderButtons);
    const struct
    {
        const char* Name;
        const char* Label;
        AuthTokenProvider Provider;
        void (LoginChoiceGuiController::*Click)();
    } buttons[] = {
        {LoginScenes::kGuestButton, "Play as guest", AuthTokenProvider::Guest, &LoginChoiceGuiController::ClickGuest},
        {LoginScenes::kGoogleButton, "Sign in with Google", AuthTokenProvider::Google,
         &LoginChoiceGuiController::ClickGoogle},
        {LoginScenes::kSuperAwesomeButton, "Corvane Kids", AuthTokenProvider::SuperAwesome,
         &LoginChoiceGuiController::ClickSuperAwesome},
        {LoginScenes::kFacebookButton, "Sign in with Facebook", AuthTokenProvider::Facebook,
         &LoginChoiceGuiController::ClickFacebook},
        {LoginScenes::kAppleButton, "Sign in with Apple", AuthTokenProvider::Apple,
         &LoginChoiceGuiController::ClickApple},
    };
    for (const auto& entry : buttons)
    {
        auto& button = AddButton(runtime, scene, providers, entry.Name, "",
                                 [&choiceGui, click = entry.Click] { (choiceGui.*click)(); });
        auto* label = button.Owner().GetTransform().Children().front()->Owner().GetComponent<Engine::Text>();
        choiceGui.authProviderButtons.push_back({entry.Label, label, &button.Owner(), entry.Provider});
    }
    AddButton(runtime, scene, choiceScreen, LoginScenes::kPrivacyPolicyButton, "Privacy policy",
              [&choiceGui] { choiceGui.ClickPrivacyPolicy(); });
    AddButton(runtime, scene, choiceScreen, LoginScenes::kHelpButton, "Help",
              [&choiceGui] { choiceGui.ClickHelpshift(); });
    AddButton(runtime, scene, choiceScreen, LoginScenes::kLoginChoiceBackButton, "Back",
              [&choiceGui] { choiceGui.Dismiss(); });
    loginChoice.SetScreen(&choiceScreen);

    // The waiting screen of every provider login.
    auto& pendingScreen = MakeScreen(runtime, scene, canvas, LoginScenes::kPendingAuthScreen);
    AddText(runtime, scene, pendingScreen, "PendingAuthText", "Signing in...");
    auto& pending = pendingScreen.AddComponent<PendingAuthGuiController>();
    AddButton(runtime, scene, pendingScreen, LoginScenes::kPendingAuthBackButton, "Back",
              [&pending] { pending.Dismiss(); });
    for (auto* provider : {&google, &guest, &facebook, &apple})
    {
        provider->SetScreen(&pendingScreen);
        provider->Wire(&loginChoice, &pending);
    }
    kidSafeAuth.SetScreen(&pendingScreen);
    kidSafeAuth.Wire(&pending);
    shared.SetScreen(&pendingScreen);

    // The kid-safe form.
    auto& kidSafeScreen = MakeScreen(runtime, scene, canvas, LoginScenes::kSuperAwesomeLoginScreen);
    auto& kidSafeGui = kidSafeScreen.AddComponent<SuperAwesomeLoginGui>();
    auto& form = kidSafeScreen.AddComponent<LoginGuiController>();
    LoginGuiController::Controls formControls;
    auto& username = MakeChild(runtime, scene, kidSafeScreen, LoginScenes::kUsernameInput);
    formControls.usernameInput = &username.AddComponent<Engine::InputField>();
    formControls.usernameInput->SetTextComponent(&AddText(runtime, scene, username, "UsernameText", ""));
    auto& password = MakeChild(runtime, scene, kidSafeScreen, LoginScenes::kPasswordInput);
    formControls.passwordInput = &password.AddComponent<Engine::InputField>();
    formControls.passwordInput->SetContentType(Engine::InputField::ContentType::Password);
    formControls.passwordInput->SetTextComponent(&AddText(runtime, scene, password, "PasswordText", ""));
    formControls.submitButton = &AddButton(runtime, scene, kidSafeScreen, LoginScenes::kSuperAwesomeSubmitButton,
                                           "Sign in", [&form] { form.ClickSubmit(); });
    formControls.titleText = &AddText(runtime, scene, kidSafeScreen, "KidSafeTitle", "");
    auto& registerObject = MakeChild(runtime, scene, kidSafeScreen, "RegisterObject");
    formControls.registerObject = &registerObject;
    formControls.registerText = &AddText(runtime, scene, registerObject, "RegisterText", "");
    formControls.registerLinkText = &AddText(runtime, scene, registerObject, "RegisterLinkText", "Register");
    AddButton(runtime, scene, registerObject, "RegisterButton", "Register", [&form] { form.ClickRegister(); });
    auto& forgotten = MakeChild(runtime, scene, kidSafeScreen, "ForgottenObject");
    formControls.forgottenObject = &forgotten;
    formControls.forgottenUserNameText = &AddText(runtime, scene, forgotten, "ForgottenUserNameText", "Forgot name?");
    formControls.forgottenPasswordText =
        &AddText(runtime, scene, forgotten, "ForgottenPasswordText", "Forgot password?");
    AddButton(runtime, scene, forgotten, "ForgotPasswordButton", "Forgot password?",
              [&form] { form.ClickForgotPassword(); });
    formControls.specialBackground = &MakeChild(runtime, scene, kidSafeScreen, "KidSafeBackground");
    AddButton(runtime, scene, kidSafeScreen, "KidSafeBackButton", "Back", [&form] { form.Dismiss(); });
    form.Wire(formControls);
    kidSafeGui.title = "Corvane Kids";
    kidSafeGui.registerText = "New here?";
    kidSafeGui.Wire(&kidSafeForm, &form);
    kidSafeForm.SetScreen(&kidSafeScreen);
    kidSafeForm.registrationUrl = settings.RegistrationUrl();
    kidSafeForm.forgotPasswordUrl = settings.ForgotPasswordUrl();
    kidSafeForm.superAwesomeClientId = settings.SuperAwesomeClientId();
    kidSafeForm.Wire({&kidSafeGui, &kidSafeAuth, &login, &loginChoice});

    LoginChoiceState::Wiring choice;
    choice.Root = &login;
    choice.Controller = &choiceGui;
    choice.Google = &google;
    choice.Guest = &guest;
    choice.Facebook = &facebook;
    choice.Apple = &apple;
    choice.SuperAwesome = &kidSafeForm;
    choice.SharedLogin = &shared;
    choice.PrivacyPolicyUrl = settings.PrivacyPolicyUrl();
    loginChoice.Wire(std::move(choice));
    shared.Wire({&login, &loginChoice, &pending, &initializer});

    LoginState::Steps steps;
    steps.AgeGate = &ageGate;
    steps.TermsOfService = &terms;
    steps.AccountChoice = &accountChoice;
    steps.LoginChoice = &loginChoice;
    steps.AgeGateFailed = &ageGateFailed;
    steps.SharedLogin = &shared;
    login.Wire(steps);
}
} // namespace

void LoginScenes::Register(Engine::Runtime& runtime)
{
    BuiltInScenes::AddContent(runtime, SceneManager::BOOT_SCREEN_NAME, BuildBoot);
    BuiltInScenes::AddContent(runtime, SceneManager::LOGIN_SCREEN_NAME, BuildLogin);
}

void LoginScenes::RegisterOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        Register(*runtime);
}

} // namespace Ruvadi::Boot::Login

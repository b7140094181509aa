/*
 * Fills the boot and login scenes with working screens. Each builder creates its canvas from a
 * layout document, looks up the screens by name and stops if one is absent; otherwise it adds the
 * components and wires them together. In the login scene clicks go from a button to the controller
 * on its screen, and from there to the states, which share one flow object. The login state gets
 * its steps last. Register only hands the two builders over under their scene names.
 */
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
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "login/providers/AgeGate.h"
#include "login/services/PelvoService.h"
#include "login/sharedlogin/IAndroidSharedLoginNative.h"
#include "login/sharedlogin/SharedLoginManagerTemplates.h"
#include "login/sharedlogin/SharedLoginTemplates.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/promises/PromiseUtil.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Login
{
namespace
{
using Engine::GameObject;
using Engine::LayoutPaths;

// The scenes' documents, in the runtime's content folder.
constexpr const char* kBootDocument = "ui/scenes/Boot.layout";
constexpr const char* kLoginDocument = "ui/scenes/Login.layout";

// The group is created at the first call and the same reference is returned from then on.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("boot.loginScenes", Core::LogLevel::Info);
    return log;
}

// The scene's canvas, built from its document under the scene's root, and its screens by name, in the order asked
// for. None, with one error naming the document and the reason, when the document is missing or damaged or lacks a
// screen: the scene then builds no screens.
std::optional<std::vector<GameObject*>> BuildScreens(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& root,
                                                     const char* document, std::initializer_list<const char*> names)
{
    GameObject* canvas = BuiltInScenes::BuildDocument(runtime, root, document); // logged when null
    if (canvas == nullptr)
        return std::nullopt;
    std::vector<GameObject*> screens;
    for (const char* name : names)
    {
        // Only direct children of the canvas count as screens, and the first one with the name is
        // taken; a screen nested deeper is not found.
        const auto& children = canvas->GetTransform().Children();
        const auto found =
            std::find_if(children.begin(), children.end(),
                         [name](const Engine::Transform* child) { return child->Owner().Name() == name; });
        if (found == children.end())
        {
            Log().Error("scene {0}: layout {1}: the canvas '{2}' has no screen '{3}'; the scene shows no screens",
                        scene.Name(), document, canvas->Name(), name);
            // Takes away the canvas built so far, so a failed scene does not show screens that
            // have no components behind them.
            runtime.Destroy(*canvas);
            return std::nullopt;
        }
        screens.push_back(&(*found)->Owner());
    }
    return screens;
}

// Binds a click to the button at the path below the screen (a missing button is logged and binds nothing).
void OnClick(const GameObject& screen, std::string_view path, std::function<void()> click)
{
    if (auto* button = LayoutPaths::Find<Engine::Button>(screen, path))
        button->OnClick().AddListener(std::move(click));
}

// The age gate over the plug-in's device manager, asking the kid-safe service of the login platform.
std::unique_ptr<Corvane::Platform::Auth::IAgeGate> MakeAgeGate()
{
    const auto* device = Core::Singleton<Corvane::Platform::Mirrin::IDeviceManager>::Get(); // Get: no age gate
    if (device == nullptr)
        return nullptr;
    Corvane::Platform::Auth::WebServiceHosts hosts;
    // Without a platform the hosts keep their default-constructed values and the gate is still
    // made.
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
    // The pointer to the client sits in a shared slot, so the lambda can be copied and all its
    // copies use the one client, whichever of them makes it.
    auto client = std::make_shared<std::unique_ptr<Corvane::Platform::PelvoClientApis::PelvoService>>();
    return [client](const std::string& deviceId) -> Corvane::Platform::Promises::Future<Response>
    {
        if (!*client)
        {
            // With no plug-in the slot stays empty, so this call fails but a later one looks again
            // and can still succeed.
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
    // Looked up at each call of a template and not once here, so a link installed after the scene
    // was built still counts.
    const auto linked = []
    {
        return Core::Singleton<SharedLogin::IAndroidSharedLoginNative>::Get() != nullptr; // Get: absence is the answer
    };
    // The inner template is made now, from the flow object, and kept in the lambda; only the check
    // for the link waits until a manager is asked for.
    templates.Provider = [linked, make = SharedLogin::SharedLoginManagerTemplates::Provider(flow, PelvoTokenCall())](
                             std::string_view appKey, Core::SharedLoginBuildEnvironment environment)
    {
        return linked() ? make(appKey, environment) : nullptr;
    };
    auto* platform = Core::Singleton<ILoginPlatform>::Get(); // Get: none, no shared login
    // The producer's template is already set at this point, so a run without a platform lacks only
    // the consumer.
    if (platform == nullptr)
        return templates;
    auto ui = SharedLogin::SharedLoginTemplates::Consumer(flow, &platform->TaskQueue());
    // The move takes only the Manager member, so the canvas argument stays valid whichever of the
    // two arguments is evaluated first.
    templates.Consumer =
        [linked, make = SharedLogin::SharedLoginManagerTemplates::Consumer(*ui.Canvas, std::move(ui.Manager))](
            Corvane::Platform::Auth::IAuthService& authService, std::string_view languageName, std::string_view appKey,
            Core::SharedLoginBuildEnvironment environment)
    {
        return linked() ? make(authService, languageName, appKey, environment) : nullptr;
    };
    return templates;
}

// Gives the boot scene's three screens their components. They are independent of each other, and
// the location prompt is the only one with a button bound here.
void BuildBoot(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& root)
{
    const auto screens =
        BuildScreens(runtime, scene, root, kBootDocument,
                     {LoginScenes::kBootDelayScreen, LoginScenes::kConfigurationPopUp, LoginScenes::kLocationPrompt});
    if (!screens)
        return;
    // The positions follow the list of names given to BuildScreens, so a name added or moved there
    // has to be matched here.
    GameObject& delay = *(*screens)[0];
    GameObject& popUp = *(*screens)[1];
    GameObject& prompt = *(*screens)[2];

    auto& overlay = delay.AddComponent<BootDelayScreen>();
    overlay.Wire({LayoutPaths::Find<Engine::Text>(delay, "BootDelayText"),
                  LayoutPaths::Find<Engine::Image>(delay, "BootDelaySpinner"),
                  LayoutPaths::Find<Engine::Image>(delay, "BootDelayBlackout")});

    popUp.AddComponent<CCSMessagePopUp>(); // shows its one text, the message

    auto& controller = prompt.AddComponent<AndroidLocationPromptController>();
    // The lambda holds a reference to a component on the prompt itself, the object above the
    // button, so the two belong to the same branch of the scene.
    OnClick(prompt, LoginScenes::kLocationPromptButton, [&controller] { controller.AcceptLocationPrompt(); });
}

// Builds the login scene in a fixed order: screens, then the flow object with all its states, then
// the controllers and wiring screen by screen, and the login state's steps at the end. The states
// come before the wiring because they are handed to the controllers and to each other by address.
void BuildLogin(Engine::Runtime& runtime, Engine::Scene& scene, GameObject& root)
{
    // A local that the settings reference may point to, so nothing wired below may keep a
    // reference or pointer into settings; take copies instead.
    const LoginSceneSettings defaults;
    const auto* installed = Core::Singleton<ILoginSceneSettings>::Get(); // Get: else the authored defaults
    const ILoginSceneSettings& settings = installed != nullptr ? *installed : defaults;

    // The screens come from the scene's document, under its canvas; without them the flow does not start.
    const auto screens =
        BuildScreens(runtime, scene, root, kLoginDocument,
                     {LoginScenes::kAgeGateScreen, LoginScenes::kAgeGateFailedScreen, LoginScenes::kTermsScreen,
                      LoginScenes::kAccountChoiceScreen, LoginScenes::kLoginChoiceScreen,
                      LoginScenes::kPendingAuthScreen, LoginScenes::kSuperAwesomeLoginScreen});
    if (!screens)
        return;
    // As in the boot scene, these positions mirror the list of names above. Two swapped entries
    // would still compile, because all of them are plain objects.
    GameObject& ageGateScreen = *(*screens)[0];
    GameObject& failedScreen = *(*screens)[1];
    GameObject& termsScreen = *(*screens)[2];
    GameObject& accountScreen = *(*screens)[3];
    GameObject& choiceScreen = *(*screens)[4];
    GameObject& pendingScreen = *(*screens)[5];
    GameObject& kidSafeScreen = *(*screens)[6];

    // The flow's states and the scene's status sit on one object.
    auto& flow = runtime.CreateObject(LoginScenes::kLoginState, &scene);
    (void)flow.GetTransform().SetParent(&root.GetTransform());

    auto& login = flow.AddComponent<LoginState>();
    // Passed as a function, so the device manager and the platform's hosts are looked up when the
    // gate is made, not while the scene is being built.
    login.SetAgeGateFactory(MakeAgeGate);
    auto& ageGate = flow.AddComponent<LoginAgeGateState>();
    auto& ageGateFailed = flow.AddComponent<AgeGateFailedState>();
    auto& terms = flow.AddComponent<TermsOfServiceState>();
    auto& accountChoice = flow.AddComponent<AccountChoiceState>();
    auto& loginChoice = flow.AddComponent<LoginChoiceState>();
    // The four provider logins are the same state type, told apart only by the provider given to
    // the constructor.
    auto& google = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Google);
    auto& guest = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Guest);
    auto& facebook = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Facebook);
    auto& apple = flow.AddComponent<ProviderAuthState>(AuthTokenProvider::Apple);
    auto& kidSafeForm = flow.AddComponent<SuperAwesomeLoginState>();
    auto& kidSafeAuth = flow.AddComponent<SuperAwesomeAuthState>();
    auto& shared = flow.AddComponent<SharedLoginState>();
    auto& initializer = flow.AddComponent<SharedLoginInitializer>();
    initializer.SetTemplates(SharedLoginManagers(flow));
    // The parameter and both animator states are added before the status component receives the
    // animator, so it never gets one without them.
    auto& animator = flow.AddComponent<Engine::Animator>();
    (void)animator.AddParameter("IsLoading", Engine::AnimatorParameterType::Bool);
    (void)animator.AddState("Login", 1.0f, true);
    (void)animator.AddState("Loading", 1.0f, true);
    flow.AddComponent<LoginScreenStatus>().SetLoginUIAnimator(&animator);

    // Age gate.
    auto& ageGateGui = ageGateScreen.AddComponent<LoginAgeGateGuiController>();
    LoginAgeGateGuiController::Controls ageGateControls;
    ageGateControls.dayDropdown = LayoutPaths::Find<Engine::Dropdown>(ageGateScreen, "DayField/DayDropdown");
    ageGateControls.monthDropdown = LayoutPaths::Find<Engine::Dropdown>(ageGateScreen, "MonthField/MonthDropdown");
    ageGateControls.yearDropdown = LayoutPaths::Find<Engine::Dropdown>(ageGateScreen, "YearField/YearDropdown");
    ageGateControls.submitButton = LayoutPaths::Find<Engine::Button>(ageGateScreen, LoginScenes::kAgeGateSubmitButton);
    OnClick(ageGateScreen, LoginScenes::kAgeGateSubmitButton, [&ageGateGui] { ageGateGui.ClickSubmit(); });
    // Wire takes the controls by value, so each pointer has to be filled in before this call; a
    // later change to the local struct would not reach the controller.
    ageGateGui.Wire(&ageGate, ageGateControls);
    ageGate.SetScreen(&ageGateScreen);
    // Copied in the order of the settings, and that order matters: the chosen row plus 1 is the
    // month's number, so row 0 has to be January and row 11 December.
    ageGate.months.assign(settings.Months().begin(), settings.Months().end());
    // The months are set by now, as Enter passes them to the controller when it fills the lists.
    ageGate.Wire(&login, &ageGateGui);

    // This state gets a screen and nothing else here: no controller is added and no click is bound
    // on it.
    ageGateFailed.SetScreen(&failedScreen);

    // Terms: the controller takes the clicks on the text's links.
    auto* termsText = LayoutPaths::Find<Engine::Text>(termsScreen, LoginScenes::kTermsText);
    // The controller goes on the text's own object when there is one. Without the text it sits on
    // the screen instead, so the accept and decline buttons still have a controller to call.
    auto& termsGui =
        (termsText != nullptr ? termsText->Owner() : termsScreen).AddComponent<TermsOfServiceGuiController>();
    termsGui.Wire(&terms, termsText, {settings.PrivacyPolicyUrl(), settings.TermsUrl()});
    OnClick(termsScreen, LoginScenes::kAcceptTermsButton, [&termsGui] { termsGui.ClickAccept(); });
    OnClick(termsScreen, LoginScenes::kDeclineTermsButton, [&termsGui] { termsGui.ClickDecline(); });
    terms.SetScreen(&termsScreen);
    terms.Wire(&login);

    // Account choice.
    auto& accountGui = accountScreen.AddComponent<AccountChoiceGuiController>();
    accountGui.Wire(&login, &accountChoice);
    OnClick(accountScreen, LoginScenes::kNewPlayerButton, [&accountGui] { accountGui.ClickNewPlayer(); });
    OnClick(accountScreen, LoginScenes::kExistingPlayerButton, [&accountGui] { accountGui.ClickExistingPlayer(); });
    accountChoice.SetScreen(&accountScreen);
    accountChoice.Wire(&login);

    // Login choice: each provider's button with the label the controller gives it. The Apple and Facebook buttons
    // exist, as authored, and never show here.
    auto& choiceGui = choiceScreen.AddComponent<LoginChoiceGuiController>();
    choiceGui.Wire(&login, &loginChoice);
    // The controller's own default is off, so without this line the setting would have no effect;
    // IsAuthButtonActive reads it at each refresh.
    choiceGui.appleSignInEnabled = settings.AppleSignInEnabled();
    // One row for each button, with the click as a pointer to a member function so that a single
    // loop can bind them all. The order of the rows does not decide how the buttons are shown; the
    // controller's providerOrdering does.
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
        // The label is found by a naming rule: a button called X under the group has its text at
        // X/XLabel, so renaming a button in the layout means renaming its label too.
        const std::string path = std::string(LoginScenes::kProviderButtons) + "/" + entry.Name;
        auto* button = LayoutPaths::Find<Engine::Button>(choiceScreen, path);
        // A button that is not in the layout gets no entry, so the controller neither shows nor
        // orders it, and the other providers go on working.
        if (button == nullptr)
            continue;
        // The method pointer is copied into the lambda because the table is local to this function
        // and is gone by the time a click comes. The controller can be held by reference, as it is
        // a component of the scene.
        button->OnClick().AddListener([&choiceGui, click = entry.Click] { (choiceGui.*click)(); });
        auto* label = LayoutPaths::Find<Engine::Text>(choiceScreen, path + "/" + entry.Name + "Label");
        // The label may be null here, and the button then keeps its authored text. The button's
        // own object serves as the root that is switched on and off and reordered.
        choiceGui.authProviderButtons.push_back({entry.Label, label, &button->Owner(), entry.Provider});
    }
    OnClick(choiceScreen, LoginScenes::kPrivacyPolicyButton, [&choiceGui] { choiceGui.ClickPrivacyPolicy(); });
    OnClick(choiceScreen, LoginScenes::kHelpButton, [&choiceGui] { choiceGui.ClickHelpshift(); });
    // Dismiss only raises the controller's Dismissed event. The choice state listens to it from
    // Enter to Exit and does the actual popping.
    OnClick(choiceScreen, LoginScenes::kLoginChoiceBackButton, [&choiceGui] { choiceGui.Dismiss(); });
    loginChoice.SetScreen(&choiceScreen);

    // The waiting screen of every provider login.
    auto& pending = pendingScreen.AddComponent<PendingAuthGuiController>();
    OnClick(pendingScreen, LoginScenes::kPendingAuthBackButton, [&pending] { pending.Dismiss(); });
    // These four states, the kid-safe login and the shared login all use the same waiting screen.
    // Showing and hiding act on that one object, so when one of them follows another, a hide that
    // came after the new state's show would leave the screen off.
    for (auto* provider : {&google, &guest, &facebook, &apple})
    {
        provider->SetScreen(&pendingScreen);
        provider->Wire(&loginChoice, &pending);
    }
    kidSafeAuth.SetScreen(&pendingScreen);
    kidSafeAuth.Wire(&pending);
    // The shared login gets only its screen here; its wiring follows once the choice state has
    // been wired.
    shared.SetScreen(&pendingScreen);

    // The kid-safe form: the register and forgotten-password rows' buttons carry the texts the form colours.
    auto& kidSafeGui = kidSafeScreen.AddComponent<SuperAwesomeLoginGui>();
    // Two components share this screen. The form handles the fields, the buttons and the look,
    // while kidSafeGui carries the title and register texts and is wired between the kid-safe
    // state and the form.
    auto& form = kidSafeScreen.AddComponent<LoginGuiController>();
    LoginGuiController::Controls formControls;
    formControls.usernameInput = LayoutPaths::Find<Engine::InputField>(kidSafeScreen, LoginScenes::kUsernameInput);
    formControls.passwordInput = LayoutPaths::Find<Engine::InputField>(kidSafeScreen, LoginScenes::kPasswordInput);
    formControls.submitButton =
        LayoutPaths::Find<Engine::Button>(kidSafeScreen, LoginScenes::kSuperAwesomeSubmitButton);
    OnClick(kidSafeScreen, LoginScenes::kSuperAwesomeSubmitButton, [&form] { form.ClickSubmit(); });
    formControls.titleText = LayoutPaths::Find<Engine::Text>(kidSafeScreen, "KidSafeTitle");
    // Init switches this whole row on for a new player and the forgotten row for everyone else, so
    // the row objects are kept as well as the texts inside them.
    formControls.registerObject = LayoutPaths::FindObject(kidSafeScreen, "RegisterObject");
    formControls.registerText = LayoutPaths::Find<Engine::Text>(kidSafeScreen, "RegisterObject/RegisterText");
    formControls.registerLinkText =
        LayoutPaths::Find<Engine::Text>(kidSafeScreen, "RegisterObject/RegisterButton/RegisterLinkText");
    OnClick(kidSafeScreen, "RegisterObject/RegisterButton", [&form] { form.ClickRegister(); });
    formControls.forgottenObject = LayoutPaths::FindObject(kidSafeScreen, "ForgottenObject");
    // This text stands directly in the row and has no button bound to it here, unlike the password
    // text, which lies inside its button. Init hides it in the kid-safe look.
    formControls.forgottenUserNameText =
        LayoutPaths::Find<Engine::Text>(kidSafeScreen, "ForgottenObject/ForgottenUserNameText");
    formControls.forgottenPasswordText =
        LayoutPaths::Find<Engine::Text>(kidSafeScreen, "ForgottenObject/ForgotPasswordButton/ForgottenPasswordText");
    OnClick(kidSafeScreen, "ForgottenObject/ForgotPasswordButton", [&form] { form.ClickForgotPassword(); });
    formControls.specialBackground = LayoutPaths::FindObject(kidSafeScreen, "KidSafeBackground");
    OnClick(kidSafeScreen, "KidSafeBackButton", [&form] { form.Dismiss(); });
    // OnEnable attaches the field listeners from these controls, so they take effect with an
    // enabling that comes after this call.
    form.Wire(formControls);
    kidSafeGui.title = "Corvane Kids";
    kidSafeGui.registerText = "New here?";
    kidSafeGui.Wire(&kidSafeForm, &form);
    kidSafeForm.SetScreen(&kidSafeScreen);
    kidSafeForm.registrationUrl = settings.RegistrationUrl();
    kidSafeForm.forgotPasswordUrl = settings.ForgotPasswordUrl();
    kidSafeForm.superAwesomeClientId = settings.SuperAwesomeClientId();
    // The braces fill the wiring by position, so the order has to match its declaration. The
    // waiting state passed here was given its screen and controller above.
    kidSafeForm.Wire({&kidSafeGui, &kidSafeAuth, &login, &loginChoice});

    // The members are set by name. Four of them have the same pointer type, so in a braced list
    // two swapped providers would compile and a button would start the wrong login.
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
    // The wiring is moved into the state, so the local must not be read after this; the pointers
    // in it lead to components on the flow object and the choice screen.
    loginChoice.Wire(std::move(choice));
    shared.Wire({&login, &loginChoice, &pending, &initializer});

    // Handed over last, when each step has its screen and its own wiring, so the login state has
    // no steps to enter while they are still half set up.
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

// Passes the builders on as functions. The login settings are read when BuildLogin runs and not
// here, so they may be installed after this call as long as they are there before the scene is
// built.
void LoginScenes::Register(Engine::Runtime& runtime)
{
    BuiltInScenes::AddContent(runtime, SceneManager::BOOT_SCREEN_NAME, BuildBoot);
    BuiltInScenes::AddContent(runtime, SceneManager::LOGIN_SCREEN_NAME, BuildLogin);
}

// Takes the runtime from its singleton, so it has an effect only once a runtime has been installed
// there.
void LoginScenes::RegisterOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        Register(*runtime);
}

} // namespace Ruvadi::Boot::Login

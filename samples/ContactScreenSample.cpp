/*
 * Shows a single contact-import screen, chosen by the name in the options, and runs it until the
 * sample finishes. Run first builds the surroundings the screens expect (canvas, texts, input
 * blocking, permission state, error toasts) and registers them in one locator, then takes the
 * branch for the name, and each branch makes its screen from a template, initializes it and opens
 * it. The services are locals of Run and the locator holds only pointers to them, so they must
 * stay in scope until RunAndFinish returns. All branches report through one flag, which decides
 * between an error exit and the run.
 */
#include "samples/ContactScreenSample.h"

#include "app/common/AppLog.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiOnboardingContent.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/DiscoverabilityOnboardingStep.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/InitialOnboardingStep.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/MockNativeRequestService.h"
#include "contacts/import/PermissionOnboardingStep.h"
#include "contacts/import/PermissionService.h"
#include "contacts/import/SelectContactMethodGuiController.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "core/BuildConstants.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "platform/promises/PromiseUtil.h"
#include "samples/ContactListSample.h"
#include "samples/ContactPhoneScreens.h"
#include "samples/ContactSettingsSample.h"
#include "samples/PlatformScreenSample.h"
#include "social/client/IOnboardingService.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{

namespace
{

// The contact list's dialogs with a sample contact (two numbers and an address).
bool ShowContactListDialog(const std::string& screen, Engine::Runtime& runtime, Engine::Transform& modals,
                           Corvane::Platform::AddressBookImport::Internal::ServiceLocator& locator,
                           const Corvane::Platform::AddressBookImport::AbiAppInfo& appInfo)
{
    namespace Abi = Corvane::Platform::AddressBookImport;
    // Shared by the e-mail and the method dialogs; the full-name dialog does not use it. Two
    // numbers and one address make three ways to reach the contact, which is why the method is
    // Multiple.
    Abi::InvitableContact contact;
    contact.ContactId = "sample";
    contact.Name = "Aroha Ngata";
    contact.ContactType = Abi::ContactType::NotGamePlayer;
    contact.ContactMethod = Abi::ContactMethod::Multiple;
    contact.Emails = {"aroha@example.org"};
    contact.PhoneNumbers = {"+64 21 555 0101", "+64 21 555 0102"};
    if (screen == "full-name")
    {
        auto* dialog = Abi::Internal::ContactListTemplates::FullNameInput()
                           ->Instantiate(runtime, &modals)
                           .GetComponent<Abi::Internal::FullNameInputGuiController>();
        if (dialog == nullptr)
            return false;
        // The empty braces here and in the other dialogs are value-initialized arguments, so no
        // handlers are supplied and the picture needs none.
        dialog->Initialize(locator, false, {}, {}, {});
        dialog->Open();
        return true;
    }
    if (screen == "email-invite")
    {
        auto* invite = Abi::Internal::ContactListTemplates::EmailInvite()
                           ->Instantiate(runtime, &modals)
                           .GetComponent<Abi::Internal::SendContactEmailInviteGuiController>();
        if (invite == nullptr)
            return false;
        // front() needs at least one address, so the sample contact must keep a non-empty Emails
        // list.
        invite->Initialize(locator, contact, contact.Emails.front(), "Ravel Okoro", appInfo, {}, {}, "VALOR7", "");
        invite->Open();
        return true;
    }
    // No name is tested here: whatever is neither "full-name" nor "email-invite" gets the method
    // dialog. The caller lets only "select-method" through besides those two.
    auto* select = Abi::Internal::ContactListTemplates::SelectContactMethod()
                       ->Instantiate(runtime, &modals)
                       .GetComponent<Abi::Internal::SelectContactMethodGuiController>();
    if (select == nullptr)
        return false;
    select->Initialize(locator, contact, {}, {});
    select->Open();
    return true;
}

} // namespace
namespace
{

namespace Abi = Corvane::Platform::AddressBookImport;
namespace Gui = Corvane::Platform::GuiFrameworkCommon;
using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::PromiseUtil;

// The completed tutorials the introduction asks for: none (a new user) or the discoverability tutorial.
class SampleTutorials final : public Corvane::Platform::SocialClientApis::IOnboardingService
{
public:
    // The flag is fixed for the whole run: true makes the finished list hold the discoverability
    // tutorial, false leaves it empty.
    explicit SampleTutorials(bool earlierUser) : m_earlierUser(earlierUser) {}
    Future<std::vector<TutorialType>> GetCompletedTutorials() override
    {
        std::vector<TutorialType> done;
        if (m_earlierUser)
            done.push_back(TutorialType::ADDRESS_BOOK_DISCOVERABILITY);
        return PromiseUtil::GetSucceededFuture(std::move(done));
    }
    // Reports success but records nothing, so GetCompletedTutorials gives the same answer after a
    // tutorial is completed as before.
    Future<> CompleteTutorials(std::span<const TutorialType>) override { return PromiseUtil::GetSucceededFuture(); }

private:
    bool m_earlierUser;
};

// Makes a child that fills its parent: anchors from (0, 0) to (1, 1) tie it to the parent's
// corners, and a zero size delta adds no margin, so it follows the parent's size. It returns the
// transform, which callers use as a parent or turn back into the object with Owner() to add a
// component.
Engine::Transform& Stretched(Engine::Runtime& runtime, Engine::GameObject& parent, const char* name)
{
    auto& object = runtime.CreateObject(name);
    (void)object.GetTransform().SetParent(&parent.GetTransform());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    (void)rect.SetAnchors({0, 0}, {1, 1});
    (void)rect.SetSizeDelta({0, 0});
    return object.GetTransform();
}

} // namespace

// Returns 0 when the run succeeds, 1 when RunAndFinish reports failure, and 2 when the
// instructions cannot be read or the screen cannot be made.
int ContactScreenSample::Run(const AppOptions& options)
{
    std::string screen = options.ContactScreen;
    // The language suffix is cut off before any name is compared: "intro-earlier-thai" has 18
    // characters, and dropping the 5 of "-thai" leaves "intro-earlier". Log lines use the option's
    // full name instead.
    const bool thai = screen.ends_with("-thai");
    if (thai)
        screen.resize(screen.size() - 5);

    PlatformScreenSample sample(options, "AddressBookImport");
    Engine::Runtime& runtime = sample.Runtime();
    // The library's own canvas, as the manager's template makes it: texts, the back key and blocker, the modals.
    auto& root = sample.Canvas();
    auto& backdrop = Stretched(runtime, root, "Backdrop").Owner().AddComponent<Engine::Image>();
    (void)backdrop.SetColor({0.12f, 0.2f, 0.16f, 1.0f}); // the landing's ground behind the library's screens
    auto& texts = root.AddComponent<Gui::LocalizationManager>();
    // The table and the supported languages are set before Initialize, which is given the language
    // to use.
    texts.SetTableId("cvx-address-book-import");
    texts.SetSupportedLanguages({"English", "Thai"});
    texts.Initialize(thai ? "Thai" : "English");
    auto& blocking = root.AddComponent<Gui::InputBlockingManager>();
    auto& input = root.AddComponent<Gui::InputEventService>();
    // The blocking manager is set before Initialize, so the input service has it from the start.
    input.SetInputBlockingManager(&blocking);
    auto& modals = Stretched(runtime, root, "Modals");
    input.Initialize(&Stretched(runtime, root, "Blockers"), nullptr);

    Abi::Internal::ServiceLocator locator{std::string(Abi::AbiLog::LogChannelName)};
    locator.AddInstance<Gui::InputEventService>(&input);
    locator.AddInstance<Gui::LocalizationManager>(&texts);
    // The permission was asked once already and is still missing: the step shows its manual instructions.
    Abi::MockNativeRequestServiceSettings native;
    native.HasReadContactPermission = false;
    Abi::MockNativeRequestService nativeRequests(native);
    locator.AddInstance<Abi::INativeRequestService>(&nativeRequests);
    Engine::PlayerPrefs prefs;
    Abi::PermissionService permissions(prefs);
    // The flag is set before Initialize, and the service is registered only after it, so any
    // screen that looks it up sees a permission that was already asked for.
    permissions.SetHasRequestedKey(Abi::PermissionService::HasRequestedReadContactsKey, true);
    permissions.Initialize(locator);
    locator.AddInstance<Abi::PermissionService>(&permissions);
    SampleTutorials tutorials(screen == "intro-earlier");
    locator.AddInstance<Corvane::Platform::SocialClientApis::IOnboardingService>(&tutorials);
    std::string error;
    // Read for every screen name, not just "permission", so unreadable instructions end the run
    // with 2 whichever screen was asked for.
    const auto instructions = Abi::Internal::AbiOnboardingContent::ReadManualPermissionInfoList(runtime, &error);
    if (instructions == nullptr)
    {
        AppLog().Error("contact-screen: {0}", error);
        return 2;
    }
    // The locator hands the list out for reading and writing; the sample keeps its own copy.
    auto instructionList = std::make_shared<Abi::Internal::ManualPermissionInfoList>(*instructions);
    locator.AddInstance<Abi::Internal::ManualPermissionInfoList>(instructionList.get());
    auto& errors = Stretched(runtime, root, "Errors").Owner().AddComponent<Abi::Internal::ErrorControllerManager>();
    // The toast template has to be in place before the first Show, and the last branch below calls
    // it directly.
    errors.SetToastTemplate(Abi::Internal::AbiScreenTemplates::ErrorToast());
    errors.Initialize(&locator);
    // The screens take the toast owner from the locator, as under the manager: a failed request shows its toast.
    locator.AddInstance<Abi::Internal::ErrorControllerManager>(&errors);

    // The game's own store ids, as the host's wrapper gives them: an invite without a referral link sends its store
    // page ("market://details?id=" and the Android id).
    Abi::AbiAppInfo appInfo;
    appInfo.TranslatedAppTitle = "Valorgrid";
    appInfo.AppStoreIdIos = std::string(Core::BuildConstants::iOSStoreAppId);
    appInfo.AppStoreIdAndroid = std::string(Core::BuildConstants::BundleId);
    appInfo.AbiHelpArticleLink = "https://support.corvanelabs.example/contacts";
    const Abi::Internal::AbiOnboardingParams params{.CurrentAppInfo = appInfo, .ShouldShowInitialOnboarding = true};

    using Template = std::shared_ptr<Engine::ObjectTemplate>;
    const auto make = [&](const Template& made) -> Engine::GameObject&
    {
        return made->Instantiate(runtime, &modals);
    };
    // Built for every name because its constructor fills the locator with more than the phone
    // screens need: the settings screen reads the account number from it, and the contact list
    // looks for the locale service there.
    ContactPhoneScreens phoneScreens(locator);
    // Stays null for other names. Its constructor registers services and lends the runtime, and it
    // adds an IAccountSettingsService just as the settings sample's Show does; as only one branch
    // runs, the locator is given one of them.
    std::unique_ptr<ContactListSample> listSample; // the list's services, for as long as the screen runs
    ContactSettingsSample settingsSample;
    // Stays empty unless a phone screen fills it, and is handed to RunAndFinish either way.
    std::function<void(int)> perFrame;
    bool shown = true;
    if (ContactPhoneScreens::IsPhoneScreen(screen))
        shown = phoneScreens.Show(screen, runtime, modals, perFrame);
    else if (screen == "intro" || screen == "intro-earlier" || screen == "permission" || screen == "discoverability")
    {
        // "intro" and "intro-earlier" share a template; they differ only in the finished tutorials
        // that the service above reports.
        auto& object =
            make(screen == "permission"        ? Abi::Internal::AbiScreenTemplates::PermissionOnboardingStep()
                 : screen == "discoverability" ? Abi::Internal::AbiScreenTemplates::DiscoverabilityOnboardingStep()
                                               : Abi::Internal::AbiScreenTemplates::InitialOnboardingStep());
        // Looked up by the base type, so the same lines drive all three kinds of step.
        auto* step = object.GetComponent<Abi::Internal::AbiOnboardingStep>();
        shown = step != nullptr;
        if (step != nullptr)
        {
            step->Initialize(locator, params);
            // The answer is disposed unread, so the step is shown whatever it says. The order is
            // Initialize, this question, Show and then Open.
            step->ShouldBeShown().Dispose();
            step->Show().Dispose();
            if (screen != "permission")
                step->Open(); // the manager opens a shown step; the permission step opens its own content
        }
    }
    else if (screen == "settings")
        shown = settingsSample.Show(locator, runtime, modals);
    else if (ContactListSample::IsListScreen(screen))
    {
        // Made only now, and held outside the branch, because the list goes on using its services
        // while RunAndFinish runs.
        listSample = std::make_unique<ContactListSample>(locator, runtime);
        shown = listSample->Show(modals, appInfo);
    }
    else if (screen == "full-name" || screen == "email-invite" || screen == "select-method")
        shown = ShowContactListDialog(screen, runtime, modals, locator, appInfo);
    else if (screen == "confirm")
    {
        auto* modal = make(Abi::Internal::AbiScreenTemplates::ConfirmModal())
                          .GetComponent<Abi::Internal::ConfirmModalController>();
        shown = modal != nullptr;
        if (modal != nullptr)
        {
            modal->Initialize(locator, "abi_generic_cancel", "abi_onboarding_generic_continue", {}, {}, std::nullopt,
                              "abi_discoverability_title", {}, "abi_discoverability_description", {});
            modal->Open();
        }
    }
    else if (screen == "message")
    {
        auto* modal = make(Abi::Internal::AbiScreenTemplates::MessageModal())
                          .GetComponent<Abi::Internal::MessageModalController>();
        shown = modal != nullptr;
        if (modal != nullptr)
        {
            modal->Initialize(locator, "abi_generic_ok", "abi_permission_manual_title", {},
                              "abi_onboarding_intro_privacy", {}, {}, {});
            modal->Open();
        }
    }
    else
    {
        // Every name not matched above lands here, so a new screen name without its own branch
        // would show the error toast. Show's outcome is judged by whether a toast instance exists
        // afterwards.
        errors.Show("generic_contact_invite_error_message", false);
        shown = errors.Instance() != nullptr;
    }
    // The one exit for a failed branch, taken before "shown" is logged, so that line appears only
    // for a screen that was made.
    if (!shown)
    {
        AppLog().Error("contact-screen: the {0} screen could not be made", options.ContactScreen);
        return 2;
    }
    AppLog().Info("contact-screen: {0} shown", options.ContactScreen);

    // Blocks while the frames run, which keeps the locator and all the services above alive for
    // the screen.
    return sample.RunAndFinish(perFrame) ? 0 : 1;
}

} // namespace Ruvadi::App

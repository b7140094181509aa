// Every screen of the contact import, built from its document: opening and closing it, or destroying it while it
// opens, leaves the input blocker's count where it was. The count starts raised once, so a screen that lowers more
// than it raised shows as plainly as one that leaves its own raise up.

#include "contacts/import/AbiOnboardingParams.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/ErrorToastController.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/InitialOnboardingGuiControllers.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/PhoneScreenTemplates.h"
#include "contacts/import/SelectContactMethodGuiController.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "contacts/import/VerificationConfirmationGuiController.h"
#include "contacts/import/tests/ContactListTestKit.h"
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using GuiFrameworkCommon::GuiController;
using Internal::PhoneNumberFlowType;
using Internal::ServiceLocator;
using Template = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// What a screen asks for on its own once open (and waits for with the blocker raised).
enum class Asks
{
    // Hold and Release do nothing for these screens, and they are left out of the pending suite.
    Nothing,
    Contacts,  // the phone's contacts, then their sync
    Countries, // the country list of the account service
};

// One screen: its document, how its owner initializes it and what it asks for.
struct ScreenCase
{
    // Also used as the suffix of the gtest case name, so it has to be unique within the list and
    // made of letters and digits.
    const char* Name;
    // A function and not a finished template: the list is built while gtest registers its cases,
    // before a fixture exists, and the document is made only inside the running test.
    std::function<Template()> Document;
    // Receives the new object, the locator and the modal parent, which only the contact list uses.
    // It returns null when the object lacks the expected screen, and the test stops on that.
    std::function<GuiController*(Ruvadi::Engine::GameObject&, ServiceLocator&, Ruvadi::Engine::Transform&)> Initialize;
    Asks Asked = Asks::Nothing;
};

// gtest names a case by its screen, not by the record's bytes.
void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.Name;
}

// Reachable in three ways, by one address and two numbers, so the contact-method screen has
// something to choose from and the email invite has a matching address.
InvitableContact SampleContact()
{
    return Contact("di@x.org", "Di Many", ContactType::NotGamePlayer, ContactMethod::Multiple, {"di@x.org"},
                   {"+15550004", "+15550005"});
}

AbiAppInfo SampleApp()
{
    return {.TranslatedAppTitle = "Valorgrid",
            .AppStoreIdIos = "",
            .AppStoreIdAndroid = "com.example.valorgrid",
            .AbiHelpArticleLink = "https://help.example/contacts"};
}

// EXPECT is used because ASSERT needs a function returning void. The failure is recorded and the
// null goes back to the caller, so each caller has to test the pointer before it calls Initialize.
template <class TScreen> TScreen* ScreenOf(Ruvadi::Engine::GameObject& object)
{
    auto* screen = object.GetComponent<TScreen>();
    EXPECT_NE(screen, nullptr) << "the document holds no screen of the expected kind";
    return screen;
}

// An onboarding step as the onboarding manager makes it: initialized, asked whether it applies, shown.
GuiController* OnboardingStep(Ruvadi::Engine::GameObject& object, ServiceLocator& locator)
{
    // Looked up by the base type, so the same helper serves the initial step and the
    // discoverability step.
    auto* step = ScreenOf<Internal::AbiOnboardingStep>(object);
    if (step == nullptr)
        return nullptr;
    step->Initialize(locator, {.CurrentAppInfo = SampleApp(), .ShouldShowInitialOnboarding = true});
    // The results of both calls are dropped: the step is shown whatever it says about applying.
    // Show runs here, before the test makes its own call to Open.
    step->ShouldBeShown().Dispose();
    step->Show().Dispose();
    return step;
}

// Both phone-number screens share one controller type and differ in the flow type and the masked
// number: none for a new number, "***0143" for an existing one.
GuiController* PhoneNumberScreen(Ruvadi::Engine::GameObject& object, ServiceLocator& locator,
                                 PhoneNumberFlowType flowType, const std::optional<std::string>& masked)
{
    auto* screen = ScreenOf<Internal::InputPhoneNumberGuiController>(object);
    if (screen != nullptr)
        screen->Initialize(locator, true, {}, {}, {}, flowType, masked);
    return screen;
}

// Builds a new list on each call, so the second suite can move entries out of its own copy. A new
// screen is covered by adding one entry; if it requests data on opening it also needs its Asks
// value, otherwise the pending suite passes it by.
std::vector<ScreenCase> Screens()
{
    using Ruvadi::Engine::GameObject;
    using Ruvadi::Engine::Transform;
    return {
        {"ConfirmModal", Internal::AbiScreenTemplates::ConfirmModal,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::ConfirmModalController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, "abi_generic_cancel", "abi_onboarding_generic_continue", {}, {},
                                    std::nullopt, "send_contact_friend_invite_title", {"Di Many"},
                                    "add_corvane_app_friend_tip", {});
             return screen;
         }},
        {"MessageModal", Internal::AbiScreenTemplates::MessageModal,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::MessageModalController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, "abi_generic_ok", "", {}, "invite_sent_confirmation_message", {"Di Many"},
                                    {}, {});
             return screen;
         }},
        {"ErrorToast", Internal::AbiScreenTemplates::ErrorToast,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             // Unlike the other screens, the toast takes the input event service itself and not
             // the locator.
             auto* screen = ScreenOf<Internal::ErrorToastController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator.TryGet<GuiFrameworkCommon::InputEventService>(), {},
                                    "The invite could not be sent.", false);
             return screen;
         }},
        {"NewUserInitialOnboarding", Internal::AbiScreenTemplates::NewUserInitialOnboarding,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::NewUserInitialOnboardingGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, "https://help.example/contacts", "Valorgrid", {}, {});
             return screen;
         }},
        {"V1UserInitialOnboarding", Internal::AbiScreenTemplates::V1UserInitialOnboarding,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::V1UserInitialOnboardingGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, {}, {});
             return screen;
         }},
        {"InitialOnboardingStep", Internal::AbiScreenTemplates::InitialOnboardingStep,
         [](GameObject& object, ServiceLocator& locator, Transform&)
         {
             return OnboardingStep(object, locator);
         }},
        {"DiscoverabilityOnboardingStep", Internal::AbiScreenTemplates::DiscoverabilityOnboardingStep,
         [](GameObject& object, ServiceLocator& locator, Transform&)
         {
             return OnboardingStep(object, locator);
         }},
        {"InputPhoneNumber", Internal::PhoneScreenTemplates::InputPhoneNumber,
         [](GameObject& object, ServiceLocator& locator, Transform&)
         { return PhoneNumberScreen(object, locator, PhoneNumberFlowType::NewNumberFlow, std::nullopt); },
         Asks::Countries},
        {"ExistingPhoneNumber", Internal::PhoneScreenTemplates::ExistingPhoneNumber,
         [](GameObject& object, ServiceLocator& locator, Transform&)
         { return PhoneNumberScreen(object, locator, PhoneNumberFlowType::ExistingNumberFlow, "***0143"); },
         Asks::Countries},
        {"InputVerificationCode", Internal::PhoneScreenTemplates::InputVerificationCode,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::InputVerificationCodeGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, "+12025550143", {}, {}, {});
             return screen;
         }},
        {"VerificationConfirmation", Internal::PhoneScreenTemplates::VerificationConfirmation,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::VerificationConfirmationGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, {});
             return screen;
         }},
        {"ContactList", Internal::ContactListTemplates::ContactList,
         [](GameObject& object, ServiceLocator& locator, Transform& modals) -> GuiController*
         {
             // Besides the locator, this screen is given the modal parent. It is the one entry
             // marked Contacts, so the pending suite holds back the phone's contacts for it.
             auto* screen = ScreenOf<AddressBookImportGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, &modals, nullptr, SampleApp(), "", "");
             return screen;
         },
         Asks::Contacts},
        {"EmailInvite", Internal::ContactListTemplates::EmailInvite,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::SendContactEmailInviteGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, SampleContact(), "di@x.org", "Road Player", SampleApp(), {}, {}, "VALOR7",
                                    "");
             return screen;
         }},
        {"FullNameInput", Internal::ContactListTemplates::FullNameInput,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::FullNameInputGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, false, {}, {}, {});
             return screen;
         }},
        {"SelectContactMethod", Internal::ContactListTemplates::SelectContactMethod,
         [](GameObject& object, ServiceLocator& locator, Transform&) -> GuiController*
         {
             auto* screen = ScreenOf<Internal::SelectContactMethodGuiController>(object);
             if (screen != nullptr)
                 screen->Initialize(locator, SampleContact(), {}, {});
             return screen;
         }},
    };
}

// The contact list's scene with every service a screen asks for answering at once: the phone's contacts, their
// sync, the account settings and the countries.
class ScreenBlockers : public ContactListScene, public testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        // Must come first: the lines below use the runtime, the locator and the input service of
        // the base scene.
        ContactListScene::SetUp();
        // Makes this test's runtime the one the singleton hands out for as long as the lease
        // lives.
        RuntimeLease.emplace(Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Lend(*Runtime)); // the sync's clock
        // One contact with only an email address and one with only a phone number, so both kinds
        // go through the sync.
        Phone.Contacts = {ContactInfo("Ann Player", {"ann@x.org"}, {}), ContactInfo("Bo Sms", {}, {"+15550002"})};
        // Taken out before the new one is added, so that a lookup of the native request service
        // finds Phone.
        Locator.RemoveInstance<INativeRequestService>();
        Locator.AddInstance<INativeRequestService>(&Phone);
        Social.AnswerAtOnce = true;
        Account.Settings.Ready = P::AccountSettingsProto{};
        Onboarding.Completed.Ready.emplace(); // no tutorial completed yet
        // A set Ready value answers the country request at once. Hold clears it again for the
        // tests that need the answer to be late.
        Pelvo.Settings.Ready = SampleCountries();
        // Raised through the same InputBlock the screens use, and last, after the services are in
        // place. The assertion proves that the baseline is exactly 1; with a stray block from the
        // setup, the expectations below would measure the wrong thing.
        Outer = Internal::InputBlock::Raise(Input);
        ASSERT_EQ(BlockCount(), 1);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the block is lowered and the runtime lease given
        // back while the base scene still has its input service and runtime.
        Outer->Lower();
        RuntimeLease.reset();
        ContactListScene::TearDown();
    }

    // Used both for the immediate answer and for the held one, so the two differ in timing and not
    // in content.
    static P::GetClientSettingsResponse SampleCountries()
    {
        return Countries({Country("United States", "", "1", "us"), Country("Thailand", "", "66", "th")});
    }
    // What the screen asks for waits until Release.
    void Hold()
    {
        // Has to run before the screen opens, because the request goes out on opening. For
        // contacts the phone keeps its reply back; for countries the missing Ready value leaves
        // the request pending.
        if (GetParam().Asked == Asks::Contacts)
            Phone.HoldContacts = true;
        else if (GetParam().Asked == Asks::Countries)
            Pelvo.Settings.Ready.reset();
    }
    void Release()
    {
        // Gives the answer that Hold kept back, following the same choice by Asked. The test calls
        // it after the screen is destroyed, so the reply finds nobody waiting.
        if (GetParam().Asked == Asks::Contacts)
            Phone.ReleaseContacts();
        else if (GetParam().Asked == Asks::Countries)
            Pelvo.Settings.Give(SampleCountries());
    }

    // Instantiates the document under the modal parent and initializes its screen, but leaves
    // opening to the test. The result may be null, so a test asserts on it before use.
    GuiController* Make()
    {
        auto& object = GetParam().Document()->Instantiate(*Runtime, &Modals->GetTransform());
        return GetParam().Initialize(object, Locator, Modals->GetTransform());
    }

    // An optional, so that TearDown can end the lease at a chosen moment instead of leaving it to
    // the fixture's destructor.
    std::optional<Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Lease> RuntimeLease;
    FixedNativeRequests Phone;
    std::shared_ptr<Internal::InputBlock> Outer;
};

// Reads the count at three points, because a surplus raise in the opening could be cancelled by a
// surplus lower in the closing and would be invisible at the end. For instance 1, 2, 1 fails at
// the first check although it finishes at the right number.
TEST_P(ScreenBlockers, OpenedThenClosedLeavesTheCountAsBefore)
{
    auto* screen = Make();
    ASSERT_NE(screen, nullptr);
    screen->Open();
    Step(120); // long enough for any opening and for what the screen asks for on its open
    EXPECT_EQ(BlockCount(), 1) << "after the open";
    screen->Close();
    Step(120);
    EXPECT_EQ(BlockCount(), 1) << "after the close";
    // Destroying a screen that has already closed must not lower the block a second time, which
    // would show as 0 here.
    Runtime->Destroy(screen->Owner());
    Step(2);
    EXPECT_EQ(BlockCount(), 1) << "after the screen went";
}

// Destroys the screen after a single step, in the middle of its opening. The long wait afterwards
// gives anything left over from the opening the time to raise or lower wrongly.
TEST_P(ScreenBlockers, DestroyedWhileItOpensLeavesTheCountAsBefore)
{
    auto* screen = Make();
    ASSERT_NE(screen, nullptr);
    screen->Open();
    Step();
    Runtime->Destroy(screen->Owner());
    Step(120);
    EXPECT_EQ(BlockCount(), 1);
}

// Both tests above run for each entry of Screens(), and a failure carries the screen's name in the
// case name.
INSTANTIATE_TEST_SUITE_P(EveryContactImportScreen, ScreenBlockers, testing::ValuesIn(Screens()),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.Name); });

// The screens that ask for something once open: destroyed while the answer is on its way, each lowers what it raised,
// and the late answer raises and lowers nothing.
class PendingScreenBlockers : public ScreenBlockers
{
};

// The count goes 1 (the fixture's own block), 2 (the screen waits), 1 (the screen is destroyed)
// and stays 1 when the answer comes. A reply handler that outlived its screen and lowered once
// more would give 0 at the last check.
TEST_P(PendingScreenBlockers, DestroyedWhileItsAnswerIsOnItsWayLowersItsBlockAndTheLateAnswerChangesNothing)
{
    // Before Make and Open, or the request would be answered at once and there would be no wait to
    // interrupt.
    Hold();
    auto* screen = Make();
    ASSERT_NE(screen, nullptr);
    screen->Open();
    Step(120);
    EXPECT_EQ(BlockCount(), 2) << "the screen waits with the blocker raised";
    // Destroyed without a Close, so the block has to be lowered by the destruction itself.
    Runtime->Destroy(screen->Owner());
    Step(2);
    EXPECT_EQ(BlockCount(), 1) << "after the screen went";
    Release();
    Step(120);
    EXPECT_EQ(BlockCount(), 1) << "after the late answer";
}

// Keeps the entries whose Asked is not Nothing: the two phone-number screens and the contact list.
// The others have no pending answer, so the expected count of 2 would not hold for them.
std::vector<ScreenCase> ScreensThatAsk()
{
    std::vector<ScreenCase> asking;
    // The temporary list lives until the loop ends, and the loop variable is a plain reference, so
    // entries can be moved out of it.
    for (auto& screen : Screens())
        if (screen.Asked != Asks::Nothing)
            asking.push_back(std::move(screen));
    return asking;
}

// A suite of its own for the derived fixture, so the two tests of ScreenBlockers are not run again
// for these screens.
INSTANTIATE_TEST_SUITE_P(ContactImportScreensThatAsk, PendingScreenBlockers, testing::ValuesIn(ScreensThatAsk()),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing

/*
 * Plays the contact import as a scripted player would, from a component on a persistent object,
 * and logs what comes back. Attach sets up a fake phone, a bridge and event subscriptions, which
 * record the onboarding step on show and the end of a sync. Update hands out the phone's held
 * answers, while LateUpdate waits for the landing, loads and attaches the wrapper's template, then
 * starts the flows and answers their screens. The road finishes once the flows asked for are done,
 * no account request is pending and the list script, if there is one, has ended.
 */
#include "roads/contacts/ContactImportRoad.h"

#include "app/common/AppLog.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiNative.h"
#include "contacts/import/AbiOnboardingContent.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/AbiOnboardingManager.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/AbiWrapper.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/AddressBookManager.h"
#include "contacts/import/CountryPhoneCodePicker.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/InitialOnboardingStep.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/PermissionOnboardingStep.h"
#include "contacts/import/PhoneNumberOnboardingStep.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/SyncContactManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/FakeAddressBookManagedApi.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/services/PelvoService.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "protocol/platform/PelvoClientRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/IAccountSettingsService.h"
#include "social/client/SocialService.h"
#include "standin/ContactImportContent.h"

#include <exception>
#include <utility>

namespace Ruvadi::App
{

namespace Abi = Corvane::Platform::AddressBookImport;
using Abi::InvitableContact;

namespace
{

constexpr const char* kObjectName = "[contact-import-road]";
// The number the scripted player types and the fake's SMS code: the list's script verifies the same number again.
constexpr const char* kFixturePhoneNumber = ContactListScript::kPhoneNumber;
constexpr const char* kFixtureVerificationCode = ContactListScript::kVerificationCode;

} // namespace

ContactImportRoad::ContactImportRoad() : Road(kStep) {}

// Defined here because the header holds unique_ptr members to classes it merely declares, and
// deleting those needs their full types.
ContactImportRoad::~ContactImportRoad() = default;

// A contact of neither counted type still adds to the invitable total. Five found, of which two
// are CallingGamePlayer and one is OtherGamePlayer, give "5 invitable (2 this game, 1 other
// games)".
std::string ContactImportRoad::SyncLine(std::size_t contacts, std::size_t pages, std::size_t batches,
                                        const std::vector<InvitableContact>& found)
{
    std::size_t thisGame = 0;
    std::size_t otherGames = 0;
    for (const auto& contact : found)
    {
        thisGame += contact.ContactType == Abi::ContactType::CallingGamePlayer ? 1 : 0;
        otherGames += contact.ContactType == Abi::ContactType::OtherGamePlayer ? 1 : 0;
    }
    return Core::Format("contacts: sync {0} contacts in {1} pages, {2} batches -> {3} invitable ({4} this game, {5} "
                        "other games)",
                        contacts, pages, batches, found.size(), thisGame, otherGames);
}

void ContactImportRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.ContactImport && !options.ContactRefresh)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ContactImportRoad>();
    // Stays empty when only the refresh is asked for. The tests below compare with "decline" and
    // "deny", so an empty choice acts like an accepting player.
    road.m_choice = options.ContactImport.value_or("");
    road.m_refresh = options.ContactRefresh;
    // A flow that was not asked for counts as done from the start. With --contact-refresh alone,
    // m_importDone is true and m_refreshDone false, so the finish test waits for the background
    // sync alone.
    road.m_importDone = !options.ContactImport;
    road.m_refreshDone = !options.ContactRefresh;
    road.m_dataDir = options.DataDir.empty() ? AppOptions::DefaultDataDir() : options.DataDir;

    // The phone: its contacts object answers before the next frame, never during one.
    road.m_phone = std::make_shared<Engine::FakeAddressBookManagedApi>(road.m_dataDir);
    road.m_phone->SetDelivery(Engine::FakeJavaObject::Delivery::Held);
    road.m_phone->SetDialogGrants(road.m_choice != "deny");
    Engine::FakeJavaObject::Install(road.m_bridge, Engine::FakeAddressBookManagedApi::ClassName, road.m_phone);
    Abi::AbiNative::Reset();
    // AbiNative gets the address of a member of the road, so it must be reset before the road goes
    // away; OnDestroy does that.
    Abi::AbiNative::Configure(&road.m_bridge);
    // The script exists for an import alone. The finish test in LateUpdate reads a null
    // m_listScript as no list to wait for.
    if (options.ContactImport)
        road.m_listScript = std::make_unique<ContactListScript>(road.m_phone, options.ContactSettings);

    // The handlers hold a reference to the road, so they must not outlive it. They are kept in
    // m_subscriptions, which OnDestroy empties.
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiOnboardingStepShown>::Subscribe(
        [&road](const Abi::EvtAbiOnboardingStepShown& e)
        {
            const std::string name = e.Step != nullptr ? std::string(e.Step->StepName()) : std::string("unknown");
            AppLog().Info("contacts: step {0} shown", name);
            // The player answers in a later frame, never inside the step's own call.
            road.m_step = Engine::MakeWeakRef(e.Step);
            // PlayStep picks the concrete class of the step by this name, so the name and the weak
            // reference have to change together. Clearing m_stepAnswered then lets PlayStep answer
            // the new step.
            road.m_stepName = name;
            road.m_stepAnswered = false;
        }));
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiPermissionRequested>::Subscribe(
        [](const Abi::EvtAbiPermissionRequested& e)
        { AppLog().Info("contacts: permission {0}", std::string(Abi::ToString(e.Result))); }));
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiPhoneNumberFlowFinished>::Subscribe(
        [&road](const Abi::EvtAbiPhoneNumberFlowFinished& e)
        {
            // The onboarding's step; the settings' phone row reports its own flow (ContactListScript).
            if (e.Verified && e.Flow != Abi::Internal::PhoneNumberFlowType::SettingsUpdateNumberFlow)
                road.PrintVerifiedPhone();
        }));
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiContactSyncFinished>::Subscribe(
        [&road](const Abi::EvtAbiContactSyncFinished& e) { road.OnSyncFinished(e); }));
}

// Has no test for Finished, so answers still held when the road ends are delivered as well.
void ContactImportRoad::Update()
{
    // The phone's answers of the last frame reach the channel's queue now, in the order they were made.
    if (m_phone)
        m_phone->DeliverHeld();
}

void ContactImportRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_phase)
    {
    case Phase::WaitingForLanding:
        if (!LandedAndSettled(0))
            return;
        // The wrapper's template, as the boot row registered it.
        m_wrapperLoad = runtime.Content().LoadAsync<Engine::ObjectTemplate>(ContactImportContent::kWrapperAddress);
        m_phase = Phase::Loading;
        return;
    case Phase::Loading:
        if (!m_wrapperLoad.IsDone())
            return;
        // The result is tested as well as the status because AttachWrapper is given the
        // dereferenced pointer.
        if (m_wrapperLoad.Status() != Engine::AsyncOperationStatus::Succeeded || m_wrapperLoad.Result() == nullptr)
        {
            AppLog().Error("contacts: the wrapper's template did not load: {0}", m_wrapperLoad.Error());
            Finish("the contact import's wrapper did not load");
            return;
        }
        AttachWrapper(*m_wrapperLoad.Result());
        m_phase = Phase::WrapperAttached;
        return;
    case Phase::WrapperAttached:
        // The wrapper builds its managers when it starts, in the frame after it was added.
        if (runtime.FrameCount() <= m_attachedAtFrame)
            return;
        // The phase moves on before the flows start, so StartFlows runs once, and a flow that ends
        // inside its own call already finds the road in Running.
        m_phase = Phase::Running;
        StartFlows();
        return;
    case Phase::Running:
        // Goes before PlayStep, so a visit that PlayStep sets up in this frame begins in the next
        // one.
        PlaySettingsVisit();
        PlayStep();
        if (m_importDone && m_listScript && !m_listDone)
        {
            // The wrapper, its manager and the screen can each be gone by now, and the script
            // takes that as information. After a declined onboarding with no manager left, it gets
            // a null screen and false, and ends at once without playing the list.
            auto* wrapper = m_wrapper.Get();
            auto* manager = wrapper != nullptr ? wrapper->CurrentAddressBookManager() : nullptr;
            auto* screen = manager != nullptr
                               ? dynamic_cast<Abi::AddressBookImportGuiController*>(manager->ImportScreen())
                               : nullptr;
            m_listDone = m_listScript->Step(screen, manager != nullptr);
        }
        // The two pending flags keep the road alive until the account answers are in. Their
        // callbacks capture this and print lines that would otherwise come after the finish.
        if (m_importDone && m_refreshDone && !m_consentPending && !m_phonePending && (m_listDone || !m_listScript))
            Finish();
        return;
    }
}

void ContactImportRoad::AttachWrapper(const Engine::ObjectTemplate& wrapperTemplate)
{
    auto& runtime = GetRuntime();
    auto& object = wrapperTemplate.Instantiate(runtime, nullptr);
    m_wrapper = object.GetComponentShared<Contacts::Import::AbiWrapper>();
    // Kept so the flows start in a later frame. Attached in frame 100, the test in LateUpdate
    // fails for frame 100 and passes from 101, when the wrapper has had its start.
    m_attachedAtFrame = runtime.FrameCount();
}

// Ends one of the two flows, whatever the outcome: a background sync sets m_refreshDone, any other
// sets m_importDone. A skipped sync is a normal end with its own line, and Failed is the one
// outcome recorded as a failure of the run.
void ContactImportRoad::OnSyncFinished(const Abi::EvtAbiContactSyncFinished& e)
{
    using Outcome = Abi::EvtAbiContactSyncFinished::Outcome;
    switch (e.Result)
    {
    case Outcome::Synced:
        AppLog().Info("{0}", SyncLine(e.Report.Contacts, e.Report.Pages, e.Report.Batches, e.Contacts));
        break;
    case Outcome::NoPermission:
        AppLog().Info("contacts: background sync skipped (no permission)");
        break;
    case Outcome::Disabled:
        AppLog().Info("contacts: background sync skipped (disabled)");
        break;
    case Outcome::NotDue:
        AppLog().Info("contacts: background sync skipped (not due)");
        break;
    case Outcome::Failed:
        AppLog().Info("contacts: {0} failed ({1})", e.Background ? "background sync" : "sync", e.Error);
        RecordFailure(e.Background ? "the background contact sync failed" : "the contact sync failed");
        break;
    }
    (e.Background ? m_refreshDone : m_importDone) = true;
}

void ContactImportRoad::StartFlows()
{
    auto* wrapper = m_wrapper.Get();
    if (wrapper == nullptr)
    {
        RecordFailure("the contact import's wrapper is gone");
        // No sync event can be counted on without the wrapper, so both flows are marked done here
        // and LateUpdate can finish.
        m_importDone = m_refreshDone = true;
        return;
    }
    if (!m_importDone)
    {
        // The import can end in three ways: onboarding that does not open the import, an error, or
        // the sync's event. When it does open, m_importDone stays false here and OnSyncFinished
        // sets it later.
        wrapper->StartAbiFlow(
            [this](bool opened)
            {
                AppLog().Info("contacts: onboarding -> {0}", opened ? "true" : "false");
                if (!opened)
                {
                    m_importDone = true;
                    return;
                }
                PrintConsent();
            },
            [this](std::exception_ptr error)
            {
                std::string what = "unknown";
                // An exception_ptr gives up its message only when rethrown. A null pointer skips
                // the throw and leaves "unknown" in the line.
                try
                {
                    if (error)
                        std::rethrow_exception(error);
                }
                catch (const std::exception& e)
                {
                    what = e.what();
                }
                AppLog().Info("contacts: onboarding failed ({0})", what);
                RecordFailure("the contact import's onboarding failed");
                m_importDone = true;
            });
    }
    // A false return means that no sync was started and no event will follow, so the flag is set
    // by hand. After true, the flag waits for the event of the background sync, which also comes
    // for a skipped one.
    if (!m_refreshDone && !wrapper->TryAbiRefresh())
    {
        RecordFailure("no background sync manager");
        m_refreshDone = true;
    }
}

// Answers the step last announced by its event, at most one action a frame. It is called each
// frame while Running, so a screen that has not finished opening is simply tried again in the
// next.
void ContactImportRoad::PlayStep()
{
    auto* step = m_step.Get();
    if (step == nullptr || m_stepAnswered)
        return;
    // The name is what makes the static_cast below valid. A step of another class reporting this
    // name would be undefined behaviour, and the same holds for the phone and permission casts.
    if (m_stepName == "introduction")
    {
        // The introduction shows one of its two screens once the step knows which player this is.
        auto* screen = static_cast<Abi::Internal::InitialOnboardingStep*>(step)->CurrentScreen();
        if (screen == nullptr ||
            screen->CurrentState() != Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete)
            return;
        // Answered first: the next step may be shown inside the answer, and its own answer is still to come.
        m_stepAnswered = true;
        // "deny" agrees here just as "accept" does; its refusal comes later, at the phone's
        // permission dialog and at the manual instructions.
        step->ChooseAsPlayer(m_choice != "decline");
        return;
    }
    if (m_stepName == "discoverability")
    {
        if (step->CurrentState() != Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete)
            return;
        // Discoverable on, then continue.
        m_stepAnswered = true;
        step->ChooseAsPlayer(true);
        return;
    }
    if (m_stepName == "phone")
    {
        // m_stepAnswered is left to PlayPhoneStep, because this step has two screens in turn and
        // is answered only after the second, or on a decline.
        PlayPhoneStep(*step);
        return;
    }
    if (m_stepName == "permission")
    {
        // The system's dialog is the fake phone's to answer (as the choice says); the step opens only for its
        // manual instructions.
        PlayManualPermission(*step);
        return;
    }
}

void ContactImportRoad::PlayManualPermission(Abi::Internal::AbiOnboardingStep& step)
{
    if (step.CurrentState() != Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete)
        return;
    auto& permission = static_cast<Abi::Internal::PermissionOnboardingStep&>(step);
    AppLog().Info("contacts: manual permission shown ({0} instructions)", permission.InstructionCount());
    m_stepAnswered = true;
    if (m_choice == "deny")
    {
        permission.ChooseAsPlayer(false);
        return;
    }
    // The grant is put in place before the step is told to go on, so the permission is already
    // there when the app comes back from the settings page.
    m_phone->SetGrantInSettings(true);
    permission.ChooseAsPlayer(true);
    m_settingsVisitFrames = 2;
}

void ContactImportRoad::PlaySettingsVisit()
{
    if (m_settingsVisitFrames == 0)
        return;
    // Set to 2, the counter drops to 1 in the next frame and the app loses focus; one frame later
    // it drops to 0 and the focus returns. At 0 the early return leaves the focus alone.
    GetRuntime().SetFocused(--m_settingsVisitFrames == 0);
}

void ContactImportRoad::PlayPhoneStep(Abi::Internal::AbiOnboardingStep& step)
{
    using Gui = Corvane::Platform::GuiFrameworkCommon::TransitionState;
    auto* flow = static_cast<Abi::Internal::PhoneNumberOnboardingStep&>(step).Flow();
    // The flow may not have been made yet; the step stays unanswered and is tried again in the
    // next frame.
    if (flow == nullptr)
        return;
    // Each screen is answered once it has opened: the number once its country list is in, the code at once.
    if (auto* number = flow->CurrentInputPhoneNumberGui();
        number != nullptr && !m_phoneNumberSubmitted && number->CurrentState() == Gui::OpenComplete &&
        number->Picker() != nullptr && number->Picker()->GetSelectedCountryPhoneInfo() != nullptr)
    {
        if (m_choice == "decline")
        {
            step.ChooseAsPlayer(false);
            m_stepAnswered = true;
            return;
        }
        // The number screen can still be open in the frames after the submit. With this flag set,
        // the first test fails and control falls through to the code screen.
        m_phoneNumberSubmitted = true;
        number->SubmitAsPlayer(kFixturePhoneNumber);
        return;
    }
    if (auto* code = flow->CurrentInputVerificationCodeGui();
        code != nullptr && code->CurrentState() == Gui::OpenComplete)
    {
        code->TypeAsPlayer(kFixtureVerificationCode);
        m_stepAnswered = true; // the confirmation ends the step by itself
    }
}

void ContactImportRoad::PrintVerifiedPhone()
{
    // The number as the account service now shows it, read through the road's own client: the manager's goes with
    // the manager once the import closes.
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: absence is logged
    // Returns before m_phonePending is set, so a missing plugin costs the line but does not hold
    // up the finish.
    if (plugin == nullptr)
        return;
    if (!m_pelvoService)
        m_pelvoService = std::make_unique<Corvane::Platform::PelvoClientApis::PelvoService>(plugin->RpcManager());
    // Set before the request goes out, so an answer that arrives inside the call can still clear
    // it. Both callbacks clear it, since a failed read must not keep the road waiting.
    m_phonePending = true;
    m_pelvoService->GetMyAccount()
        .OnSucceeded(
            [this](const Corvane::Platform::Internal::Protos::GetMyAccountResponse& account)
            {
                std::string masked = "unknown";
                for (const auto& contact : account.Contact)
                    if (contact.Type == Corvane::Platform::Internal::Protos::GetMyAccountResponse::Types::ContactProto::
                                            Types::Type::MASKED_PHONE_NUMBER)
                        masked = contact.Contact; // a new account has the one number just added
                AppLog().Info("contacts: phone verified {0}", masked);
                m_phonePending = false;
            })
        .OnFailed(
            [this](const Corvane::Platform::Promises::ExceptionPtr& e)
            {
                AppLog().Info("contacts: phone verified, number unknown ({0})", std::string(e->what()));
                m_phonePending = false;
            })
        .Dispose();
}

void ContactImportRoad::PrintConsent()
{
    // What the server keeps after the onboarding, read through the road's own social service: the manager's goes
    // with the manager once the import closes.
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: absence is logged
    if (plugin == nullptr)
        return;
    // Both services are made together and kept in members, because the account settings are
    // initialized with a reference to the social service and the request outlives this call.
    if (!m_accountSettings)
    {
        m_socialService = std::make_unique<Corvane::Platform::SocialClientApis::SocialServiceV2>(plugin->RpcManager());
        m_accountSettings = std::make_unique<Corvane::Platform::SocialClientApis::AccountSettingsService>();
        m_accountSettings->Initialize(*m_socialService);
    }
    m_consentPending = true;
    m_accountSettings->GetAccountSettings()
        .OnSucceeded(
            [this](const Corvane::Platform::Internal::Protos::AccountSettingsProto& stored)
            {
                AppLog().Info("contacts: consent ContactListConsent {0}",
                              Protocol::EnumNameOrNumber(stored.ContactListConsent));
                m_consentPending = false;
            })
        .OnFailed(
            [this](const Corvane::Platform::Promises::ExceptionPtr& e)
            {
                AppLog().Info("contacts: consent unknown ({0})", std::string(e->what()));
                m_consentPending = false;
            })
        .Dispose();
}

void ContactImportRoad::OnDestroy()
{
    // Dropped first, so that no event reaches a road that is being torn down.
    m_subscriptions = {};
    // The handle is valid only once the landing has started the load; a road destroyed before that
    // has nothing to release.
    if (m_wrapperLoad.IsValid())
        m_wrapperLoad.Release();
    Abi::AbiNative::Reset();
}

} // namespace Ruvadi::App

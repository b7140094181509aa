/*
 * Plays the contact import and the background contact sync of a headless run against a fake phone.
 * Attach creates the road when an option asks for either flow; from then on LateUpdate moves it
 * through its phases, from the landing to the wrapper to the running flows. The flows answer
 * through callbacks that log a line and set a done flag, and the road ends once both flags are set
 * and no consent query is outstanding. Onboarding steps arrive as events, are remembered, and are
 * answered from LateUpdate. Failures are reported to RoadSteps under the road's step name, and the
 * road still runs to its end.
 */
#include "app/ContactImportRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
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
#include "contacts/import/DiscoverabilityOnboardingStep.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/InitialOnboardingGuiControllers.h"
#include "contacts/import/InitialOnboardingStep.h"
#include "contacts/import/PermissionOnboardingStep.h"
#include "contacts/import/SyncContactManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/FakeAddressBookManagedApi.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/IAccountSettingsService.h"
#include "social/client/SocialService.h"

#include <exception>
#include <utility>

namespace Ruvadi::App
{

namespace Abi = Corvane::Platform::AddressBookImport;
using Abi::InvitableContact;

namespace
{

constexpr const char* kObjectName = "[contact-import-road]";
constexpr const char* kTableId = "cvx-address-book-import";
const std::vector<std::string> kLanguages = {"English", "Thai"};

// The callback is captured by value, so the template keeps its own copy and hands it to each
// import screen built from it.
std::shared_ptr<const Engine::ObjectTemplate>
ImportScreenTemplate(std::function<void(const Abi::AddressBookImportGuiController::SyncOutcome&)> onSync)
{
    return std::make_shared<Engine::ObjectTemplate>(
        "AddressBookImportScreen",
        [onSync](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("AddressBookImportScreen");
            root.AddComponent<Abi::AddressBookImportGuiController>().SetOnSyncFinished(onSync);
            return root;
        });
}

// Builds one object carrying the services the address book manager works with. The manager is
// added last because its references point at the components and the modal parent made before it.
std::shared_ptr<const Engine::ObjectTemplate>
AddressBookManagerTemplate(std::shared_ptr<const Engine::ObjectTemplate> importScreen)
{
    return std::make_shared<Engine::ObjectTemplate>(
        "AddressBookManager",
        [importScreen](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("AddressBookManager");
            auto& texts = root.AddComponent<Corvane::Platform::GuiFrameworkCommon::LocalizationManager>();
            texts.SetTableId(kTableId);
            texts.SetSupportedLanguages(kLanguages);
            auto& blocking = root.AddComponent<Corvane::Platform::GuiFrameworkCommon::InputBlockingManager>();
            auto& input = root.AddComponent<Corvane::Platform::GuiFrameworkCommon::InputEventService>();
            input.SetInputBlockingManager(&blocking);
            auto& errors = root.AddComponent<Abi::Internal::ErrorControllerManager>();
            errors.SetToastTemplate(Abi::Internal::AbiScreenTemplates::ErrorToast());
            auto& onboarding = root.AddComponent<Abi::Internal::AbiOnboardingManager>();
            // Shared by the two content reads below. A read that fails is logged and the build
            // goes on: without a sequence the onboarding manager simply is not given one.
            std::string error;
            if (auto sequence = Abi::Internal::AbiOnboardingContent::ReadSequence(runtime, &error))
                onboarding.SetOnboardingSequence(std::move(sequence));
            else
                AppLog().Error("contacts: {0}", error);
            // Stays null when the list cannot be read, and the manager is then handed that null.
            std::shared_ptr<Abi::Internal::ManualPermissionInfoList> manual;
            if (auto list = Abi::Internal::AbiOnboardingContent::ReadManualPermissionInfoList(runtime, &error))
                manual = std::make_shared<Abi::Internal::ManualPermissionInfoList>(*list);
            else
                AppLog().Error("contacts: {0}", error);
            auto& modalParent = runtime.CreateObject("ModalParent");
            modalParent.GetTransform().SetParent(&root.GetTransform());
            auto& manager = root.AddComponent<Abi::AddressBookManager>();
            manager.SetReferences({
                .AddressBookServiceSettings = nullptr,
                .LocalizationManager = Engine::MakeWeakRef(&texts),
                .ParentInputEventService = Engine::MakeWeakRef(&input),
                .ErrorControllerManager = Engine::MakeWeakRef(&errors),
                .ImportScreenTemplate = importScreen,
                .ModalParent = &modalParent.GetTransform(),
                .ManualPermissionInfoList = std::move(manual),
                .AbiOnboardingManager = Engine::MakeWeakRef(&onboarding),
            });
            return root;
        });
}

std::shared_ptr<const Engine::ObjectTemplate>
SyncContactManagerTemplate(std::function<void(const Abi::SyncContactManager::RefreshOutcome&)> onOutcome)
{
    return std::make_shared<Engine::ObjectTemplate>(
        "SyncContactManager",
        [onOutcome](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("SyncContactManager");
            root.AddComponent<Abi::SyncContactManager>().SetOnRefreshOutcome(onOutcome);
            return root;
        });
}

} // namespace

ContactImportRoad::~ContactImportRoad() = default;

// Contacts of other types count in the total alone. For 250 contacts, 3 pages, 1 batch and 4
// found, of which 2 play this game and 1 another, the line ends "-> 4 invitable (2 this game, 1
// other games)".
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

// Does nothing unless one of the two contact options is set. The road's object goes into the
// persistent scene, whereas the wrapper it makes later goes into the active one.
void ContactImportRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.ContactImport && !options.ContactRefresh)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ContactImportRoad>();
    // Two values change the play: "deny" makes the permission dialog refuse, "decline" cancels the
    // introduction. Any other value, including the empty one of a run that asks for the refresh
    // alone, grants and continues.
    road.m_choice = options.ContactImport.value_or("");
    road.m_refresh = options.ContactRefresh;
    // A flow that was not asked for starts out as done, so the end condition can test both flags
    // without knowing the options. With the refresh alone, m_importDone is true from the start and
    // StartFlows skips the onboarding.
    road.m_importDone = !options.ContactImport;
    road.m_refreshDone = !options.ContactRefresh;
    road.m_dataDir = options.DataDir.empty() ? AppOptions::DefaultDataDir() : options.DataDir;

    // The phone: its contacts object answers before the next frame, never during one.
    road.m_phone = std::make_shared<Engine::FakeAddressBookManagedApi>(road.m_dataDir);
    road.m_phone->SetDelivery(Engine::FakeJavaObject::Delivery::Held);
    road.m_phone->SetDialogGrants(road.m_choice != "deny");
    // The fake phone is put into the bridge before AbiNative is pointed at it. AbiNative receives
    // the address of a member of this road, which is why OnDestroy resets it again.
    Engine::FakeJavaObject::Install(road.m_bridge, Engine::FakeAddressBookManagedApi::ClassName, road.m_phone);
    Abi::AbiNative::Reset();
    Abi::AbiNative::Configure(&road.m_bridge);

    // The handler holds a reference to the road, so the subscription is kept in m_subscriptions
    // and dropped in OnDestroy.
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiOnboardingStepShown>::Subscribe(
        [&road](const Abi::EvtAbiOnboardingStepShown& e)
        {
            const std::string name = StepName(e.Step);
            AppLog().Info("contacts: step {0} shown", name);
            // The player answers in a later frame, never inside the step's own call.
            road.m_step = Engine::MakeWeakRef(e.Step);
            road.m_stepName = name;
            road.m_stepAnswered = false;
        }));
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiPermissionRequested>::Subscribe(
        [](const Abi::EvtAbiPermissionRequested& e)
        { AppLog().Info("contacts: permission {0}", std::string(Abi::ToString(e.Result))); }));
    // The callable answers true until the phase is Done. Reporting a failure does not change that
    // by itself; the road still has to reach Finish.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_phase != Phase::Done; });
}

void ContactImportRoad::Update()
{
    // The phone's answers of the last frame reach the channel's queue now, in the order they were made.
    if (m_phone)
        m_phone->DeliverHeld();
}

// Makes at most one phase change per call, so the phases fall in separate frames. With the landing
// in frame 100, the wrapper is attached in frame 101 at the earliest, the flows start in 102 and
// the first step can be answered in 103.
void ContactImportRoad::LateUpdate()
{
    auto& runtime = GetRuntime();
    switch (m_phase)
    {
    case Phase::WaitingForLanding:
    {
        const auto& steps = runtime.Extension<RoadSteps>();
        // The landing's own frame is excluded: the wrapper is attached in a later frame, not in
        // the one in which the landing ran.
        if (steps.Landings() == 0 || runtime.FrameCount() <= steps.LandedAtFrame())
            return;
        AttachWrapper();
        m_phase = Phase::WrapperAttached;
        return;
    }
    case Phase::WrapperAttached:
        // The wrapper builds its managers when it starts, in the frame after it was added.
        if (runtime.FrameCount() <= m_attachedAtFrame)
            return;
        m_phase = Phase::Running;
        StartFlows();
        return;
    case Phase::Running:
        PlayStep();
        // The consent query can outlast both flows. Waiting for it gets the consent line logged
        // before the road's step counts as finished.
        if (m_importDone && m_refreshDone && !m_consentPending)
            Finish();
        return;
    case Phase::Done:
        return;
    }
}

// Both templates are set in the same call that adds the wrapper, since it builds its managers from
// them when it starts in the following frame. Setting them later would be too late for that start.
void ContactImportRoad::AttachWrapper()
{
    auto& runtime = GetRuntime();
    auto& object = runtime.CreateObject(Manager::AbiWrapper::MANAGER_NAME, &runtime.ActiveScene());
    auto& wrapper = object.AddComponent<Manager::AbiWrapper>();
    auto importScreen = ImportScreenTemplate(
        [this](const Abi::AddressBookImportGuiController::SyncOutcome& outcome)
        {
            if (outcome.Succeeded)
                AppLog().Info("{0}", SyncLine(outcome.Report.Contacts, outcome.Report.Pages, outcome.Report.Batches,
                                              outcome.Contacts));
            else
            {
                AppLog().Info("contacts: sync failed ({0})", outcome.Error);
                GetRuntime().Extension<RoadSteps>().Fail(kStep, "the contact sync failed");
            }
            // Set after a failed sync too; otherwise the road would stay in Running and its step
            // would remain pending.
            m_importDone = true;
        });
    wrapper.SetAddressBookManagerTemplate(AddressBookManagerTemplate(std::move(importScreen)));
    wrapper.SetSyncContactManagerTemplate(SyncContactManagerTemplate(
        [this](const Abi::SyncContactManager::RefreshOutcome& outcome)
        {
            using Kind = Abi::SyncContactManager::RefreshOutcome::Kind;
            // A skipped sync is a valid outcome and is logged without failing the step; Failed
            // alone does that. Each outcome ends the refresh by setting the flag below.
            switch (outcome.Outcome)
            {
            case Kind::Synced:
                AppLog().Info("{0}", SyncLine(outcome.Report.Contacts, outcome.Report.Pages, outcome.Report.Batches,
                                              outcome.Contacts));
                break;
            case Kind::NoPermission:
                AppLog().Info("contacts: background sync skipped (no permission)");
                break;
            case Kind::Disabled:
                AppLog().Info("contacts: background sync skipped (disabled)");
                break;
            case Kind::NotDue:
                AppLog().Info("contacts: background sync skipped (not due)");
                break;
            case Kind::Failed:
                AppLog().Info("contacts: background sync failed ({0})", outcome.Error);
                GetRuntime().Extension<RoadSteps>().Fail(kStep, "the background contact sync failed");
                break;
            }
            m_refreshDone = true;
        }));
    // Held weakly because it is used in a later frame, when the wrapper's object may be gone;
    // StartFlows checks for that.
    m_wrapper = Engine::MakeWeakRef(&wrapper);
    m_attachedAtFrame = runtime.FrameCount();
}

// Runs once, on entering Running. If the wrapper is gone, both flags are set so that the next
// LateUpdate can finish the road instead of waiting for callbacks that no one would make.
void ContactImportRoad::StartFlows()
{
    auto* wrapper = m_wrapper.Get();
    if (wrapper == nullptr)
    {
        GetRuntime().Extension<RoadSteps>().Fail(kStep, "the contact import's wrapper is gone");
        m_importDone = m_refreshDone = true;
        return;
    }
    if (!m_importDone)
    {
        // The first callback ends the import itself only when the flow did not open. When it
        // opened, m_importDone stays false until the import screen reports its sync, and the
        // stored consent is read meanwhile.
        wrapper->StartAbiFlow(
            [this](bool opened)
            {
                AppLog().Info("contacts: onboarding -> {0}", opened ? "true" : "false");
                // Not opening is logged but is no failure of the step, since a player who declines
                // is one of the plays the road supports.
                if (!opened)
                {
                    m_importDone = true;
                    return;
                }
                PrintConsent();
            },
            [this](std::exception_ptr error)
            {
                // Remains "unknown" when the exception pointer is null, because rethrowing a null
                // pointer is not allowed.
                std::string what = "unknown";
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
                GetRuntime().Extension<RoadSteps>().Fail(kStep, "the contact import's onboarding failed");
                m_importDone = true;
            });
    }
    // When the wrapper refuses the refresh, no outcome is awaited, so the flag is set here. When
    // it accepts, the callback given in AttachWrapper sets it.
    if (!m_refreshDone && !wrapper->TryAbiRefresh())
    {
        GetRuntime().Extension<RoadSteps>().Fail(kStep, "no background sync manager");
        m_refreshDone = true;
    }
}

// Tells the steps apart by their dynamic type; a null step matches none of the casts and gives
// "unknown". PlayStep compares against "introduction" and "discoverability", so those two strings
// must change in both places together.
std::string ContactImportRoad::StepName(const Abi::Internal::AbiOnboardingStep* step)
{
    if (dynamic_cast<const Abi::Internal::InitialOnboardingStep*>(step) != nullptr)
        return "introduction";
    if (dynamic_cast<const Abi::Internal::PermissionOnboardingStep*>(step) != nullptr)
        return "permission";
    if (dynamic_cast<const Abi::Internal::DiscoverabilityOnboardingStep*>(step) != nullptr)
        return "discoverability";
    return "unknown";
}

// Called in each LateUpdate of the Running phase. It returns without marking the step answered
// while the screen is still opening, so the same step is tried again in the next frame. A step
// destroyed meanwhile reads as null and is left alone.
void ContactImportRoad::PlayStep()
{
    auto* step = m_step.Get();
    if (step == nullptr || m_stepAnswered)
        return;
    // The name was derived by dynamic_cast from this same step when it was shown, and both were
    // stored together, so the static_casts in these branches match the real type.
    if (m_stepName == "introduction")
    {
        // The introduction shows one of its two screens once the step knows which player this is.
        auto* screen = static_cast<Abi::Internal::InitialOnboardingStep*>(step)->CurrentScreen();
        if (screen == nullptr ||
            screen->CurrentState() != Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete)
            return;
        // Only "decline" cancels here. With "deny" the player continues past the introduction and
        // is refused later, at the phone's permission dialog.
        const bool proceed = m_choice != "decline";
        // The two screens have separate controller types with their own OnContinue and OnCancel,
        // so the cast that succeeds decides which one is pressed.
        if (auto* newUser = dynamic_cast<Abi::Internal::NewUserInitialOnboardingGuiController*>(screen))
            proceed ? newUser->OnContinue() : newUser->OnCancel();
        else if (auto* earlierUser = dynamic_cast<Abi::Internal::V1UserInitialOnboardingGuiController*>(screen))
            proceed ? earlierUser->OnContinue() : earlierUser->OnCancel();
        m_stepAnswered = true;
        return;
    }
    if (m_stepName == "discoverability")
    {
        if (step->CurrentState() != Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete)
            return;
        // Discoverable stays on (the step's default) and the player continues.
        static_cast<Abi::Internal::DiscoverabilityOnboardingStep*>(step)->OnContinue();
        m_stepAnswered = true;
        return;
    }
    // The permission step asks the phone by itself; the fake's dialog answers as the choice says.
}

void ContactImportRoad::PrintConsent()
{
    // What the server keeps after the onboarding, read through the road's own social service: the manager's goes
    // with the manager once the import closes.
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: absence is logged
    // Without the plug-in there is nothing to ask, and as m_consentPending has not been set yet,
    // the road does not wait for an answer.
    if (plugin == nullptr)
        return;
    // Built on first use and kept in members, because the query answers through callbacks after
    // this method may have returned.
    if (!m_accountSettings)
    {
        m_socialService = std::make_unique<Corvane::Platform::SocialClientApis::SocialServiceV2>(plugin->RpcManager());
        m_accountSettings = std::make_unique<Corvane::Platform::SocialClientApis::AccountSettingsService>();
        m_accountSettings->Initialize(*m_socialService);
    }
    // Set before the query is made, so that an answer arriving during the call itself can clear
    // it. Set afterwards, it would overwrite that answer and the road would never finish.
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
                // An unreadable consent is logged without failing the step, and the flag is
                // cleared as on success so that the road can end.
                AppLog().Info("contacts: consent unknown ({0})", std::string(e->what()));
                m_consentPending = false;
            })
        .Dispose();
}

// Changes the phase and nothing else: the subscriptions and the fake phone stay in place until the
// object is destroyed, and Update goes on delivering the phone's held answers.
void ContactImportRoad::Finish()
{
    m_phase = Phase::Done;
}

// Drops the event handlers that refer to this road, then resets AbiNative, which was configured
// with a pointer to its bridge; neither may be used once the road is gone.
void ContactImportRoad::OnDestroy()
{
    m_subscriptions = {};
    Abi::AbiNative::Reset();
}

} // namespace Ruvadi::App

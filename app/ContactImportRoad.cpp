#include "app/ContactImportRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "contacts/import/AbiNative.h"
#include "contacts/import/AbiOnboardingContent.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/AbiOnboardingManager.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/AbiWrapper.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/AddressBookManager.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/SyncContactManager.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "engine/FakeAddressBookManagedApi.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "protocol/runtime/EnumNames.h"

#include <exception>
#include <utility>

namespace Ruvadi::App
{

namespace Abi = Corvane::Platform::AddressBookImport;
using Abi::InvitableContact;

namespace
{

constexpr const char* kObjectName = "[contact-import-road]";
constexpr const char* kTableId = "contacts";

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
            auto& input = root.AddComponent<Corvane::Platform::GuiFrameworkCommon::InputEventService>();
            auto& errors = root.AddComponent<Abi::Internal::ErrorControllerManager>();
            errors.SetToastTemplate(Abi::Internal::AbiScreenTemplates::ErrorToast());
            auto& onboarding = root.AddComponent<Abi::Internal::AbiOnboardingManager>();
            std::string error;
            if (auto sequence = Abi::Internal::AbiOnboardingContent::ReadSequence(runtime, &error))
                onboarding.SetOnboardingSequence(std::move(sequence));
            else
                AppLog().Error("contacts: {0}", error);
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
    auto& road =
        runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ContactImportRoad>();
    road.m_choice = options.ContactImport.value_or("");
    road.m_refresh = options.ContactRefresh;
    road.m_importDone = !options.ContactImport;
    road.m_refreshDone = !options.ContactRefresh;
    road.m_dataDir = options.DataDir.empty() ? AppOptions::DefaultDataDir() : options.DataDir;

    // The phone: its contacts object answers before the next frame, never during one.
    road.m_phone = std::make_shared<Engine::FakeAddressBookManagedApi>(road.m_dataDir);
    road.m_phone->SetDelivery(Engine::FakeJavaObject::Delivery::Held);
    road.m_phone->SetDialogGrants(road.m_choice != "deny");
    Engine::FakeJavaObject::Install(road.m_bridge, Engine::FakeAddressBookManagedApi::ClassName, road.m_phone);
    Abi::AbiNative::Reset();
    Abi::AbiNative::Configure(&road.m_bridge);

    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiOnboardingStepShown>::Subscribe(
        [&road](const Abi::EvtAbiOnboardingStepShown& e)
        {
            AppLog().Info("contacts: step {0} shown", e.StepName);
            const bool proceed = !(e.StepName == "introduction" && road.m_choice == "decline");
            if (auto* step = e.Step)
            {
                auto handle = Engine::MakeWeakRef(step);
                // The choice is made in the next frame, never inside the step's own call.
                road.GetRuntime().Post(
                    [handle, proceed]
                    {
                        if (auto* live = handle.Get())
                            live->ChooseAsPlayer(proceed);
                    });
            }
        }));
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiPermissionRequested>::Subscribe(
        [](const Abi::EvtAbiPermissionRequested& e)
        { AppLog().Info("contacts: permission {0}", std::string(Abi::ToString(e.Result))); }));
    road.m_subscriptions.Move(Core::StaticCh<Abi::EvtAbiConsentSaved>::Subscribe(
        [](const Abi::EvtAbiConsentSaved& e)
        {
            AppLog().Info("contacts: consent ContactListConsent {0}",
                          Protocol::EnumNameOrNumber(e.ContactListConsent));
        }));
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_phase != Phase::Done; });
}

void ContactImportRoad::Update()
{
    // The phone's answers of the last frame reach the channel's queue now, in the order they were made.
    if (m_phone)
        m_phone->DeliverHeld();
}

void ContactImportRoad::LateUpdate()
{
    auto& runtime = GetRuntime();
    switch (m_phase)
    {
    case Phase::WaitingForLanding:
    {
        const auto& steps = runtime.Extension<RoadSteps>();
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
        if (m_importDone && m_refreshDone)
            Finish();
        return;
    case Phase::Done:
        return;
    }
}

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
            m_importDone = true;
        });
    wrapper.SetAddressBookManagerTemplate(AddressBookManagerTemplate(std::move(importScreen)));
    wrapper.SetSyncContactManagerTemplate(SyncContactManagerTemplate(
        [this](const Abi::SyncContactManager::RefreshOutcome& outcome)
        {
            using Kind = Abi::SyncContactManager::RefreshOutcome::Kind;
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
    m_wrapper = Engine::MakeWeakRef(&wrapper);
    m_attachedAtFrame = runtime.FrameCount();
}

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
        wrapper->StartAbiFlow(
            [this](bool opened)
            {
                AppLog().Info("contacts: onboarding -> {0}", opened ? "true" : "false");
                if (!opened)
                    m_importDone = true;
            },
            [this](std::exception_ptr error)
            {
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
    if (!m_refreshDone && !wrapper->TryAbiRefresh())
    {
        GetRuntime().Extension<RoadSteps>().Fail(kStep, "no background sync manager");
        m_refreshDone = true;
    }
}

void ContactImportRoad::Finish()
{
    m_phase = Phase::Done;
}

void ContactImportRoad::OnDestroy()
{
    m_subscriptions = {};
    Abi::AbiNative::Reset();
}

} // namespace Ruvadi::App

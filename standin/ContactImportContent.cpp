#include "standin/ContactImportContent.h"

#include "app/common/AppLog.h"
#include "contacts/import/AbiOnboardingContent.h"
#include "contacts/import/AbiOnboardingManager.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/AbiWrapper.h"
#include "contacts/import/AddressBookManager.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/SyncContactManager.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"

#include <string>
#include <vector>

namespace Ruvadi::App
{

namespace Abi = Corvane::Platform::AddressBookImport;

namespace
{

constexpr const char* kTableId = "cvx-address-book-import";
constexpr int kCanvasSortingOrder = 900;
const std::vector<std::string> kLanguages = {"English", "Thai"};

// The contact list screen with its dialogs, built from its layout documents.
std::shared_ptr<const Engine::ObjectTemplate> ImportScreenTemplate()
{
    return Abi::Internal::ContactListTemplates::ContactList();
}

std::shared_ptr<const Engine::ObjectTemplate>
AddressBookManagerTemplate(std::shared_ptr<const Engine::ObjectTemplate> importScreen)
{
    return std::make_shared<Engine::ObjectTemplate>(
        "AddressBookManager",
        [importScreen](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            // The library's own canvas, above the game's screens: its screens, modals and blocker are drawn there.
            auto& root = runtime.CreateObject("AddressBookManager");
            (void)root.AddComponent<Engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
            root.AddComponent<Engine::Canvas>().SetSortingOrder(kCanvasSortingOrder);
            auto& scaler = root.AddComponent<Engine::CanvasScaler>();
            scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
            (void)scaler.SetReferenceResolution({1080, 2340});
            scaler.SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
            auto& texts = root.AddComponent<Corvane::Platform::GuiFrameworkCommon::LocalizationManager>();
            texts.SetTableId(kTableId);
            texts.SetSupportedLanguages(kLanguages);
            auto& blocking = root.AddComponent<Corvane::Platform::GuiFrameworkCommon::InputBlockingManager>();
            auto& input = root.AddComponent<Corvane::Platform::GuiFrameworkCommon::InputEventService>();
            input.SetInputBlockingManager(&blocking);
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
            auto& modalRect = modalParent.AddComponent<Engine::RectTransform>();
            (void)modalRect.SetAnchors({0, 0}, {1, 1});
            (void)modalRect.SetSizeDelta({0, 0});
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

std::shared_ptr<const Engine::ObjectTemplate> SyncContactManagerTemplate()
{
    return std::make_shared<Engine::ObjectTemplate>("SyncContactManager",
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& root = runtime.CreateObject("SyncContactManager");
                                                        root.AddComponent<Abi::SyncContactManager>();
                                                        return root;
                                                    });
}

} // namespace

void ContactImportContent::Register(Engine::Runtime& runtime)
{
    runtime.Content().Register(std::string(kWrapperAddress),
                               std::make_shared<Engine::ObjectTemplate>(
                                   std::string(kWrapperAddress),
                                   [](Engine::Runtime& r) -> Engine::GameObject&
                                   {
                                       auto& root = r.CreateObject(std::string(kWrapperAddress));
                                       auto& wrapper = root.AddComponent<Contacts::Import::AbiWrapper>();
                                       wrapper.SetAddressBookManagerTemplate(
                                           AddressBookManagerTemplate(ImportScreenTemplate()));
                                       wrapper.SetSyncContactManagerTemplate(SyncContactManagerTemplate());
                                       return root;
                                   }));
}

void ContactImportContent::RegisterOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        Register(*runtime);
}

} // namespace Ruvadi::App

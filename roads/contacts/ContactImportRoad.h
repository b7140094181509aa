#pragma once
// The contact import on the app's road, started as a host would once the game has landed. It attaches the game's
// wrapper (Ruvadi::Contacts::Import::AbiWrapper, the content "address_book_import_wrapper" that its boot row registers)
// to the landing's scene, with the fake phone (the Android contacts object on a bridge of its own, its permission kept
// in the data folder). --contact-import [C] calls StartAbiFlow and plays the onboarding's screens as the scripted
// player chooses (accept, decline or deny);
// --contact-refresh calls TryAbiRefresh. Lines: `contacts: step NAME shown`, `contacts: permission RESULT`,
// `contacts: consent ContactListConsent STATUS`, `contacts: onboarding -> true|false`, `contacts: sync N contacts in
// P pages, B batches -> I invitable (X this game, Y other games)` and `contacts: background sync skipped (no
// permission|disabled|not due)`. A component on a persistent object, a step of the run's RoadSteps until the flow
// ends. Main thread only.
//
//     ContactImportRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/AndroidBridge.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/ObjectTemplate.h"
#include "engine/WeakRef.h"
#include "roads/base/Road.h"
#include "roads/contacts/ContactListScript.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class FakeAddressBookManagedApi;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine
namespace Ruvadi::Contacts::Import
{
class AbiWrapper;
}
namespace Corvane::Platform::SocialClientApis
{
class AccountSettingsService;
class ISocialService;
} // namespace Corvane::Platform::SocialClientApis
namespace Corvane::Platform::PelvoClientApis
{
class IPelvoService;
}
namespace Corvane::Platform::AddressBookImport
{
struct EvtAbiContactSyncFinished;
struct InvitableContact;
namespace Internal
{
class AbiOnboardingStep;
}
} // namespace Corvane::Platform::AddressBookImport

namespace Ruvadi::App
{

class ContactImportRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "contacts";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);
    ContactImportRoad();
    ~ContactImportRoad() override;

    // The sync line of the road for what a sync found.
    [[nodiscard]] static std::string
    SyncLine(std::size_t contacts, std::size_t pages, std::size_t batches,
             const std::vector<Corvane::Platform::AddressBookImport::InvitableContact>& found);

    void Update() override;
    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Phase
    {
        WaitingForLanding,
        Loading,
        WrapperAttached,
        Running,
    };
    void PlayStep();
    // The phone-number step: the fixture number on the number screen, the fake's code on the code screen.
    void PlayPhoneStep(Corvane::Platform::AddressBookImport::Internal::AbiOnboardingStep& step);
    // The permission step's manual instructions (a run after a refusal): followed to the settings page, where the
    // player grants it, or (deny) declined.
    void PlayManualPermission(Corvane::Platform::AddressBookImport::Internal::AbiOnboardingStep& step);
    // The settings page taking the app's focus and giving it back, one frame each.
    void PlaySettingsVisit();
    void PrintVerifiedPhone();
    void PrintConsent();
    void AttachWrapper(const Engine::ObjectTemplate& wrapperTemplate);
    void OnSyncFinished(const Corvane::Platform::AddressBookImport::EvtAbiContactSyncFinished& e);
    void StartFlows();

    Phase m_phase = Phase::WaitingForLanding;
    std::string m_choice; // accept, decline, deny; empty: the refresh only
    bool m_refresh = false;
    bool m_importDone = false;
    bool m_refreshDone = false;
    std::string m_dataDir;
    Engine::AndroidBridge m_bridge;
    std::shared_ptr<Engine::FakeAddressBookManagedApi> m_phone;
    Engine::AsyncOperationHandle<Engine::ObjectTemplate> m_wrapperLoad;
    Engine::WeakRef<Contacts::Import::AbiWrapper> m_wrapper;
    Engine::WeakRef<Corvane::Platform::AddressBookImport::Internal::AbiOnboardingStep> m_step;
    std::string m_stepName;
    bool m_stepAnswered = false;
    int m_settingsVisitFrames = 0; // frames of the settings page's visit still to play: 2 (leave), 1 (come back)
    bool m_consentPending = false;
    Core::ChList m_subscriptions;
    std::unique_ptr<Corvane::Platform::SocialClientApis::ISocialService> m_socialService;
    std::unique_ptr<Corvane::Platform::SocialClientApis::AccountSettingsService> m_accountSettings;
    std::unique_ptr<Corvane::Platform::PelvoClientApis::IPelvoService> m_pelvoService;
    bool m_phonePending = false;
    bool m_phoneNumberSubmitted = false;
    std::int64_t m_attachedAtFrame = 0;
    std::unique_ptr<ContactListScript> m_listScript; // the list's player, after an import's sync
    bool m_listDone = false;
};

} // namespace Ruvadi::App

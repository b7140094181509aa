#include "contacts/import/AddressBookImportGuiController.h"

#include "contacts/common/CultureCollator.h"
#include "contacts/common/CultureInfo.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "login/gui/InputEventService.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport
{

void AddressBookImportGuiController::Initialize(Internal::ServiceLocator& serviceLocator,
                                                Ruvadi::Engine::Transform* /*modalParent*/,
                                                std::shared_ptr<const Ruvadi::Engine::Sprite> /*appPlayerIcon*/,
                                                const AbiAppInfo& /*appInfo*/, const std::string& /*referralCode*/,
                                                const std::string& /*referralLink*/)
{
    m_serviceLocator = &serviceLocator;
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    std::weak_ptr<const bool> alive = m_alive;
    OnOpenComplete().AddListener(
        [this, alive]
        {
            if (!alive.expired())
                RunSync();
        });
}

void AddressBookImportGuiController::SortForList(std::vector<InvitableContact>& contacts)
{
    // CompareTo's order, with the culture's collator made once for the whole sort instead of at each comparison.
    const auto collator = Internal::CultureCollator::ForCulture(Internal::CultureInfo::CurrentUICulture(),
                                                                Internal::CultureCollator::Case::Ignored);
    std::ranges::stable_sort(contacts, [&collator](const InvitableContact& a, const InvitableContact& b)
                             { return a.CompareTo(b, collator) < 0; });
}

void AddressBookImportGuiController::RunSync()
{
    m_helper = std::make_unique<SyncContactHelperService>(GetRuntime().Prefs());
    m_helper->Initialize(*m_serviceLocator);
    std::weak_ptr<const bool> alive = m_alive;
    m_helper->SyncContactList()
        .OnSucceeded(
            [this, alive](const std::vector<InvitableContact>& found)
            {
                if (alive.expired())
                    return;
                auto sorted = found;
                SortForList(sorted);
                Finish(true, std::move(sorted), {});
            })
        .OnFailed(
            [this, alive](const Promises::ExceptionPtr& e)
            {
                if (alive.expired())
                    return;
                AbiLog::Error("Contact sync failed: {0}", std::string(e->what()));
                Finish(false, {}, e->what());
            })
        .Dispose();
}

void AddressBookImportGuiController::Finish(bool succeeded, std::vector<InvitableContact> contacts, std::string error)
{
    using Outcome = EvtAbiContactSyncFinished::Outcome;
    Ruvadi::Core::StaticCh<EvtAbiContactSyncFinished>::Send(
        EvtAbiContactSyncFinished{.Background = false,
                                  .Result = succeeded ? Outcome::Synced : Outcome::Failed,
                                  .Report = m_helper->LastReport(),
                                  .Contacts = std::move(contacts),
                                  .Error = std::move(error)});
    Close();
}

} // namespace Corvane::Platform::AddressBookImport

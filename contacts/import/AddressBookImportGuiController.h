#pragma once
// The import screen until the contact list exists: once open it runs one contact sync, sorts what the server
// found (players of this game first), sends EvtAbiContactSyncFinished and closes, which makes its manager destroy it
// and then itself. Main thread only.

#include "contacts/import/IImportScreen.h"
#include "contacts/import/InvitableContact.h"
#include "contacts/import/SyncContactHelperService.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{

class AddressBookImportGuiController final : public GuiFrameworkCommon::GuiController, public IImportScreen
{
public:
    void Initialize(Internal::ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon, const AbiAppInfo& appInfo,
                    const std::string& referralCode, const std::string& referralLink) override;

    // Sorts for the list in CompareTo's order (one collator for the whole sort), equal ones keeping the server's
    // order.
    static void SortForList(std::vector<InvitableContact>& contacts);

protected:
    void OnDestroy() override
    {
        m_alive.reset();
        GuiController::OnDestroy();
    }

private:
    void RunSync();
    void Finish(bool succeeded, std::vector<InvitableContact> contacts, std::string error);

    Internal::ServiceLocator* m_serviceLocator = nullptr;
    std::unique_ptr<SyncContactHelperService> m_helper;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace Corvane::Platform::AddressBookImport

#pragma once
// The game's wrapper of the contact import, a component on the landing's scene: when it starts it builds one
// address-book manager and one background sync manager from their templates, with the plug-in's RPC and device
// managers; StartAbiFlow runs the onboarding and the import, TryAbiRefresh one background sync. Each manager
// destroys itself when its flow ends (the wrapper's Destroy... actions); a later call that finds its manager gone
// builds that one afresh (as Initialize would) and goes on. Nothing in the game calls the two entries; a host (the
// app's road) does. Main thread only.

#include "contacts/import/AbiAppInfo.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::Engine
{
class ObjectTemplate;
class Sprite;
} // namespace Ruvadi::Engine
namespace Corvane::Platform::AddressBookImport
{
class AddressBookManager;
class SyncContactManager;
} // namespace Corvane::Platform::AddressBookImport

namespace Ruvadi::Contacts::Import
{

class AbiWrapper final : public Engine::Component
{
public:
    static constexpr const char* MANAGER_NAME = "address_book_import_wrapper";
    static constexpr const char* kDefaultAppTitle = "Valorgrid";
    static constexpr const char* kDefaultHelpArticleLink =
        "https://support.valorgrid.example/hc/articles/adding-friends-from-contacts";

    [[nodiscard]] static const Core::LogGroup& Log();

    // The editor's fields (set before the component starts).
    void SetAddressBookManagerTemplate(std::shared_ptr<const Engine::ObjectTemplate> managerTemplate);
    void SetSyncContactManagerTemplate(std::shared_ptr<const Engine::ObjectTemplate> managerTemplate);
    void SetAbiHelpArticleLink(std::string link) { m_abiHelpArticleLink = std::move(link); }
    void SetAppTitle(std::string title) { m_appTitle = std::move(title); }
    void SetAppPlayerIcon(std::shared_ptr<const Engine::Sprite> icon) { m_appPlayerIcon = std::move(icon); }
    void SetReferral(std::string link, std::string code);

    // Builds the managers that are missing (none while an address-book manager lives).
    void Initialize();
    // Runs the onboarding and, when it completes, opens the import screen. Without templates: onFailed.
    void StartAbiFlow(std::function<void(bool)> onSucceeded, std::function<void(std::exception_ptr)> onFailed);
    // One background sync if it is due; false when there is no sync manager to ask.
    bool TryAbiRefresh();
    void DestroyAddressBookManager();
    void DestroySyncContactManager();

    [[nodiscard]] Corvane::Platform::AddressBookImport::AddressBookManager* CurrentAddressBookManager() const;
    [[nodiscard]] Corvane::Platform::AddressBookImport::SyncContactManager* CurrentSyncContactManager() const;
    [[nodiscard]] Corvane::Platform::AddressBookImport::AbiAppInfo MakeAppInfo() const;

protected:
    void Start() override { Initialize(); }
    void OnDestroy() override;

private:
    void BuildAddressBookManager();
    void BuildSyncContactManager();

    std::shared_ptr<const Engine::ObjectTemplate> m_addressBookManagerTemplate;
    std::shared_ptr<const Engine::ObjectTemplate> m_syncContactManagerTemplate;
    std::string m_abiHelpArticleLink = kDefaultHelpArticleLink;
    std::string m_appTitle = kDefaultAppTitle;
    std::shared_ptr<const Engine::Sprite> m_appPlayerIcon;
    std::string m_referralLink;
    std::string m_referralCode;
    Engine::WeakRef<Corvane::Platform::AddressBookImport::AddressBookManager> m_addressBookManager;
    Engine::WeakRef<Corvane::Platform::AddressBookImport::SyncContactManager> m_syncContactManager;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace Ruvadi::Contacts::Import

#pragma once
// The contact sync: reads the phone's contacts and the social client settings at the same time, keeps each contact
// once (by its id; the first one met wins; no id, no address or no name: left out), uploads them in pages of the
// settings' page size, the pages of one batch at once and the batches one after another, and turns the server's
// findings into invitable contacts in upload order. A fully successful sync stamps the time under the last-sync
// key; a failed page stops the later batches and fails the sync; pages whose reply reports an error fail it at the
// end with every error together. A sync whose helper has gone stops at its next step and fails as cancelled.
// Main thread only.
//
//     SyncContactHelperService helper(runtime.Prefs());
//     helper.Initialize(locator);
//     helper.SyncContactList().OnSucceeded([](const std::vector<InvitableContact>& found) { ... }).Dispose();

#include "contacts/import/ContactInfo.h"
#include "contacts/import/InvitableContact.h"
#include "platform/promises/Future.h"
#include "protocol/social/SocialV2.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
class PlayerPrefs;
}
namespace Corvane::Platform::SocialClientApis
{
class IClientSettingsService;
class ICrossGameSocialService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class ServiceLocator;
}
class ILocaleService;
class INativeRequestService;

// The kept contacts by id, in the order they were first met.
class ContactMap
{
public:
    // False (and nothing changes) when the id is taken.
    bool TryAdd(const ContactInfo& contact);
    [[nodiscard]] const ContactInfo* Find(const std::string& contactId) const;
    [[nodiscard]] const std::vector<ContactInfo>& InOrder() const { return m_inOrder; }
    [[nodiscard]] std::size_t Size() const { return m_inOrder.size(); }

private:
    std::vector<ContactInfo> m_inOrder;
    std::unordered_map<std::string, std::size_t> m_indexById;
};

class SyncContactHelperService
{
public:
    using ContactProto = Platform::Internal::Protos::SyncContactListRequest::Types::ContactProto;
    using SyncContactListResponse = Platform::Internal::Protos::SyncContactListResponse;
    using ContactPlayer = SyncContactListResponse::Types::ContactPlayerProto;
    using Page = std::vector<ContactProto>;
    using Clock = std::function<std::int64_t()>;

    // The time of the last fully successful sync, ms since the epoch as decimal text.
    static constexpr const char* LastSyncTimeKey = "F84B0B44-0617-478D-889D-6FE5F4B847A0";
    static constexpr std::int32_t kDefaultPageSize = 20;
    static constexpr std::int32_t kDefaultMaxConcurrentRpcs = 10;

    // What the last sync sent: the kept contacts, the pages and the batches.
    struct Report
    {
        std::size_t Contacts = 0;
        std::size_t Pages = 0;
        std::size_t Batches = 0;
    };

    // The preferences outlive the helper; nowMs gives ms since the epoch (the system clock when empty).
    explicit SyncContactHelperService(Ruvadi::Engine::PlayerPrefs& prefs, Clock nowMs = {});
    SyncContactHelperService(const SyncContactHelperService&) = delete;
    SyncContactHelperService& operator=(const SyncContactHelperService&) = delete;

    // Takes IClientSettingsService, ICrossGameSocialService, INativeRequestService and ILocaleService.
    void Initialize(Internal::ServiceLocator& serviceLocator);

    [[nodiscard]] Promises::Future<std::vector<InvitableContact>> SyncContactList();
    [[nodiscard]] const Report& LastReport() const { return *m_report; }

    [[nodiscard]] static bool IsContactInvited(const ContactPlayer& contactPlayer);
    [[nodiscard]] static std::optional<InvitableContact> GetInvitableContact(const ContactPlayer& contactPlayer,
                                                                             const ContactMap& contactInfos);
    [[nodiscard]] static ContactMap FilterContactList(const std::vector<ContactInfo>& contacts);
    [[nodiscard]] static std::vector<ContactProto> ToContactProtos(const ContactMap& contacts);
    // The interpreted replies; the errors of replies that report one, in reply order.
    struct Findings
    {
        std::vector<InvitableContact> Contacts;
        std::vector<std::string> Errors;
    };
    [[nodiscard]] static Findings HandleSyncContactResponse(const std::vector<SyncContactListResponse>& responses,
                                                            const ContactMap& contactInfos);
    // A page size or concurrency of the server's that is 0 or below gives the default (with a warning).
    [[nodiscard]] static std::int32_t PositiveOrDefault(std::int32_t value, std::int32_t fallback, const char* what);

private:
    struct Run;
    // Sends the batch's pages at once; their replies land in run->Responses, in page order, when all succeeded.
    [[nodiscard]] static Promises::Future<> SendContactPageBatch(const std::shared_ptr<Run>& run,
                                                                 const std::vector<Page>& batch);
    static void HandleContactListResult(const std::shared_ptr<Run>& run);

    Ruvadi::Engine::PlayerPrefs& m_prefs;
    Clock m_nowMs;
    SocialClientApis::IClientSettingsService* m_clientSettingsService = nullptr;
    SocialClientApis::ICrossGameSocialService* m_crossGameSocialService = nullptr;
    INativeRequestService* m_nativeRequestService = nullptr;
    ILocaleService* m_localeService = nullptr;
    std::shared_ptr<Report> m_report = std::make_shared<Report>();
    // Runs hold it weakly and stop once the helper has gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace Corvane::Platform::AddressBookImport

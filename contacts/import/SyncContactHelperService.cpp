/*
 * Sends the device's contacts to the social service and turns the replies into a list of people
 * who can be invited. SyncContactList fetches client settings and device contacts in parallel,
 * filters the contacts, cuts them into pages and groups the pages into batches; batches run one
 * after another, pages within a batch at the same time. State for one sync lives in a shared Run
 * that the continuations keep alive, with a weak token telling them whether the helper still
 * exists. One refused page fails the whole sync, and the last sync time is stored only on full
 * success. Initialize must come first.
 */
#include "contacts/import/SyncContactHelperService.h"

#include "contacts/common/ListExt.h"
#include "contacts/common/PromiseHelper.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/common/TimeUtil.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/INativeRequestService.h"
#include "engine/PlayerPrefs.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/IClientSettingsService.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport
{

using Promises::ExceptionPtr;
using Promises::Future;
using Promises::PromiseUtil;
using ContactStatus = SyncContactHelperService::ContactPlayer::Types::ContactStatus;
using SyncResult = SyncContactHelperService::SyncContactListResponse::Types::Result;

namespace
{

// The failure given to the caller when the helper has gone before its sync could go on.
ExceptionPtr Cancelled()
{
    return std::make_shared<Promises::PromiseCancelledException>();
}

} // namespace

bool ContactMap::TryAdd(const ContactInfo& contact)
{
    // The index is taken before the push, so it equals the position the contact will get. Adding
    // ids a, b, a stores a at 0 and b at 1; the second a is refused and the first entry stays
    // unchanged.
    const auto [it, added] = m_indexById.try_emplace(contact.ContactId(), m_inOrder.size());
    if (added)
        m_inOrder.push_back(contact);
    return added;
}

const ContactInfo* ContactMap::Find(const std::string& contactId) const
{
    const auto found = m_indexById.find(contactId);
    // Points into m_inOrder, so do not hold the result across a later TryAdd.
    return found != m_indexById.end() ? &m_inOrder[found->second] : nullptr;
}

// One sync in flight: what its continuations need, none of it owned by the helper.
struct SyncContactHelperService::Run
{
    // Expires with the helper's own token, which is how a continuation learns that the helper has
    // gone.
    std::weak_ptr<const bool> Alive;
    // Has to outlive the run, because the last step writes the sync time through it.
    Ruvadi::Engine::PlayerPrefs* Prefs = nullptr;
    Clock NowMs;
    // Valid while Alive holds.
    SocialClientApis::ICrossGameSocialService* CrossGameSocialService = nullptr;
    // Read once at the start, so every page of a sync carries the same country.
    std::string CountryCode;
    ContactMap Contacts;
    std::vector<SyncContactListResponse> Responses;
    Promises::Promise<std::vector<InvitableContact>> Result;
    // Shared with the helper, so a second sync started during the first resets and overwrites the
    // same report.
    std::shared_ptr<Report> LastReport;

    [[nodiscard]] bool IsAlive() const { return !Alive.expired(); }
};

// An empty clock falls back to the system time in milliseconds; passing one lets the caller
// control the stored sync time.
SyncContactHelperService::SyncContactHelperService(Ruvadi::Engine::PlayerPrefs& prefs, Clock nowMs)
    : m_prefs(prefs), m_nowMs(nowMs ? std::move(nowMs) : Clock(&Internal::TimeUtil::GetMsSinceEpoch))
{
}

// Missing services are stored as null here and only cause a failure when SyncContactList is
// called.
void SyncContactHelperService::Initialize(Internal::ServiceLocator& serviceLocator)
{
    m_clientSettingsService = serviceLocator.TryGet<SocialClientApis::IClientSettingsService>();
    m_crossGameSocialService = serviceLocator.TryGet<SocialClientApis::ICrossGameSocialService>();
    m_nativeRequestService = serviceLocator.TryGet<INativeRequestService>();
    m_localeService = serviceLocator.TryGet<ILocaleService>();
}

// Guards page size and concurrency, since a list cannot be split into pieces of zero or fewer. A
// value of 25 is returned as it is; 0 or -3 logs a warning and gives the fallback.
std::int32_t SyncContactHelperService::PositiveOrDefault(std::int32_t value, std::int32_t fallback, const char* what)
{
    if (value > 0)
        return value;
    AbiLog::Warn("The server's {0} {1} is not positive: using {2}", std::string(what), value, fallback);
    return fallback;
}

Future<std::vector<InvitableContact>> SyncContactHelperService::SyncContactList()
{
    // Reports missing services through a failed future, not an exception, so callers have one
    // error path.
    if (m_clientSettingsService == nullptr || m_crossGameSocialService == nullptr ||
        m_nativeRequestService == nullptr || m_localeService == nullptr)
        return PromiseUtil::GetFailedFuture<std::vector<InvitableContact>>(
            Promises::MakeException<std::runtime_error>("SyncContactHelperService is not initialized"));

    auto run = std::make_shared<Run>();
    run->Alive = m_alive;
    run->Prefs = &m_prefs;
    run->NowMs = m_nowMs;
    run->CrossGameSocialService = m_crossGameSocialService;
    run->CountryCode = m_localeService->CountryCode();
    run->LastReport = m_report;
    *m_report = Report{};
    Future<std::vector<InvitableContact>> result;
    run->Result = Promises::Promise<std::vector<InvitableContact>>::Create(result);

    std::shared_ptr<PromiseUtil::ReferenceWrapper<SocialClientApis::ClientSettings>> settings;
    std::shared_ptr<PromiseUtil::ReferenceWrapper<std::vector<ContactInfo>>> contacts;
    // The settings and contacts holders are handed over as output parameters and must be set
    // before the lambda below copies them; their values are read only after both futures have
    // succeeded.
    auto settingsDone =
        PromiseUtil::AsUntypedFutureThenDisposeParams(m_clientSettingsService->GetClientSettings(), settings);
    auto contactsDone =
        PromiseUtil::AsUntypedFutureThenDisposeParams(m_nativeRequestService->GetContactList(), contacts);
    auto both = PromiseUtil::WhenAll({settingsDone, contactsDone});
    // Disposed only after WhenAll has taken both futures in.
    settingsDone.Dispose();
    contactsDone.Dispose();
    both.OnSucceeded(
            [run, settings, contacts]
            {
                // The helper may have been destroyed while the two requests were pending; the
                // caller then gets a cancellation instead of waiting forever.
                if (!run->IsAlive())
                {
                    run->Result.CompleteFailed(Cancelled());
                    return;
                }
                // Stored in the run because the replies are later matched against exactly this
                // filtered list.
                run->Contacts = FilterContactList(contacts->Value);
                const auto pageSize =
                    PositiveOrDefault(settings->Value.ContactListSyncPageSize, kDefaultPageSize, "contact page size");
                const auto concurrency = PositiveOrDefault(settings->Value.MaxConcurrentRpcs, kDefaultMaxConcurrentRpcs,
                                                           "contact request concurrency");
                // For example, 250 contacts with a page size of 100 give pages of 100, 100 and 50.
                // A concurrency of 2 then groups these three pages into two batches, of two pages
                // and one.
                const auto pages = Internal::ListExt::SplitList(ToContactProtos(run->Contacts), pageSize);
                auto batches = Internal::ListExt::SplitList(pages, concurrency);
                *run->LastReport = Report{run->Contacts.Size(), pages.size(), batches.size()};

                std::vector<Internal::PromiseHelper::Factory<void>> factories;
                factories.reserve(batches.size());
                // The factories only describe the work: a batch is sent when its factory is
                // called. The pages sit behind a shared pointer, so copying a factory does not
                // copy the contacts.
                for (auto& batch : batches)
                    factories.emplace_back([run, batch = std::make_shared<const std::vector<Page>>(std::move(batch))]
                                           { return SendContactPageBatch(run, *batch); });
                Internal::PromiseHelper::AllSequentially(factories)
                    .OnSucceeded([run] { HandleContactListResult(run); })
                    .OnFailed([run](const ExceptionPtr& e) { run->Result.CompleteFailed(e); })
                    .Dispose();
            })
        .OnFailed([run](const ExceptionPtr& e) { run->Result.CompleteFailed(e); })
        .Dispose();
    return result;
}

Future<> SyncContactHelperService::SendContactPageBatch(const std::shared_ptr<Run>& run, const std::vector<Page>& batch)
{
    // Checked again for each batch, because the helper can go away between batches and the service
    // pointer may be used only while it lives.
    if (!run->IsAlive())
        return PromiseUtil::GetFailedFuture(Cancelled());
    // One slot per page, fixed in advance, so each reply lands at its page's index whatever order
    // the replies arrive in.
    std::vector<std::shared_ptr<PromiseUtil::ReferenceWrapper<SyncContactListResponse>>> replies(batch.size());
    std::vector<Promises::IFuture> sent;
    std::vector<Future<>> untyped;
    for (std::size_t i = 0; i < batch.size(); ++i)
    {
        AbiLog::Verbose("Sending page of contacts with size {0}", batch[i].size());
        untyped.push_back(PromiseUtil::AsUntypedFutureThenDisposeParams(
            run->CrossGameSocialService->SyncContactList(batch[i], run->CountryCode), replies[i]));
        sent.push_back(untyped.back());
    }
    Future<> done;
    auto promise = Promises::Promise<>::Create(done);
    auto all = PromiseUtil::WhenAll(std::span<const Promises::IFuture>(sent));
    // The handles are disposed after WhenAll has been set up on them, as in SyncContactList.
    for (auto& future : untyped)
        future.Dispose();
    all.OnSucceeded(
           [run, replies, promise]() mutable
           {
               // Appends in page order. Responses are added only if every page of the batch got a
               // reply, though a reply may still carry a refusal, which is judged later.
               for (const auto& reply : replies)
                   run->Responses.push_back(std::move(reply->Value));
               promise.CompleteSucceeded();
           })
        .OnFailed([promise](const ExceptionPtr& e) mutable { promise.CompleteFailed(e); })
        .Dispose();
    return done;
}

// Ends the run once all batches are through. With any finding in Errors, the contacts from
// successful pages are dropped and the stored sync time stays as it was.
void SyncContactHelperService::HandleContactListResult(const std::shared_ptr<Run>& run)
{
    auto findings = HandleSyncContactResponse(run->Responses, run->Contacts);
    if (!findings.Errors.empty())
    {
        std::vector<ExceptionPtr> errors;
        for (auto& error : findings.Errors)
            errors.push_back(Promises::MakeException<std::runtime_error>(std::move(error)));
        run->Result.CompleteFailed(Promises::MakeException<Promises::AggregateException>(std::move(errors)));
        return;
    }
    // Written before the promise completes, so code reacting to the result can already read the
    // new time, stored as decimal text.
    run->Prefs->SetString(LastSyncTimeKey, std::to_string(run->NowMs()));
    run->Result.CompleteSucceeded(std::move(findings.Contacts));
}

SyncContactHelperService::Findings
SyncContactHelperService::HandleSyncContactResponse(const std::vector<SyncContactListResponse>& responses,
                                                    const ContactMap& contactInfos)
{
    Findings findings;
    for (const auto& response : responses)
    {
        // Goes on after a refusal so that all refused pages are collected. With three replies of
        // which two are refused, the caller gets one aggregate holding two errors.
        if (response.Result != SyncResult::SUCCESS)
        {
            findings.Errors.push_back("Failed to sync contacts with result " +
                                      Ruvadi::Protocol::EnumNameOrNumber(response.Result));
            continue;
        }
        for (const auto& contactPlayer : response.ContactPlayer)
            if (auto contact = GetInvitableContact(contactPlayer, contactInfos))
                findings.Contacts.push_back(std::move(*contact));
    }
    return findings;
}

std::optional<InvitableContact> SyncContactHelperService::GetInvitableContact(const ContactPlayer& contactPlayer,
                                                                              const ContactMap& contactInfos)
{
    // The server's entry is joined to the local contact by id. An unknown id is logged as a short
    // hash, not in full, and skipped without failing the sync.
    const ContactInfo* info = contactInfos.Find(contactPlayer.ContactId);
    if (info == nullptr)
    {
        AbiLog::Error("Server returned contact with unrecognized ID: {0}", ShortHashForLog(contactPlayer.ContactId));
        return std::nullopt;
    }
    // Must come before IsContactInvited, which treats a removed contact as an error.
    if (contactPlayer.Status == ContactStatus::REMOVED)
        return std::nullopt;
    // Name, addresses and numbers come from the device's contact; the server's entry adds only the
    // status and the players. Unset is a placeholder that each path returning a contact replaces.
    InvitableContact contact{
        .ContactId = info->ContactId(),
        .ContactMethod = info->GetContactMethod(),
        .ContactType = ContactType::Unset,
        .IsNewlySignedUp = false,
        .Name = info->Name,
        .Emails = info->Emails,
        .PhoneNumbers = info->PhoneNumbers,
        .IsInvited = IsContactInvited(contactPlayer),
    };
    if (contactPlayer.Player.empty())
    {
        contact.ContactType = ContactType::NotGamePlayer;
        return contact;
    }
    // A single friend, or the user's own account, rules out the whole contact, even if its other
    // players could be invited.
    for (const auto& player : contactPlayer.Player)
        if (player.IsFriend || player.IsSelf)
            return std::nullopt;
    const ContactPlayer::Types::PlayerProto* chosen = nullptr;
    // The first pass looks for a player of the calling game who has newly signed up. With an
    // established player listed before a new one, the new one is chosen and IsNewlySignedUp
    // becomes true; taking simply the first match would give false.
    for (const auto& player : contactPlayer.Player)
        if (player.IsCallingGamePlayer && player.IsNewlySignedUpPlayer)
        {
            chosen = &player;
            break;
        }
    // Second pass: no newly signed-up player was found, so the first player of the calling game
    // will do.
    if (chosen == nullptr)
        for (const auto& player : contactPlayer.Player)
            if (player.IsCallingGamePlayer)
            {
                chosen = &player;
                break;
            }
    if (chosen != nullptr)
    {
        contact.ContactType = ContactType::CallingGamePlayer;
        contact.IsNewlySignedUp = chosen->IsNewlySignedUpPlayer;
    }
    else
    {
        // The contact has players, but none of them in the calling game.
        contact.ContactType = ContactType::OtherGamePlayer;
    }
    return contact;
}

bool SyncContactHelperService::IsContactInvited(const ContactPlayer& contactPlayer)
{
    switch (contactPlayer.Status)
    {
    case ContactStatus::INVITED:
        return true;
    case ContactStatus::UNSET:
        return false;
    case ContactStatus::REMOVED:
        AbiLog::Error("Should not be calling is contact invited if contact is removed.");
        return false;
    }
    // Reached by a number outside the known values, which a newer server could send. The contact
    // then counts as not invited, so it stays on offer.
    AbiLog::Error("Unrecognized contact status: {0}", static_cast<std::int32_t>(contactPlayer.Status));
    return false;
}

ContactMap SyncContactHelperService::FilterContactList(const std::vector<ContactInfo>& contacts)
{
    ContactMap kept;
    for (const auto& contact : contacts)
    {
        // A contact needs an id, a name and at least one email or phone number. A named contact
        // with only a phone number is kept; one with neither is dropped without a log entry.
        if (contact.ContactId().empty() || (contact.Emails.empty() && contact.PhoneNumbers.empty()) ||
            contact.Name.empty())
            continue;
        // The result is ignored on purpose: for a repeated id the first usable entry stays.
        kept.TryAdd(contact);
    }
    return kept;
}

std::vector<SyncContactHelperService::ContactProto>
SyncContactHelperService::ToContactProtos(const ContactMap& contacts)
{
    std::vector<ContactProto> protos;
    protos.reserve(contacts.Size());
    // Follows the map's insertion order. The name is not put into the request, which is why
    // GetInvitableContact takes it from the local map.
    for (const auto& contact : contacts.InOrder())
    {
        auto& proto = protos.emplace_back();
        proto.ContactId = contact.ContactId();
        proto.Email = contact.Emails;
        proto.PhoneNumber = contact.PhoneNumbers;
    }
    return protos;
}

} // namespace Corvane::Platform::AddressBookImport

// The contact sync's hot path: 10,000 phone contacts with one to three addresses each, filtered, split into pages
// and batches, answered at once by the social service and turned into invitable contacts (target: under 50 ms),
// then the list's sort with one collator for the whole sort (target: under 10 ms), against sorting the same names
// once with the collator.

#include "contacts/common/CultureCollator.h"
#include "contacts/common/CultureInfo.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/SyncContactHelperService.h"
#include "contacts/import/tests/ContactImportFakes.h"
#include "engine/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{

namespace Abi = Corvane::Platform::AddressBookImport;
namespace P = Corvane::Platform::Internal::Protos;

// Two paths are timed over the same generated phone contacts. For the sync, Fixture wires fake
// services into a locator, and SyncContactHelperService pulls the contacts through it, sends them
// to the fake social service and hands back the invitable ones. For the sort, Found() turns the
// same contacts into ready-made list entries, so SortForList is measured without a sync. The last
// benchmark sorts only the names of those entries with one collator, which gives the floor that
// the list sort is compared with.
constexpr int kContacts = 10'000;

std::vector<Abi::ContactInfo> PhoneContacts()
{
    // The fixed seed makes every call return the same contacts, so the sync and both sorts work on
    // identical names, and results of separate runs can be compared.
    std::mt19937 random(7);
    std::vector<Abi::ContactInfo> contacts;
    contacts.reserve(kContacts);
    for (int i = 0; i < kContacts; ++i)
    {
        Abi::ContactInfo contact;
        contact.Name = "Person " + std::to_string(random() % 100000) + " " + std::to_string(i);
        const int addresses = 1 + static_cast<int>(random() % 3);
        for (int a = 0; a < addresses; ++a)
        {
            // Each address is an email or a phone number with even odds. The number i * 3 + a
            // stays unique because a is at most 2: contact 0 can use 1000000 to 1000002 and
            // contact 1 starts at 1000003.
            if (random() % 2 == 0)
                contact.Emails.push_back("p" + std::to_string(i) + "." + std::to_string(a) + "@example.com");
            else
                contact.PhoneNumbers.push_back("+1555" + std::to_string(1000000 + i * 3 + a));
        }
        contacts.push_back(std::move(contact));
    }
    return contacts;
}

struct Fixture
{
    // The locator is given pointers to these members, so the fixture has to stay where it was
    // built for as long as a helper uses the locator. The services are declared before Locator and
    // therefore outlive it on destruction.
    Abi::Testing::FixedClientSettings Settings;
    Abi::Testing::PagedSocialService Social;
    Abi::Testing::FixedNativeRequests Native;
    Abi::MockLocaleService Locale{Abi::MockLocaleServiceSettings{}};
    Abi::Internal::ServiceLocator Locator{"AddressBookImport"};
    Ruvadi::Engine::PlayerPrefs Prefs;

    Fixture()
    {
        Corvane::Platform::AddressBookImport::Internal::CultureInfo::SetCurrentUICulture(
            Corvane::Platform::AddressBookImport::Internal::CultureInfo::FromName("en-US"));
        Social.AnswerAtOnce = true;
        // A third of the contacts play this game, a third another game.
        Social.Finder = [](const P::SyncContactListRequest::Types::ContactProto& contact,
                           P::SyncContactListResponse::Types::ContactPlayerProto& found)
        {
            // The hash of the contact's id decides, so a contact gets the same answer in each
            // iteration: 0 is a player of this game, 1 a player without that flag, and 2 leaves
            // the player list empty.
            const auto h = std::hash<std::string>{}(contact.ContactId) % 3;
            if (h == 2)
                return;
            auto& player = found.Player.emplace_back();
            player.IsCallingGamePlayer = h == 0;
        };
        Native.Contacts = PhoneContacts();
        Locator.AddInstance<Corvane::Platform::SocialClientApis::IClientSettingsService>(&Settings);
        Locator.AddInstance<Corvane::Platform::SocialClientApis::ICrossGameSocialService>(&Social);
        Locator.AddInstance<Abi::INativeRequestService>(&Native);
        Locator.AddInstance<Abi::ILocaleService>(&Locale);
    }
};

void SyncTenThousandContacts(benchmark::State& state)
{
    Fixture fixture;
    std::size_t found = 0;
    for (auto _ : state)
    {
        // Without this the recorded pages would pile up over the iterations, and the "pages"
        // counter read after the loop would grow with the iteration count instead of giving the
        // pages of one sync.
        fixture.Social.Pages.clear();
        // A new helper for each iteration keeps its start-up inside the measured time. The
        // preferences belong to the fixture and carry over from one iteration to the next.
        Abi::SyncContactHelperService helper(fixture.Prefs, [] { return std::int64_t{1}; });
        helper.Initialize(fixture.Locator);
        // The count is read right after this statement, which works because AnswerAtOnce lets the
        // service reply before the chain ends in Dispose.
        helper.SyncContactList()
            .OnSucceeded([&found](const std::vector<Abi::InvitableContact>& contacts) { found = contacts.size(); })
            .Dispose();
        benchmark::DoNotOptimize(found);
    }
    state.counters["invitable"] = static_cast<double>(found);
    state.counters["pages"] = static_cast<double>(fixture.Social.Pages.size());
}
BENCHMARK(SyncTenThousandContacts)->Unit(benchmark::kMillisecond);

std::vector<Abi::InvitableContact> Found()
{
    std::vector<Abi::InvitableContact> contacts;
    for (const auto& phone : PhoneContacts())
    {
        Abi::InvitableContact contact;
        contact.Name = phone.Name;
        // The cast value runs from 1 to 3 and is never 0. It depends only on the name, so the list
        // holds a stable mix of contact types.
        contact.ContactType = static_cast<Abi::ContactType>(1 + std::hash<std::string>{}(phone.Name) % 3);
        contacts.push_back(std::move(contact));
    }
    return contacts;
}

void SortForListOfTenThousand(benchmark::State& state)
{
    Corvane::Platform::AddressBookImport::Internal::CultureInfo::SetCurrentUICulture(
        Corvane::Platform::AddressBookImport::Internal::CultureInfo::FromName("en-US"));
    const auto contacts = Found();
    for (auto _ : state)
    {
        // SortForList works in place, so each iteration needs a fresh unsorted copy; otherwise all
        // but the first would sort sorted data. Making the copy is kept out of the time.
        state.PauseTiming();
        auto copy = contacts;
        state.ResumeTiming();
        Abi::AddressBookImportGuiController::SortForList(copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(SortForListOfTenThousand)->Unit(benchmark::kMillisecond);

void SortNamesOnceWithTheCollator(benchmark::State& state)
{
    // Built once before the loop, so only the comparisons are measured and not the creation of the
    // collator.
    const auto collator = Abi::Internal::CultureCollator::ForCulture(Abi::Internal::CultureInfo::FromName("en-US"));
    std::vector<std::string> names;
    for (const auto& contact : Found())
        names.push_back(contact.Name);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto copy = names;
        state.ResumeTiming();
        std::ranges::sort(copy, [&](const std::string& a, const std::string& b) { return collator.Compare(a, b) < 0; });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(SortNamesOnceWithTheCollator)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

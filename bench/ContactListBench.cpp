// The contact list's hot paths, on the real row document: a search keystroke over 10,000 rows with a text of one to
// four characters (the rows' folded forms kept, the displayed list of indices rebuilt, the list view reloaded at the
// top; target under 2 ms and no allocation per row), against a plain scan of the names; and a row bind of a reused
// view for left-to-right and right-to-left names, once with the row's display name cached (target under 100 us and
// 300 us) and once from fresh row data (the surrogate strip, the direction check and the RTL fix included).

#include "bench/AllocationCounter.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/ContactListScroller.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/InvitableContactCellData.h"
#include "contacts/import/InvitableContactCellView.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "login/gui/LocalizationManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace
{

namespace Abi = Corvane::Platform::AddressBookImport;
namespace Engine = Ruvadi::Engine;

constexpr int kRows = 10'000;
constexpr std::string_view kSearch = "mari";

constexpr std::array<const char*, 12> kGiven = {"Maria", "Ann",   "Tamsin", "Bo",     "Marius", "Cyra",
                                                "Dane",  "Elena", "Ravel",  "Ingrid", "Omar",   "Sunita"};
constexpr std::array<const char*, 10> kFamily = {"Okoro", "Vale",   "Lee",    "Marin", "Haddad",
                                                 "Ngata", "Sørens", "Petrov", "Kaur",  "Amari"};
// Arabic given and family names (right-to-left), and one with an emoji beyond the Basic Multilingual Plane.
constexpr std::array<const char*, 4> kArabic = {
    "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xA7\xD9\x84\xD8\xAD\xD8\xAF\xD8\xA7\xD8\xAF",
    "\xD8\xB3\xD9\x84\xD9\x85\xD9\x89 \xD8\xB9\xD9\x85\xD8\xB1",
    "\xD8\xB9\xD9\x84\xD9\x8A \xD8\xAD\xD8\xB3\xD9\x86 \xF0\x9F\x98\x80",
    "\xD9\x84\xD9\x8A\xD9\x84\xD9\x89 \xD8\xA7\xD9\x84\xD9\x85\xD9\x86\xD8\xB5\xD9\x88\xD8\xB1\xD9\x8A"};

std::vector<Abi::InvitableContact> Contacts()
{
    std::mt19937 random(11);
    std::vector<Abi::InvitableContact> contacts;
    contacts.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
    {
        Abi::InvitableContact contact;
        contact.Name = std::string(kGiven[random() % kGiven.size()]) + " " + kFamily[random() % kFamily.size()];
        contact.ContactType = static_cast<Abi::ContactType>(1 + random() % 3);
        if (i % 2 == 0)
        {
            contact.Emails = {"p" + std::to_string(i) + "@example.com"};
            contact.ContactMethod = Abi::ContactMethod::Email;
        }
        else
        {
            contact.PhoneNumbers = {"+1555" + std::to_string(1000000 + i)};
            contact.ContactMethod = Abi::ContactMethod::Sms;
        }
        contact.ContactId = contact.Emails.empty() ? contact.PhoneNumbers.front() : contact.Emails.front();
        contacts.push_back(std::move(contact));
    }
    return contacts;
}

// The library's canvas with its English texts, a locator, and a list view of 1080 x 2000 under it.
struct ListScene
{
    ListScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        app.ContentPath = RUVADI_APP_CONTENT_SOURCE;
        app.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        runtime = std::make_unique<Engine::Runtime>(clock, app, Engine::DeviceInfo{});
        auto& canvas = runtime->CreateObject("AbiCanvas");
        (void)canvas.AddComponent<Engine::RectTransform>().SetSizeDelta({1080, 2340});
        canvas.AddComponent<Engine::Canvas>();
        auto& texts = canvas.AddComponent<Corvane::Platform::GuiFrameworkCommon::LocalizationManager>();
        texts.SetTableId("cvx-address-book-import");
        texts.SetSupportedLanguages({"English"});
        texts.Initialize("English");
        locator.AddInstance<Corvane::Platform::GuiFrameworkCommon::LocalizationManager>(&texts);
        root = &canvas;
        Tick();
    }
    void Tick()
    {
        clock->Advance(1.0 / 30.0);
        runtime->Tick();
    }
    Engine::GameObject& Child(const char* name, Engine::GameObject& parent, Engine::Vector2 size)
    {
        auto& object = runtime->CreateObject(name);
        (void)object.GetTransform().SetParent(&parent.GetTransform());
        (void)object.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
        return object;
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> runtime;
    Abi::Internal::ServiceLocator locator{std::string(Abi::AbiLog::LogChannelName)};
    Engine::GameObject* root = nullptr;
};

void SearchKeystroke(benchmark::State& state)
{
    ListScene scene;
    auto& view = scene.Child("ContactList", *scene.root, {1080, 2000});
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetContent(Engine::RectTransform::Of(scene.Child("Content", view, {1080, 0})));
    auto& list = view.AddComponent<Engine::RecyclingListView>();
    auto& scroller = view.AddComponent<Abi::Internal::ContactListScroller>();
    scroller.SetFields({.CellViewPrefab = Abi::Internal::ContactListTemplates::ContactRow(),
                        .ScrollerView = Engine::MakeWeakRef(&list)});
    scroller.Initialize(scene.locator, {}, {}, nullptr);
    const auto contacts = Contacts();
    scroller.SetInvitableContacts(contacts);
    scene.Tick();
    const std::string_view search = kSearch.substr(0, static_cast<std::size_t>(state.range(0)));
    // The first keystroke of a search fills the pool of visible rows; the loop measures the ones after it.
    scroller.SearchContacts(search, true);
    scene.Tick();

    const std::int64_t allocationsBefore = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
    {
        scroller.SearchContacts(search, true);
        benchmark::DoNotOptimize(scroller.DisplayedCount());
    }
    state.counters["rows shown"] = static_cast<double>(scroller.DisplayedCount());
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(Ruvadi::Bench::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SearchKeystroke)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The baseline: a case-sensitive find in each name, nothing kept and nothing shown.
void PlainScanOfTheNames(benchmark::State& state)
{
    const auto contacts = Contacts();
    const std::string_view search = kSearch.substr(0, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        std::size_t found = 0;
        for (const auto& contact : contacts)
            found += contact.Name.find(search) != std::string::npos ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(PlainScanOfTheNames)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// One row view made from the row document, shown once so that its first fitting has run.
struct RowScene : ListScene
{
    RowScene()
    {
        auto& holder = Child("List", *root, {1080, 2000});
        auto& object = Abi::Internal::ContactListTemplates::ContactRow()->Instantiate(*runtime, &holder.GetTransform());
        row = object.GetComponent<Abi::Internal::InvitableContactCellView>();
        texts = locator.TryGet<Corvane::Platform::GuiFrameworkCommon::LocalizationManager>();
    }
    [[nodiscard]] Abi::Internal::InvitableContactCellData Data(const std::string& name) const
    {
        Abi::InvitableContact contact;
        contact.ContactId = "row@example.com";
        contact.Name = name;
        contact.Emails = {contact.ContactId};
        contact.ContactMethod = Abi::ContactMethod::Email;
        contact.ContactType = Abi::ContactType::NotGamePlayer;
        return Abi::Internal::InvitableContactCellData(contact, {}, {}, texts);
    }

    Abi::Internal::InvitableContactCellView* row = nullptr;
    const Corvane::Platform::GuiFrameworkCommon::LocalizationManager* texts = nullptr;
};

std::array<std::string, 2> Names(bool rightToLeft)
{
    if (rightToLeft)
        return {kArabic[0], kArabic[2]};
    return {"Maria Okoro-Vale", "Ravel Sørensen"};
}

// Two rows' data shown in turn on the reused view, their display names made before the loop.
void BindCachedRow(benchmark::State& state)
{
    RowScene scene;
    const auto names = Names(state.range(0) != 0);
    std::array<Abi::Internal::InvitableContactCellData, 2> rows = {scene.Data(names[0]), scene.Data(names[1])};
    for (auto& data : rows)
        benchmark::DoNotOptimize(data.DisplayName());
    scene.row->Initialize(nullptr, rows[1]);
    scene.Tick();
    std::size_t next = 0;
    for (auto _ : state)
    {
        scene.row->Initialize(nullptr, rows[next]);
        next ^= 1;
    }
    state.SetLabel(state.range(0) != 0 ? "right-to-left" : "left-to-right");
}
BENCHMARK(BindCachedRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Fresh row data for each bind: the display name is made inside the bind.
void BindFreshRow(benchmark::State& state)
{
    RowScene scene;
    const auto names = Names(state.range(0) != 0);
    scene.row->Initialize(nullptr, scene.Data(names[1]));
    scene.Tick();
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto data = scene.Data(names[next]);
        scene.row->Initialize(nullptr, data);
        next ^= 1;
    }
    state.SetLabel(state.range(0) != 0 ? "right-to-left" : "left-to-right");
}
BENCHMARK(BindFreshRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

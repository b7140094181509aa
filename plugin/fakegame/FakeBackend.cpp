#include "plugin/fakegame/FakeBackend.h"

#include "plugin/fakegame/FakeWorldFile.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace Ruvadi::Plugin::FakeGame
{
namespace Native = Corvane::Platform::Mirrin::Native;

namespace
{
constexpr std::int32_t kDeviceCountryText = 0; // the stand-in's device texts: 0 country, 1 language, 2 time zone
constexpr const char* kDeviceCountry = "NL";
} // namespace

Core::Result<std::unique_ptr<FakeBackend>> FakeBackend::Start(void* libraryHandle, const std::string& dataFolder,
                                                              std::shared_ptr<FakeAccountStore> accounts,
                                                              std::vector<std::string> extraInventoryItems,
                                                              FakeWorldPlace place)
{
    using Failure = Core::Result<std::unique_ptr<FakeBackend>>;
    // A null handle is treated like a missing export. It is not passed to dlsym, which on some
    // platforms takes null as a search through the whole process.
    auto* getControl =
        libraryHandle != nullptr
            ? reinterpret_cast<Native::GetKestroFakeControlFn>(dlsym(libraryHandle, Native::kGetKestroFakeControlName))
            : nullptr;
    Native::KestroFakeControl control{};
    if (getControl == nullptr || getControl(&control) != 0)
        return Failure::Fail(Core::ErrorCode::NotFound, "the plug-in library has no fake control: not our stand-in");
    auto data = FakeGameData::Load(dataFolder);
    if (!data)
        return data.Error();
    auto storeCatalogue = FakeStoreServer::LoadCatalogue(dataFolder);
    if (!storeCatalogue)
        return storeCatalogue.Error();
    // The social fixture is read only with an account store, as the social server is made only
    // then; without one a missing fixture cannot fail the start.
    auto social = accounts ? FakeSocialServer::LoadFixture(dataFolder) : Core::Result<std::string>(std::string());
    if (!social)
        return social.Error();
    // A kept world belongs to the fixtures it grew from: the player's records and the social relations.
    FakeWorldSeed seed{data->InventoryItems, {}};
    // A copy, because the social text joins the list only for the id and must not become one of
    // the player's records. The extra inventory items are left out, so a scenario's records do not
    // affect the id.
    std::vector<std::string> parts = data->InventoryItems;
    parts.push_back(*social);
    seed.FixtureId = FakeWorldFile::FixtureId(parts);
    std::error_code ignored;
    // Asked before FakeWorld::Open, so the answer is about a file left from before this start. The
    // error_code overload does not throw; a path that cannot be checked counts as no earlier
    // world, and so does an empty path.
    const bool earlierWorldExisted = !place.File.empty() && std::filesystem::exists(place.File, ignored);
    auto world = FakeWorld::Open(place.File, std::move(seed), std::move(place.ClientNow));
    // Applied after the world is opened, so the extra records win over those read from the file or
    // grown from the fixtures.
    world->Apply(extraInventoryItems, {});
    control.Reset(Native::kFakeDeliveryManual);
    // Uses new directly because the constructor is private and std::make_unique cannot reach it.
    std::unique_ptr<FakeBackend> backend(
        new FakeBackend(control, std::move(*data), std::move(world), std::move(*storeCatalogue)));
    backend->m_game.FollowTemplatesInWorld(earlierWorldExisted);
    backend->m_game.Install();
    backend->m_telemetry.Install();
    backend->m_poiSubscriptions.Install();
    backend->m_poiInteractions.Install(); // after the game server's generic answers, which it replaces for 100 and 44
    backend->m_store.Install();           // after the game server, whose vault it books on
    // The fake player's phone is in the Netherlands, as the fake age gate answers: the store snapshot carries the
    // device's country code.
    backend->m_control.SetDeviceText(kDeviceCountryText, kDeviceCountry);
    if (accounts)
    {
        // Made first in this block: the servers below take a reference to it. Telemetry is already
        // installed by now, so it is told of the accounts separately.
        backend->m_login = std::make_unique<FakeLoginServer>(backend->m_control, std::move(accounts));
        backend->m_login->Install();
        backend->m_telemetry.UseAccounts(*backend->m_login);
        backend->m_loginList = std::make_unique<FakeLoginListServer>(backend->m_control, *backend->m_login);
        backend->m_loginList->Install();
        backend->m_loginActions = std::make_unique<FakeLoginActionServer>(backend->m_control, *backend->m_login);
        backend->m_loginActions->Install();
        backend->m_accountService = std::make_unique<FakeAccountServiceServer>(backend->m_control, *backend->m_login);
        backend->m_accountService->Install();
        backend->m_crm = std::make_unique<FakeCrmServer>(backend->m_control, *backend->m_login);
        backend->m_crm->Install();
        backend->m_social = std::make_unique<FakeSocialServer>(backend->m_control, *social, backend->m_game.World(),
                                                               backend->m_login.get());
        backend->m_social->Install();
    }
    // Made with or without accounts: it gets a plain pointer to the login server, null when there
    // is none. The newsfeed server below is given the same.
    backend->m_strideLink = std::make_unique<FakeStrideLinkServer>(backend->m_control, backend->m_login.get());
    backend->m_strideLink->Install();
    backend->m_notifications = std::make_unique<FakeNotificationServer>(backend->m_control, backend->m_game);
    backend->m_notifications->Install();
    auto newsfeed = FakeNewsfeedServer::LoadFixture(dataFolder);
    if (!newsfeed)
        return newsfeed.Error();
    backend->m_newsfeed =
        std::make_unique<FakeNewsfeedServer>(backend->m_control, std::move(*newsfeed), backend->m_login.get());
    backend->m_newsfeed->Install();
    backend->m_friends = std::make_unique<FakeFriendsServer>(backend->m_control);
    backend->m_friends->Install();
    return backend;
}

// The servers are given the member m_control, not the parameter, so what they refer to lives as
// long as the backend. Members are initialised in the order the class declares them, which puts
// m_control and m_game before the servers built on them. The unique_ptr members start null and are
// filled by Start.
FakeBackend::FakeBackend(const Native::KestroFakeControl& control, FakeGameData data, std::shared_ptr<FakeWorld> world,
                         std::string storeCatalogue)
    : m_control(control), m_game(m_control, std::move(data), std::move(world)), m_telemetry(m_control),
      m_map(m_control), m_poiSubscriptions(m_control, m_map), m_poiInteractions(m_game, m_poiSubscriptions),
      m_store(m_control, m_game, std::move(storeCatalogue))
{
}

// Members are destroyed in reverse order of declaration, so the servers that use m_login or m_game
// go before those two. Keep that in mind when moving a member in the class.
FakeBackend::~FakeBackend() = default;

// The address is copied to the others and moved only into the last call, so a new user of it
// belongs above that line. Without an account store there is no social server, and photos goes
// unused.
void FakeBackend::UseWebSide(std::string baseUrl, std::shared_ptr<FakePhotoStore> photos)
{
    m_store.UseWebSide(baseUrl);
    m_newsfeed->UseWebSide(baseUrl);
    if (m_social)
        m_social->UseWebSide(baseUrl, std::move(photos));
    m_game.SetPortraitCdnUrlBase(std::move(baseUrl));
}

void FakeBackend::DeliverPending()
{
    m_control.DeliverPending();
}

} // namespace Ruvadi::Plugin::FakeGame

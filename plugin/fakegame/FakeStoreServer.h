#pragma once
// The fake store service behind our plug-in stand-in: GET_AVAILABLE_SKUS_AND_BALANCES (310001) answers the fixture
// catalogue ("StoreCatalogue.bin") with the player's balances read from the fake game server's records, a player
// token made for the session, the player's purchase counts in the lifetime limits and the rule times computed from
// the moment the fake started; PURCHASE_SKU (310000) is checked and booked against the player's records (the SKU on
// offer and not blocked, the offer id matching, every price held, a lifetime limit not reached), then the debit and
// the grants reach the client as an inventory change (FakeGameServer::PushRecords) and the reply carries the added
// records and the currency updates. Each purchase leaves "fake store: PURCHASE_SKU {sku} -> {status}" for the app.
// The next catalogue answers can be scripted (a FAILURE status, a reply that does not parse, a repeated SKU and
// currency), every answer can carry one of those faults, and the catalogue can stall past the time-out. The stand-in
// calls it on the thread that sends the RPC; state is locked.
//
//     FakeStoreServer store(control, game, FakeStoreServer::LoadCatalogue(folder).Value());
//     store.SetStartMillis(clock.UnixMillis());            // the origin of the catalogue's rule times
//     store.Install();                                     // uninstalled when the object goes
//     store.Script({FakeStoreServer::CatalogueFault::Failure});

#include "core/Result.h"
#include "platform/mirrin/tests/KestroFakeControl.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
class FakeWorldCounts;

class FakeStoreServer
{
public:
    static constexpr std::int32_t kPurchaseSkuAction = 310000;
    static constexpr std::int32_t kCatalogueAction = 310001;
    static constexpr const char* kCatalogueFileName = "StoreCatalogue.bin";

    // What the next catalogue answers do instead of answering normally.
    enum class CatalogueFault
    {
        Failure,                 // the catalogue with status FAILURE (its lists as usual)
        Unparsable,              // a reply no message parses from
        Stall,                   // no answer on any attempt: the client's call times out
        DuplicateSkuAndCurrency, // the first SKU and the first balance listed twice
    };

    // The fixture catalogue (an encoded GetAvailableSkusAndBalancesOutProto) from the folder.
    [[nodiscard]] static Core::Result<std::string> LoadCatalogue(const std::string& folder);

    // The game server whose records the purchases are checked and booked against (installed before this one).
    FakeStoreServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeGameServer& game,
                    std::string catalogue);
    ~FakeStoreServer();
    FakeStoreServer(const FakeStoreServer&) = delete;
    FakeStoreServer& operator=(const FakeStoreServer&) = delete;

    void Install();
    // The next catalogue answers, in order; once used, it answers normally again.
    void Script(std::vector<CatalogueFault> faults);
    // While stalled, every catalogue call times out on each attempt the plug-in makes; false answers again.
    void SetStalled(bool stalled);
    // Every catalogue answer after the scripted ones does what the fault says; nullopt answers normally again.
    void SetStandingFault(std::optional<CatalogueFault> fault);
    // The moment the fake started (milliseconds since 1970-01-01 UTC): the origin of the rule times; any thread.
    void SetStartMillis(std::int64_t startMillis);
    // The fake web side's address for the pictures' "{web}" ("https://127.0.0.1:{port}/"); any thread.
    void UseWebSide(std::string baseUrl);

    // The serialized catalogue as the player would get it now (without a scripted fault).
    [[nodiscard]] std::string AnswerCatalogue();
    // Checks and books one serialized PurchaseSkuProto; the serialized PurchaseSkuOutProto.
    [[nodiscard]] std::string AnswerPurchase(std::string_view request);
    // How often the player bought the SKU.
    [[nodiscard]] std::int32_t PurchaseCount(std::string_view skuId) const;
    // The purchase lines since the last call, in order; any thread.
    [[nodiscard]] std::vector<std::string> TakeCallLines();

private:
    // The player's purchase counts by SKU, as the game server's world keeps them.
    [[nodiscard]] FakeWorldCounts Purchases() const;

    static std::int32_t OnCatalogue(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                    Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    static std::int32_t OnPurchase(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                   Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeGameServer& m_game;
    const std::string m_catalogue;
    mutable std::mutex m_lock;
    std::int64_t m_startMillis = 0;
    std::deque<CatalogueFault> m_script;
    std::vector<std::string> m_callLines;
    std::string m_webBase = "https://127.0.0.1/";
    std::string m_playerToken; // made for the player's session; never written to a log line
    bool m_installed = false;
    std::optional<CatalogueFault> m_standingFault;
};

} // namespace Ruvadi::Plugin::FakeGame

/*
 * Answers the store's two RPC actions, catalogue and purchase, from a stored catalogue reply and
 * the balances in the game's world. Install registers static callbacks with the control, which
 * lead through OnCatalogue and OnPurchase to AnswerCatalogue and AnswerPurchase. Purchase counts
 * are kept in a server record of the world, so a successful purchase shows in the next catalogue.
 * The stored catalogue bytes stay as loaded, and each answer works on a freshly parsed copy. The
 * setters and the answers share the start time, web base, token, faults and call lines under
 * m_lock.
 */
#include "plugin/fakegame/FakeStoreServer.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/fakegame/FakeWorld.msg.h"
#include "protocol/platform/InAppPurchases.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <charconv>
#include <exception>
#include <functional>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Corvane::Platform::Iap::Protos;
namespace Native = Corvane::Platform::Mirrin::Native;
using PurchaseStatus = PurchaseSkuOutProto::Types::Status;

constexpr std::int32_t kRpcSuccess = 1;
constexpr std::int32_t kRpcActionError = 4;
// More time-outs than the plug-in retries: every attempt of the call is lost.
constexpr std::int32_t kLostAttempts = 4;
// Field 2, length-delimited, five bytes announced and one given: no message parses from it.
constexpr std::string_view kUnparsableReply = "\x12\x05x";
// Stands in the catalogue's presentation values wherever the web side's base address belongs.
constexpr std::string_view kWebBase = "{web}";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.store", Core::LogLevel::Warning);
    return s_log;
}

// The server record of the player's purchase counts in the world, a FakeWorldCounts by SKU id.
constexpr std::string_view kPurchasesRecord = "store.purchases";

bool IsRuleTime(std::string_view key)
{
    return key == "START_TIME_MS" || key == "END_TIME_MS" || key == "PURCHASE_RESET_TIME_MS";
}

// "+N" / "-N": N milliseconds after or before the origin; anything else stays as written.
std::string RuleTime(const std::string& written, std::int64_t originMillis)
{
    // A lone sign has no number behind it and is left as written.
    if (written.size() < 2 || (written[0] != '+' && written[0] != '-'))
        return written;
    std::int64_t offset = 0;
    const auto* end = written.data() + written.size();
    // The number must reach the end of the text. With origin 1000, "+250" gives "1250" and "-250"
    // gives "750", while "+250ms" stops early and stays as written.
    const auto [stop, error] = std::from_chars(written.data() + 1, end, offset);
    if (error != std::errc() || stop != end)
        return written;
    return std::to_string(written[0] == '+' ? originMillis + offset : originMillis - offset);
}

// The text to replace must not be empty: an empty one is found at every position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not expanded again.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

const StoreRuleDataProto* FindRule(const AvailableSkuProto& sku, std::string_view name)
{
    for (const auto& rule : sku.RuleData)
        if (rule.RuleName == name)
            return &rule;
    return nullptr;
}

// A missing key and an empty value look the same to the caller. The view points into the rule and
// is good only as long as the rule is.
std::string_view RuleValue(const StoreRuleDataProto& rule, std::string_view key)
{
    for (const auto& entry : rule.Entry)
        if (entry.Key == key)
            return entry.Value;
    return {};
}

// Returns the fallback for empty, partly numeric or overflowing text: "12" gives 12, "12x" gives
// the fallback.
std::int64_t Decimal(std::string_view text, std::int64_t otherwise)
{
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size() && !text.empty() ? value : otherwise;
}

// Every currency the catalogue prices or grants, in order of first appearance.
std::vector<std::string> CatalogueCurrencies(const GetAvailableSkusAndBalancesOutProto& catalogue)
{
    std::vector<std::string> currencies;
    const auto add = [&](const std::string& currency)
    {
        if (std::find(currencies.begin(), currencies.end(), currency) == currencies.end())
            currencies.push_back(currency);
    };
    // Blocked offers count as well, so a currency that only they use still gets a balance in the
    // reply.
    for (const auto* list : {&catalogue.AvailableSku, &catalogue.BlockedSku})
        for (const auto& sku : *list)
        {
            for (const auto& price : sku.Price)
                add(price.CurrencyType);
            for (const auto& granted : sku.CurrencyGranted)
                add(granted.CurrencyType);
        }
    return currencies;
}

} // namespace

// The parse is only a check. The raw bytes are returned, because each answer parses them anew.
Core::Result<std::string> FakeStoreServer::LoadCatalogue(const std::string& folder)
{
    auto read = Engine::FileStore::ReadContent(folder + "/" + kCatalogueFileName, Engine::FileStore::kMaxFileBytes);
    if (!read.Result.Ok())
        return Core::Result<std::string>::Fail(Core::ErrorCode::NotFound, read.Result.Message);
    if (!GetAvailableSkusAndBalancesOutProto::ParseFrom(read.Bytes))
        return Core::Result<std::string>::Fail(Core::ErrorCode::Corrupt, "StoreCatalogue.bin is not a catalogue reply");
    return std::move(read.Bytes);
}

FakeStoreServer::FakeStoreServer(const Native::KestroFakeControl& control, FakeGameServer& game, std::string catalogue)
    : m_control(control), m_game(game), m_catalogue(std::move(catalogue))
{
    // Gives the player token a value even if no start time is ever set.
    SetStartMillis(0);
}

FakeStoreServer::~FakeStoreServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
    {
        m_control.SetRpcHandler(kCatalogueAction, nullptr, nullptr);
        m_control.SetRpcHandler(kPurchaseSkuAction, nullptr, nullptr);
        // Lifts a stall that SetStalled may have left on the control.
        m_control.SetRpcFault(kCatalogueAction, 0, 0, 0);
    }
}

void FakeStoreServer::Install()
{
    // The callbacks cast this pointer back to the server, so the object must stay at the same
    // address while it is installed.
    m_control.SetRpcHandler(kCatalogueAction, &FakeStoreServer::OnCatalogue, this);
    m_control.SetRpcHandler(kPurchaseSkuAction, &FakeStoreServer::OnPurchase, this);
    m_installed = true;
}

void FakeStoreServer::Script(std::vector<CatalogueFault> faults)
{
    std::lock_guard lock(m_lock);
    // New faults queue behind those still waiting; OnCatalogue takes one from the front per call.
    m_script.insert(m_script.end(), faults.begin(), faults.end());
}

void FakeStoreServer::SetStalled(bool stalled)
{
    // The stall is set on the control, apart from the scripted and standing faults, and false puts
    // the count back to 0.
    m_control.SetRpcFault(kCatalogueAction, 0, stalled ? kLostAttempts : 0, 0);
}

// Takes effect when the script has run out; an empty optional brings back plain answers.
void FakeStoreServer::SetStandingFault(std::optional<CatalogueFault> fault)
{
    std::lock_guard lock(m_lock);
    m_standingFault = fault;
}

void FakeStoreServer::SetStartMillis(std::int64_t startMillis)
{
    std::lock_guard lock(m_lock);
    m_startMillis = startMillis;
    // A token of this player's session: opaque, and never the same for another start.
    m_playerToken =
        Core::Format("fake-store-token-{0}",
                     std::hash<std::string>()(Core::Format("{0}/{1}", FakeGameServer::kFakePlayerId, startMillis)));
}

void FakeStoreServer::UseWebSide(std::string baseUrl)
{
    std::lock_guard lock(m_lock);
    m_webBase = std::move(baseUrl);
}

std::int32_t FakeStoreServer::PurchaseCount(std::string_view skuId) const
{
    const auto counts = Purchases();
    const auto* found = counts.Counts.Find(std::string(skuId));
    return found != nullptr ? static_cast<std::int32_t>(*found) : 0;
}

// Takes no lock itself, so AnswerCatalogue and AnswerPurchase can call it while they hold m_lock.
FakeWorldCounts FakeStoreServer::Purchases() const
{
    const auto held = m_game.World()->ServerRecord(kPurchasesRecord);
    if (!held)
        return {};
    // A record that does not parse counts as no purchases at all.
    auto counts = FakeWorldCounts::ParseFrom(*held);
    return counts ? std::move(*counts) : FakeWorldCounts{};
}

std::vector<std::string> FakeStoreServer::TakeCallLines()
{
    std::lock_guard lock(m_lock);
    // Hands the lines over and leaves the list empty, so each line is reported once.
    return std::exchange(m_callLines, {});
}

std::string FakeStoreServer::AnswerCatalogue()
{
    auto catalogue = GetAvailableSkusAndBalancesOutProto::ParseFrom(m_catalogue);
    if (!catalogue)
        return {}; // LoadCatalogue checked it; a fake made from other bytes answers an empty catalogue
    // Held to the end, so that the web base, start time and token of one reply belong together.
    std::lock_guard lock(m_lock);
    const auto purchases = Purchases();
    for (auto* list : {&catalogue->AvailableSku, &catalogue->BlockedSku})
        for (auto& sku : *list)
        {
            for (auto& presentation : sku.PresentationData)
                ReplaceAll(presentation.Value, kWebBase, m_webBase);
            for (auto& rule : sku.RuleData)
                for (auto& entry : rule.Entry)
                {
                    // The stored times are relative to the start: with a start of 1000, "+500"
                    // goes out as "1500". A plain number passes unchanged.
                    if (IsRuleTime(entry.Key))
                        entry.Value = RuleTime(entry.Value, m_startMillis);
                    else if (entry.Key == "CURRENT_PURCHASE_COUNT")
                    {
                        // A SKU with no entry has not been bought, so its count goes out as "0".
                        const auto* bought = purchases.Counts.Find(sku.Id);
                        entry.Value = std::to_string(bought != nullptr ? *bought : 0);
                    }
                }
        }
    // Balances in the stored catalogue are dropped. The reply lists what the world holds now, one
    // entry per currency the catalogue uses.
    catalogue->Balance.clear();
    for (const auto& currency : CatalogueCurrencies(*catalogue))
    {
        CurrencyQuantityProto balance;
        balance.CurrencyType = currency;
        balance.Quantity = m_game.World()->Held(currency);
        catalogue->Balance.push_back(std::move(balance));
    }
    catalogue->PlayerToken = m_playerToken;
    return catalogue->ToByteArray();
}

// All refusals are decided before anything is changed, so a refused purchase leaves vault and
// counts as they were. The order sets which reason wins: unknown SKU, other offer, low balance,
// then lifetime limit.
std::string FakeStoreServer::AnswerPurchase(std::string_view request)
{
    PurchaseSkuOutProto reply;
    const auto purchase = PurchaseSkuProto::ParseFrom(request);
    const auto catalogue = GetAvailableSkusAndBalancesOutProto::ParseFrom(m_catalogue);
    std::lock_guard lock(m_lock);
    const AvailableSkuProto* sku = nullptr;
    // Only available, purchasable offers are searched, so a blocked SKU, like a request that does
    // not parse, ends as SKU_NOT_AVAILABLE. There is no break: of two matching entries the last is
    // used.
    if (purchase && catalogue)
        for (const auto& offered : catalogue->AvailableSku)
            if (offered.Id == purchase->SkuId && offered.CanBePurchased)
                sku = &offered;
    auto& vault = *m_game.World();
    auto purchases = Purchases();
    const auto* counted = sku != nullptr ? purchases.Counts.Find(sku->Id) : nullptr;
    const std::int64_t bought = counted != nullptr ? *counted : 0;
    // With a maximum of 1, the first purchase passes (0 >= 1 is false) and the second is refused.
    // A maximum that is missing or unreadable reads as 0 and refuses the first one too.
    const auto* limit = sku != nullptr ? FindRule(*sku, "CVX_LIFETIME_LIMIT") : nullptr;
    if (sku == nullptr)
        reply.Status = PurchaseStatus::SKU_NOT_AVAILABLE;
    else if (sku->OfferId != purchase->OfferId)
        reply.Status = PurchaseStatus::OFFER_NOT_AVAILABLE;
    else if (std::any_of(sku->Price.begin(), sku->Price.end(),
                         [&](const CurrencyQuantityProto& price)
                         { return vault.Held(price.CurrencyType) < price.Quantity; }))
        reply.Status = PurchaseStatus::BALANCE_TOO_LOW;
    else if (limit != nullptr && bought >= Decimal(RuleValue(*limit, "MAX_PURCHASE_COUNT"), 0))
        reply.Status = PurchaseStatus::SKU_NOT_AVAILABLE;
    else
    {
        reply.Status = PurchaseStatus::SUCCESS;
        purchases.Counts.Set(sku->Id, bought + 1);
        // The count was raised in a local copy; it must be written back for PurchaseCount and the
        // next catalogue to see it.
        vault.PutServerRecord(kPurchasesRecord, purchases.ToByteArray());
        std::vector<std::string> changed;
        // The vault is changed first, so that the balance read afterwards is the new one. The
        // collected return values are what the push at the end sends.
        const auto book = [&](const std::string& currency, std::int32_t delta)
        {
            changed.push_back(vault.AddToVault(currency, delta));
            CurrencyUpdateProto update;
            update.CurrencyName = currency;
            update.CurrencyDelta = delta;
            update.CurrencyBalance = vault.Held(currency);
            reply.CurrencyUpdate.push_back(std::move(update));
        };
        // Prices are booked before grants, and a currency in both gets two updates. From 100, a
        // price of 30 and a grant of 50 report balances 70 and then 120.
        for (const auto& price : sku->Price)
            book(price.CurrencyType, -price.Quantity);
        for (const auto& granted : sku->CurrencyGranted)
            book(granted.CurrencyType, granted.Quantity);
        for (const auto& item : sku->GameItemContent)
        {
            // Items are reported as inventory records instead of currency updates; the same record
            // goes into the reply and the push.
            changed.push_back(vault.AddToVault(item.Type, item.Quantity));
            reply.AddedInventoryItem.push_back(changed.back());
        }
        // The player's records change on the server's side: the client hears it as a push, like any other change.
        m_game.PushRecords(changed, {});
    }
    // Refused purchases get a line too, and a request that did not parse shows as "?".
    m_callLines.push_back(Core::Format("fake store: PURCHASE_SKU {0} -> {1}", purchase ? purchase->SkuId : "?",
                                       Protocol::EnumNameOrNumber(reply.Status)));
    return reply.ToByteArray();
}

std::int32_t FakeStoreServer::OnCatalogue(void* user, std::int32_t, const std::uint8_t*, std::int32_t,
                                          Native::KestroFakeWriteFn write, void* writeContext)
{
    // A C boundary: nothing thrown crosses it.
    try
    {
        auto& self = *static_cast<FakeStoreServer*>(user);
        std::optional<CatalogueFault> fault;
        {
            // The inner scope gives m_lock back before AnswerCatalogue takes it on this same
            // thread.
            std::lock_guard lock(self.m_lock);
            if (!self.m_script.empty())
            {
                // A scripted fault serves one call. With Failure scripted and Unparsable standing,
                // the first reply is a failure and the later ones are unparsable.
                fault = self.m_script.front();
                self.m_script.pop_front();
            }
            else
                fault = self.m_standingFault;
        }
        std::string reply =
            fault == CatalogueFault::Unparsable ? std::string(kUnparsableReply) : self.AnswerCatalogue();
        // These two faults alter a finished answer, so the rest of the reply stays as it would be
        // without them.
        if (fault == CatalogueFault::Failure || fault == CatalogueFault::DuplicateSkuAndCurrency)
        {
            auto catalogue = GetAvailableSkusAndBalancesOutProto::ParseFrom(reply);
            if (catalogue && fault == CatalogueFault::Failure)
                catalogue->Status = GetAvailableSkusAndBalancesOutProto::Types::Status::FAILURE;
            if (catalogue && fault == CatalogueFault::DuplicateSkuAndCurrency)
            {
                // Offers A, B become A, B, A. An empty list has no front to copy and is left
                // alone.
                if (!catalogue->AvailableSku.empty())
                    catalogue->AvailableSku.push_back(catalogue->AvailableSku.front());
                if (!catalogue->Balance.empty())
                    catalogue->Balance.push_back(catalogue->Balance.front());
            }
            if (catalogue)
                reply = catalogue->ToByteArray();
        }
        write(writeContext, reinterpret_cast<const std::uint8_t*>(reply.data()),
              static_cast<std::int32_t>(reply.size()));
        // A fault is carried in the reply body while the call itself succeeds, so the client meets
        // it when it reads the message.
        return kRpcSuccess;
    }
    catch (const std::exception& e)
    {
        Log().Error("the store catalogue answer failed: {0}", e.what());
    }
    catch (...)
    {
        Log().Error("the store catalogue answer failed: unknown exception");
    }
    // Reached only after an exception was caught and logged.
    return kRpcActionError;
}

std::int32_t FakeStoreServer::OnPurchase(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                                         Native::KestroFakeWriteFn write, void* writeContext)
{
    // A C boundary: nothing thrown crosses it.
    try
    {
        auto& self = *static_cast<FakeStoreServer*>(user);
        // Declared ahead of the answer so that it spans all of the purchase's changes; it ends
        // when the try block is left, by return or by exception.
        const FakeWorld::Batch batch(*self.m_game.World()); // one write for the purchase's changes
        // A size of zero or less becomes an empty request; cast directly, a negative one would
        // turn into a huge length.
        const auto reply = self.AnswerPurchase(
            std::string_view(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size > 0 ? size : 0)));
        write(writeContext, reinterpret_cast<const std::uint8_t*>(reply.data()),
              static_cast<std::int32_t>(reply.size()));
        // A refused purchase is a successful call as well; the refusal is in the reply's Status.
        return kRpcSuccess;
    }
    catch (const std::exception& e)
    {
        Log().Error("the store purchase answer failed: {0}", e.what());
    }
    catch (...)
    {
        Log().Error("the store purchase answer failed: unknown exception");
    }
    return kRpcActionError;
}

} // namespace Ruvadi::Plugin::FakeGame

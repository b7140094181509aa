/*
 * Sends the store's slot refreshes and purchases to the game server, and fetches the catalogue
 * through the store library's facade, passing the outcomes on as events. Startup is polled: its
 * first call builds the facade and later calls wait until that reports itself initialised. Replies
 * come back later, so their closures hold a weak pointer to m_self and lock it before they touch
 * the manager. The slots are not stored here but read from the inventory when needed; only the
 * catalogue items and balances are kept as copies.
 */
#include "economy/store/ShopManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "economy/storelibrary/IapManagerComponent.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/inventory/StoreSlots.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtSlotPurchased.h"
#include "state/api/EvtStoreSlotsUpdated.h"
#include "state/api/IInventoryManager.h"

#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

namespace Iap = Corvane::Platform::InAppPurchases;
namespace Rpc = Protos::Rpc;
using Protos::StatusCode;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.shop_manager", Core::LogLevel::Error);
    return s_log;
}

// The pointer leads into the inventory's own data, so it is looked up again for each reply and
// must not be kept across a call that may change the inventory.
const Protos::Inventory::PlayerStoreSlots* SlotsRecord()
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    return inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerStoreSlots>(ShopManager::kSlotsRecordId)
                                : nullptr;
}

// Sends request; a call that cannot be sent fails at once through onError's text.
template <class TResponse, class TRequest>
void Send(const TRequest& request, std::function<void(const TResponse&)> onReply,
          std::function<void(const std::string&)> onError)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: without the client the call fails here
    // onError runs before Send returns, so a caller must have its own state ready before it makes
    // the call.
    if (rpc == nullptr)
    {
        onError("NoRetriesError");
        return;
    }
    // onError is captured by copy because it is needed again below when the request is not sent;
    // onReply has no further use here and can be moved.
    const auto sent = rpc->Send<TResponse>(request, std::move(onReply),
                                           [onError](const Platform::Network::RpcException& error)
                                           { onError(Corvane::Platform::Mirrin::Rpc::ToString(error.Status)); });
    if (!sent)
    {
        Log().Error("the store call was not sent: {0}", sent.Error().Message);
        onError("NoRetriesError");
    }
}

} // namespace

// m_self owns a small cell that holds this pointer, not the manager itself. A closure that locks
// its weak pointer therefore learns whether the manager still exists, but does not prolong its
// life once the closure has finished.
ShopManager::ShopManager() : m_self(std::make_shared<ShopManager*>(this))
{
    Core::SystemHelper::Register(*this, "shop_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "auth_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

ShopManager::~ShopManager()
{
    // Expires the weak pointers before any member is destroyed, so that a callback set off by the
    // teardown finds no manager to call into.
    m_self.reset();
}

void ShopManager::Create()
{
    Core::Singleton<State::IShopManager>::Set(std::make_shared<ShopManager>());
}

bool ShopManager::PurchaseItem(std::string_view skuId)
{
    Log().Trace("ShopManager PurchaseItem - {0}", skuId);
    return true;
}

void ShopManager::UpdatePlayerStoreSlots(std::function<void()> onResponse)
{
    const std::weak_ptr<ShopManager*> self = m_self;
    Send<Rpc::UpdatePlayerStoreSlotsResponseProto>(
        Rpc::UpdatePlayerStoreSlotsRequestProto{},
        [self, onResponse](const Rpc::UpdatePlayerStoreSlotsResponseProto& reply)
        {
            // No value means success; otherwise the text goes out with EvtStoreSlotsUpdated.
            std::optional<std::string> error;
            if (reply.Result != StatusCode::SUCCESS)
            {
                Log().Error("Error Updating store slots: {0}", Protocol::EnumNameOrNumber(reply.Result));
                error = Protocol::EnumNameOrNumber(reply.Result);
            }
            else if (SlotsRecord() == nullptr)
            {
                Log().Error("Error Updating store slots: slots are null");
                error = Protocol::EnumNameOrNumber(reply.Result);
            }
            // Once the manager is destroyed the reply stops here, and neither the event nor
            // onResponse is delivered.
            if (const auto alive = self.lock())
                (*alive)->OnSlotsRefreshEnded(onResponse, std::move(error));
        },
        [self, onResponse](const std::string& status)
        {
            // The status is either the text of the RPC error or "NoRetriesError" from Send, and it
            // reaches the event unchanged.
            Log().Error("Error Updating store slots: {0}", status);
            if (const auto alive = self.lock())
                (*alive)->OnSlotsRefreshEnded(onResponse, status);
        });
}

void ShopManager::OnSlotsRefreshEnded(const std::function<void()>& onResponse, std::optional<std::string> error) const
{
    // The event goes out before the callback, and StoreController relies on this order: its
    // listener skips populating while the screen is opening, and the callback then populates and
    // ends that phase. The other way round, the tabs would be built twice.
    Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{std::move(error)});
    // Every end, a failed call too: a screen that waits for the refresh populates from the record as held.
    if (onResponse)
        onResponse();
}

void ShopManager::PurchaseStoreSlot(const std::string& locationId, const std::string& slotId, int quantity)
{
    Rpc::PurchaseStoreSlotRequestProto request;
    request.LocationId = locationId;
    request.SlotId = slotId;
    request.Quantity = quantity;
    const std::weak_ptr<ShopManager*> self = m_self;
    // The reply closure copies both ids, because the caller's strings may be gone by the time the
    // server answers.
    Send<Rpc::PurchaseStoreSlotResponseProto>(
        request,
        [self, locationId, slotId](const Rpc::PurchaseStoreSlotResponseProto& reply)
        {
            Log().Trace("[Shop - Purchase] StatusCode is {0}", Protocol::EnumNameOrNumber(reply.Result));
            // The rewards are dereferenced for the event below, so a reply without them takes the
            // failure path at the end.
            if (reply.Result == StatusCode::SUCCESS && reply.Rewards.HasValue())
            {
                // The last matches, as the server's record may repeat a location or a slot.
                const auto* record = SlotsRecord();
                // Without a record the result is an empty PurchasedSlot, so the check of Location
                // covers that case too.
                const auto bought = record != nullptr
                                        ? Protos::Inventory::FindPurchasedSlot(*record, locationId, slotId)
                                        : Protos::Inventory::PurchasedSlot{};
                if (bought.Location == nullptr)
                {
                    Core::StaticCh<State::EvtSlotPurchased>::Send(State::EvtSlotPurchased("ERR_LOCATION_MISSING"));
                    return;
                }
                const Protos::Inventory::PlayerStoreSlot* slot = bought.Slot;
                if (slot == nullptr)
                {
                    Core::StaticCh<State::EvtSlotPurchased>::Send(State::EvtSlotPurchased("ERR_SLOT_MISSING"));
                    return;
                }
                // Copies: the listeners may change the inventory that holds the record.
                State::EvtSlotPurchased purchased(locationId, slotId, *reply.Rewards, *slot, std::nullopt);
                Core::StaticCh<State::EvtSlotPurchased>::Send(purchased);
                // The lock comes after the event, so a manager destroyed by one of the listeners
                // is noticed. The refresh needs no callback, as its end is announced on
                // EvtStoreSlotsUpdated.
                if (const auto alive = self.lock())
                    (*alive)->UpdatePlayerStoreSlots(nullptr);
                return;
            }
            Log().Error("Error Updating purchasing slot {0}: {1}", slotId, Protocol::EnumNameOrNumber(reply.Result));
            // Only the refresh needs the manager; the failure is announced below even when the
            // manager is gone, since listeners may be waiting for the purchase to end.
            if (const auto alive = self.lock())
                (*alive)->UpdatePlayerStoreSlots(nullptr);
            Core::StaticCh<State::EvtSlotPurchased>::Send(
                State::EvtSlotPurchased(Protocol::EnumNameOrNumber(reply.Result)));
        },
        [slotId](const std::string& status)
        {
            // This closure uses nothing of the manager and so captures no way back to it.
            Log().Error("Error purchasing store slot {0}: {1}", slotId, status);
            Core::StaticCh<State::EvtSlotPurchased>::Send(State::EvtSlotPurchased(status));
        });
}

void ShopManager::RefreshStore(bool forceStoreRefresh)
{
    Log().Debug("RefreshStore called");
    // Both copies are emptied before the library is asked, so readers find no items or balances
    // while the call runs, nor after it fails.
    _items = ItemMap();
    _balances = BalanceMap();
    if (!_iapManager)
    {
        Log().Error("IAP error {0}", "the store library is not started");
        return;
    }
    const std::weak_ptr<ShopManager*> self = m_self;
    _iapManager->GetStoreInfo(forceStoreRefresh)
        .OnSucceeded(
            [self](const Iap::GetStoreInfoResult& result)
            {
                const auto alive = self.lock();
                if (!alive)
                    return;
                auto& manager = **alive;
                // Emptied again because calls may overlap and an earlier answer may have filled
                // them meanwhile. A result without store info thus leaves both empty.
                manager._items = ItemMap();
                manager._balances = BalanceMap();
                if (const auto& info = result.StoreInfo())
                {
                    manager._balances = info->Balances();
                    manager._items = info->Items();
                }
            })
        .OnFailed([](const Corvane::Platform::Promises::ExceptionPtr& error)
                  { Log().Error("IAP error {0}", error != nullptr ? error->what() : "unknown"); })
        .Dispose();
}

bool ShopManager::IAPSystemHasInitialized() const
{
    // False before the facade is created and after Shutdown has released it.
    return _iapManager != nullptr && _iapManager->HasInitialized();
}

ShopManager::RefreshedEvent::Subscription ShopManager::SubscribeStoreInfoRefreshed(Iap::StoreInfoListener listener)
{
    // Listeners join the manager's own event, not the facade's, so they can subscribe before
    // start-up and stay subscribed when the facade is replaced.
    return StoreInfoRefreshed.Subscribe(std::move(listener));
}

void ShopManager::CreateFacade()
{
    // Set before the checks, so a failed attempt is logged once and not repeated at each poll of
    // Startup; Shutdown clears it.
    m_facadeTried = true;
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: without an engine the store library stays off
    auto* mirrin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: likewise
    if (runtime == nullptr || mirrin == nullptr)
    {
        Log().Error("the store library cannot start: no {0}", runtime == nullptr ? "engine" : "platform plug-in");
        return;
    }
    Engine::GameObject& object = runtime->CreateObject(kObjectName);
    // Keeps the object across scene loads, since the facade must live as long as this system is
    // up.
    runtime->DontDestroyOnLoad(object);
    object.AddComponent<Iap::IapManagerComponent>();
    // The shared handle keeps the component alive even if the engine destroys its object first,
    // which is why Shutdown asks whether the owner is already destroyed.
    _iapManager = object.GetComponentShared<Iap::IapManagerComponent>();
    _iapManager->Initialize(Iap::IapSettings{}, *mirrin);
    m_facadeSubscription = _iapManager->SubscribeStoreInfoCacheRefreshed(
        [self = std::weak_ptr<ShopManager*>(m_self)](const std::shared_ptr<const Iap::StoreInfo>& info)
        {
            if (const auto alive = self.lock())
                (*alive)->StoreInfoRefreshed.Raise(info);
        });
    m_callbackSubscription = StoreInfoRefreshed.Subscribe([](const std::shared_ptr<const Iap::StoreInfo>&)
                                                          { Log().Debug("StoreInfoRefreshedCallback called"); });
    // Means only that the facade exists and its events are connected; whether it has finished
    // initialising is asked separately in Startup.
    _systemReady = true;
}

Core::RepeatCall ShopManager::Startup(float /*deltaTime*/)
{
    // For example, the first call creates the facade and returns Again while it is still
    // initialising; the next call skips the creation and returns Done once it is ready.
    if (!m_facadeTried)
    {
        _systemReady = false;
        CreateFacade();
    }
    if (!_systemReady)
        return Core::RepeatCall::Again;
    return IAPSystemHasInitialized() ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

void ShopManager::BeforeShutdown()
{
    // Only the logging listener is dropped here; the facade's event is still raised again for
    // other subscribers until Shutdown.
    m_callbackSubscription = RefreshedEvent::Subscription();
}

Core::RepeatCall ShopManager::Shutdown(float /*deltaTime*/)
{
    if (_iapManager)
        if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: the engine may be gone before us
            if (!_iapManager->Owner().IsDestroyed())
                runtime->Destroy(_iapManager->Owner());
    m_callbackSubscription = RefreshedEvent::Subscription();
    // Assigning an empty subscription lets go of the facade's event, and this is done while the
    // facade is still held, before the reset below.
    m_facadeSubscription = RefreshedEvent::Subscription();
    _items = ItemMap();
    _balances = BalanceMap();
    _systemReady = false;
    // With this cleared and the facade released, a later Startup builds a new one.
    m_facadeTried = false;
    _iapManager.reset();
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Economy::Store

#pragma once
// The store service's catalogue and the player's balances: one GET_AVAILABLE_SKUS_AND_BALANCES call (310001,
// time-out 10000 ms, retry 1000 ms) through a CancellableRpcGroup over the plug-in's RPC manager, its reply converted
// to a ServerStoreInfo whatever its status. Repeated keys inside one SKU keep the first (logged at Error, the price
// excepted). Dispose cancels the calls in flight. Main thread.

#include "economy/storelibrary/IServerStoreInfoProvider.h"
#include "platform/network/CancellableRpcGroup.h"
#include "platform/network/RpcHelper.h"

namespace Corvane::Platform::Iap::Protos
{
class GetAvailableSkusAndBalancesOutProto;
class AvailableSkuProto;
class CurrencyQuantityProto;
} // namespace Corvane::Platform::Iap::Protos

namespace Corvane::Platform::InAppPurchases
{

class ServerStoreInfoProvider final : public IServerStoreInfoProvider
{
public:
    explicit ServerStoreInfoProvider(Mirrin::Rpc::IRpcManager& rpcManager);
    ~ServerStoreInfoProvider() override;
    ServerStoreInfoProvider(const ServerStoreInfoProvider&) = delete;
    ServerStoreInfoProvider& operator=(const ServerStoreInfoProvider&) = delete;

    [[nodiscard]] Promises::Future<ServerStoreInfo> GetServerStoreInfo() override;
    void Dispose() override;

    // The conversion of a reply (also the fuzz target's and the benchmark's entry).
    [[nodiscard]] static ServerStoreInfo
    ConvertToServerStoreInfo(const Iap::Protos::GetAvailableSkusAndBalancesOutProto& reply);
    [[nodiscard]] static ServerStoreInfo::SkuInfo ConvertToSkuInfo(const Iap::Protos::AvailableSkuProto& sku);
    [[nodiscard]] static IapBalance ConvertToIapBalance(const Iap::Protos::CurrencyQuantityProto& balance);

private:
    RpcExtensions::RpcHelper m_rpcHelper;
    RpcExtensions::CancellableRpcGroup m_rpcGroup; // after m_rpcHelper, which it borrows
};

} // namespace Corvane::Platform::InAppPurchases

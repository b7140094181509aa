#pragma once
// Buys one catalogue item for in-game currency: one PURCHASE_SKU call (310000, time-out 10000 ms, retry 1000 ms)
// with the item's SKU id and offer id, through a CancellableRpcGroup over the plug-in's RPC manager; the reply's
// status becomes a PurchaseResult. Dispose cancels the purchases in flight. Main thread.

#include "economy/storelibrary/IGameSkuPurchaser.h"
#include "platform/network/CancellableRpcGroup.h"
#include "platform/network/RpcHelper.h"

#include <cstdint>

namespace Corvane::Platform::InAppPurchases
{

class GameSkuPurchaser final : public IGameSkuPurchaser
{
public:
    explicit GameSkuPurchaser(Mirrin::Rpc::IRpcManager& rpcManager);
    ~GameSkuPurchaser() override;
    GameSkuPurchaser(const GameSkuPurchaser&) = delete;
    GameSkuPurchaser& operator=(const GameSkuPurchaser&) = delete;

    [[nodiscard]] Promises::Future<PurchaseResult> PurchaseGameSku(const IapStoreItem& item) override;
    void Dispose() override;

    // The reply status (a PurchaseSkuOutProto.Status number) as the game's result; UNSET, OVER_INVENTORY_LIMIT and
    // numbers the enumeration does not list are Failure after an assertion report naming the status.
    [[nodiscard]] static PurchaseResult ConvertProtoStatusToPurchaseStatus(std::int32_t status);

private:
    RpcExtensions::RpcHelper m_rpcHelper;
    RpcExtensions::CancellableRpcGroup m_rpcGroup; // after m_rpcHelper, which it borrows
};

} // namespace Corvane::Platform::InAppPurchases

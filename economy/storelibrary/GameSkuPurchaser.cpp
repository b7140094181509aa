/*
 * Turns a purchase request into one RPC and the reply into a PurchaseResult on the caller's
 * future. A refusal by the server still completes the future successfully, with a result such as
 * BalanceTooLow; only a failed call fails it. The calls share one group, through which disposal
 * cancels those in progress.
 */
#include "economy/storelibrary/GameSkuPurchaser.h"

#include "platform/debugging/Assert.h"
#include "protocol/platform/GameIapActions.msg.h"
#include "protocol/platform/InAppPurchases.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <string>

namespace Corvane::Platform::InAppPurchases
{
namespace
{
using Corvane::Platform::Internal::Protos::GameIapAction;
using Iap::Protos::PurchaseSkuOutProto;
using Iap::Protos::PurchaseSkuProto;
using Status = PurchaseSkuOutProto::Types::Status;
} // namespace

GameSkuPurchaser::GameSkuPurchaser(Mirrin::Rpc::IRpcManager& rpcManager)
    : m_rpcHelper(rpcManager), m_rpcGroup(m_rpcHelper)
{
}

GameSkuPurchaser::~GameSkuPurchaser()
{
    // Covers an owner that never called Dispose; it runs in the body, while the group and its
    // helper still exist.
    Dispose();
}

Promises::Future<PurchaseResult> GameSkuPurchaser::PurchaseGameSku(const IapStoreItem& item)
{
    Promises::Future<PurchaseResult> future;
    auto promise = Promises::Promise<PurchaseResult>::Create(future);
    PurchaseSkuProto request;
    request.SkuId = item.SkuId();
    request.OfferId = item.OfferId();
    auto rpc = m_rpcGroup.SendRpc<PurchaseSkuOutProto>(static_cast<std::int32_t>(GameIapAction::PURCHASE_SKU), request);
    // Each handler holds its own copy of the promise and neither captures this, which works
    // because the status conversion is static.
    rpc.OnSucceeded(
           [promise](const PurchaseSkuOutProto& reply) mutable
           { promise.CompleteSucceeded(ConvertProtoStatusToPurchaseStatus(static_cast<std::int32_t>(reply.Status))); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

void GameSkuPurchaser::Dispose()
{
    m_rpcGroup.CancelAllRpcsInProgress();
}

PurchaseResult GameSkuPurchaser::ConvertProtoStatusToPurchaseStatus(std::int32_t status)
{
    switch (static_cast<Status>(status))
    {
    case Status::SUCCESS:
        return PurchaseResult::Success;
    case Status::FAILURE:
        return PurchaseResult::Failure;
    case Status::BALANCE_TOO_LOW:
        return PurchaseResult::BalanceTooLow;
    case Status::SKU_NOT_AVAILABLE:
        return PurchaseResult::SkuNotAvailable;
    case Status::OFFER_NOT_AVAILABLE:
        return PurchaseResult::OfferNotAvailable;
    // Leaves the switch rather than returning, so that the status is reported below before it
    // becomes Failure.
    default:
        break;
    }
    // A number without a name gives empty text, so the report falls back to its decimal digits.
    const auto name = Ruvadi::Protocol::EnumName(static_cast<Status>(status));
    Debugging::Assert::That(false, "Unexpected value for purchase result: '{0}'",
                            name.empty() ? std::to_string(status) : std::string(name));
    return PurchaseResult::Failure;
}

} // namespace Corvane::Platform::InAppPurchases

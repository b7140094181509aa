/*
 * Sends game requests as plug-in actions and brings each reply back to the caller's reader or
 * error handler. SendRequest looks up the method code, puts an inventory-changing request into a
 * timestamped envelope and has BuildActionRequest bind the reply to HandleReply. There Unwrap
 * applies the inventory delta before the reader sees the inner bytes. A request cancelled by RPC
 * id takes another path, through DeltaKeepingRequest to Unwrap alone. The inventory time must be
 * set before an inventory-changing request can be sent, and the inventory update before a delta
 * can be applied.
 */
#include "platform/network/GameRpc.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/network/ActionRequestExt.h"
#include "protocol/core/Rpc.msg.h"

namespace Ruvadi::Platform::Network
{
namespace
{
using namespace Ruvadi::Protos;
namespace MirrinRpc = Corvane::Platform::Mirrin::Rpc;

// The group is created at the first call and the same reference is returned from then on.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("network.message_ext", Core::LogLevel::Error);
    return s_log;
}

// The plug-in's RPC manager. A call before the plug-in has started (or after it stopped) sends nothing and says so:
// the plug-in's absence is an outcome the callers handle, not a bug.
MirrinRpc::IRpcManager* RpcManager()
{
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: absence is logged
    if (plugin == nullptr)
    {
        Log().Error("no plug-in to send through: nothing sent");
        return nullptr;
    }
    return &plugin->RpcManager();
}

// Only logs: the caller goes on with the reply whatever the status was.
void ReportStatus(const MirrinRpc::IActionResponse& response, std::string_view payloadType, std::int32_t code)
{
    const auto status = response.RpcStatus();
    if (status == MirrinRpc::RpcStatus::Success)
        return;
    // The placeholders of the second message are out of order, {2} and {3} before {1}, so its
    // arguments must keep their positions: id, status, type, code.
    if (status == MirrinRpc::RpcStatus::CancelledRequest)
        Log().Error("Rpc ID '{0}' of type {1} and code {2} was cancelled", response.RpcId(), payloadType,
                    MessageExt::CodeName(code));
    else
        Log().Error("Rpc ID '{0}' of type {2} and code {3} failed with status '{1}'", response.RpcId(),
                    MirrinRpc::ToString(status), payloadType, MessageExt::CodeName(code));
}

// Serves the envelope, the inventory delta and the reader's own message alike; what carries the
// parser's description.
void ReportParseFailure(const MirrinRpc::IActionResponse& response, std::int32_t code, std::string_view what)
{
    Log().Error("Rpc ID '{0}' of code {1}: the reply does not parse: {2}", response.RpcId(), MessageExt::CodeName(code),
                what);
}

// For exceptions out of the reader. An RpcException comes here only when the caller gave no error
// handler.
void ReportCallbackFailure(const MirrinRpc::IActionResponse& response, std::int32_t code, std::string_view what)
{
    Log().Error("Rpc ID '{0}' of code {1}: the response callback failed: {2}", response.RpcId(),
                MessageExt::CodeName(code), what);
}

// A request of the RPC manager whose reply, when the RPC was cancelled by id, still reaches keep.
class DeltaKeepingRequest final : public MirrinRpc::IActionRequest
{
public:
    using Keep = std::function<void(std::shared_ptr<const MirrinRpc::IActionResponse>)>;
    DeltaKeepingRequest(MirrinRpc::ActionRequestPtr inner, Keep keep)
        : m_inner(std::move(inner)), m_keep(std::move(keep))
    {
    }
    [[nodiscard]] std::int32_t Method() const override { return m_inner->Method(); }
    [[nodiscard]] const std::string& Payload() const override { return m_inner->Payload(); }
    // An ordinary reply goes to the wrapped request, and so on to HandleReply.
    void OnResponse(std::shared_ptr<const MirrinRpc::IActionResponse> response) override
    {
        m_inner->OnResponse(std::move(response));
    }
    // The wrapped request is not told, so neither the reader nor the error handler runs for a call
    // cancelled by id.
    void OnCancelledResponse(std::shared_ptr<const MirrinRpc::IActionResponse> response) override
    {
        m_keep(std::move(response));
    }

private:
    MirrinRpc::ActionRequestPtr m_inner;
    // Called without a check, so it must not be empty; KeepDeltaWhenCancelled passes a lambda.
    Keep m_keep;
};

// A view, not a copy: it is valid only as long as the bytes it was made from.
std::string_view AsText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
} // namespace

GameRpc::GameRpc() : GameRpc(MessageExt::Rows()) {}

// The index holds the addresses of bindings inside the table's rows, so the rows must stay in
// place as long as this client uses them.
GameRpc::GameRpc(std::span<const MessageExt::Row> table) : m_table(table)
{
    m_index.reserve(table.size());
    for (const auto& row : m_table)
        m_index.emplace(row.Request, &row.Binding);
}

// Matches by the address of the type descriptor, not by its name, so a copy of a descriptor is not
// found. SendRequest turns the null into a NotFound error.
const MessageExt::Action* GameRpc::FindAction(const Protocol::MessageInfo& requestType) const
{
    const auto found = m_index.find(&requestType);
    return found == m_index.end() ? nullptr : found->second;
}

// The hook's own error is passed on, and an exception from it leaves this method; Unwrap deals
// with both. The delta of a cancelled request can get here with no hook set, since that path does
// not go through HandleReply.
Core::Result<void> GameRpc::ApplyInventoryDelta(const InventoryDeltaProto& delta)
{
    if (!m_inventoryUpdate)
        return Core::Result<void>::Fail(Core::ErrorCode::Internal,
                                        "an inventory delta arrived but no inventory update is set");
    return m_inventoryUpdate(delta);
}

// Each check comes before the send, so an error result means that nothing went out and neither
// callback will run. The caller's callbacks are moved into the request only once the checks have
// passed.
Core::Result<std::int32_t> GameRpc::SendRequest(const Protocol::MessageInfo& requestType, std::string requestBytes,
                                                ReplyReader reader, ErrorCallback onError, CancelTokenPtr cancelToken)
{
    const auto* action = FindAction(requestType);
    if (action == nullptr)
        return Core::Result<std::int32_t>::Fail(
            Core::ErrorCode::NotFound,
            Core::Format("request type {0} has no method code: nothing sent", requestType.FullName));
    std::string payload = std::move(requestBytes);
    std::string_view payloadType = requestType.FullName;
    // The server's delta is tied to the time sent here, so the time must be known before the
    // envelope is made. The original bytes become one field of the envelope, and the envelope's
    // bytes become the payload.
    if (action->MutatesInventory)
    {
        if (!m_inventoryUpdateTime)
            return Core::Result<std::int32_t>::Fail(
                Core::ErrorCode::Internal,
                Core::Format("{0} changes the inventory but no inventory time is set yet: nothing sent",
                             requestType.FullName));
        MutatingRPCRequest envelope;
        envelope.TimestampMillis = m_inventoryUpdateTime();
        envelope.RpcRequest = std::move(payload);
        payload = envelope.ToByteArray();
        // The payload is now the envelope, so its type name goes along in place of the request's.
        payloadType = MutatingRPCRequest::kMessageInfo.FullName;
    }
    // BuildActionRequest makes the same check, but its null would come out of
    // ActionRequestExt::Send as 0; checking here gives the caller an error with a reason.
    auto* rpc = RpcManager();
    if (rpc == nullptr)
        return Core::Result<std::int32_t>::Fail(Core::ErrorCode::Internal, "no plug-in: nothing sent");
    auto request = BuildActionRequest(std::move(payload), action->Code, action->MutatesInventory, payloadType,
                                      std::move(reader), std::move(onError), std::move(cancelToken));
    return ActionRequestExt::Send(*rpc, std::move(request));
}

MirrinRpc::ActionRequestPtr GameRpc::BuildActionRequest(std::string payload, std::int32_t code, bool mutatesInventory,
                                                        std::string_view payloadType, ReplyReader reader,
                                                        ErrorCallback onError, CancelTokenPtr cancelToken)
{
    auto* rpc = RpcManager();
    if (rpc == nullptr)
        return nullptr;
    // Captured by value, because the reply arrives after this method has returned.
    const ReplyInfo info{code, mutatesInventory, payloadType};
    // The token is checked here, not by the RPC manager, so a cancelled inventory-changing call still applies the
    // delta of a change the server made (a cancel by RPC id likewise, through KeepDeltaWhenCancelled).
    auto request = rpc->CreateActionRequest(
        code, std::move(payload),
        [self = std::weak_ptr<GameRpc*>(m_self), info, reader = std::move(reader), onError = std::move(onError),
         cancelToken = std::move(cancelToken)](
            const Corvane::Platform::Mirrin::Tasks::IFuture<MirrinRpc::IActionResponse>& future)
        {
            // The weak pointer finds nothing once the client has released m_self, and a reply that
            // comes later is then dropped without a callback.
            if (const auto client = self.lock())
                (*client)->HandleReply(future.Value(), info, reader, onError, cancelToken);
        },
        {});
    return KeepDeltaWhenCancelled(*rpc, std::move(request), info);
}

// The order of the steps matters: replies of an ended session are dropped first, failures go to
// the error handler next, then Unwrap applies the delta, and only after that can a cancelled token
// end the call or the reader run.
void GameRpc::HandleReply(const MirrinRpc::IActionResponse& response, const ReplyInfo& info, const ReplyReader& reader,
                          const ErrorCallback& onError, const CancelTokenPtr& cancelToken)
{
    // Read once at the start, so a token cancelled while the delta is being applied does not stop
    // the reader.
    const bool cancelled = cancelToken && cancelToken->IsCancelled();
    // A reply that changes the inventory, come after the session that sent it has ended (the logout detached the
    // inventory): its delta has nowhere to go and what the caller waited with went with that session, so it is
    // dropped without a callback rather than reported as a failure of the next session.
    if (info.MutatesInventory && !m_inventoryUpdate && response.RpcStatus() == MirrinRpc::RpcStatus::Success)
    {
        Log().Warning("Rpc ID '{0}' of code {1}: the reply came after its session ended (no inventory update is set); "
                      "dropped",
                      response.RpcId(), MessageExt::CodeName(info.Code));
        return;
    }
    // A failed call goes to the caller's failure handler when it gave one, so it can tell a failure from an
    // answer; without one the caller gets the empty reply, as it always did.
    if (response.RpcStatus() != MirrinRpc::RpcStatus::Success && onError)
    {
        // A cancelled caller hears nothing, not even of a failure. This branch returns before
        // Unwrap, so ReportStatus does not log the failure.
        if (!cancelled)
            ReportToErrorHandler(response, info, onError, RpcException(response.RpcId(), response.RpcStatus()));
        return;
    }
    // For an inventory-changing reply, bytes is a view into this envelope, so the envelope must
    // live until the reader has finished.
    std::optional<MutatingRPCResponse> envelope;
    const auto bytes = Unwrap(response, info, envelope);
    // Tested only after Unwrap, because the delta of a cancelled call must still be applied.
    if (cancelled)
        return;
    if (!bytes)
    {
        // Unwrap logged why. The reader is not run: a reply whose delta was not applied is no success.
        if (onError)
            ReportToErrorHandler(
                response, info, onError,
                RpcException(response.RpcId(), MirrinRpc::RpcStatus::ParsingError,
                             Core::Format("the reply could not be handled: {0}", bytes.Error().Message)));
        return;
    }
    // A caller without a reader is done here; the delta has already been applied.
    if (!reader)
        return;
    try
    {
        // The reader returns a parse error, or nothing when it took the reply. A parse error is
        // logged in either case and also reported when there is an error handler.
        if (const auto parseError = reader(*bytes))
        {
            ReportParseFailure(response, info.Code, *parseError);
            if (onError)
                ReportToErrorHandler(response, info, onError,
                                     RpcException(response.RpcId(), MirrinRpc::RpcStatus::ParsingError,
                                                  Core::Format("the reply does not parse: {0}", *parseError)));
        }
    }
    catch (const RpcException& e)
    {
        // A reader can throw RpcException to send its caller down the failure path; other
        // exceptions are only logged.
        if (onError)
            ReportToErrorHandler(response, info, onError, e);
        else
            ReportCallbackFailure(response, info.Code, e.what());
    }
    catch (const std::exception& e)
    {
        ReportCallbackFailure(response, info.Code, e.what());
    }
    catch (...)
    {
        ReportCallbackFailure(response, info.Code, "unknown exception");
    }
}

// Runs the caller's handler and logs what it throws, so that a failing handler does not throw into
// the code that delivers the reply.
void GameRpc::ReportToErrorHandler(const MirrinRpc::IActionResponse& response, const ReplyInfo& info,
                                   const ErrorCallback& onError, const RpcException& failure)
{
    try
    {
        onError(failure);
    }
    catch (const std::exception& e)
    {
        Log().Error("Rpc ID '{0}' of code {1}: the error callback failed: {2}", response.RpcId(),
                    MessageExt::CodeName(info.Code), e.what());
    }
    catch (...)
    {
        Log().Error("Rpc ID '{0}' of code {1}: the error callback failed: unknown exception", response.RpcId(),
                    MessageExt::CodeName(info.Code));
    }
}

MirrinRpc::ActionRequestPtr GameRpc::KeepDeltaWhenCancelled(MirrinRpc::IRpcManager& rpc,
                                                            MirrinRpc::ActionRequestPtr request, const ReplyInfo& info)
{
    // Other requests change no inventory, so their cancelled replies can be lost and they need no
    // wrapper.
    if (!request || !info.MutatesInventory)
        return request;
    // The lambda below keeps this queue by reference, so the queue must outlive the request.
    auto& queue = rpc.TaskQueue();
    return std::make_shared<DeltaKeepingRequest>(
        std::move(request),
        [&queue, self = std::weak_ptr<GameRpc*>(m_self),
         info](std::shared_ptr<const MirrinRpc::IActionResponse> response)
        {
            // The delta is applied in a task on the main thread, not in the thread that reports
            // the cancelled reply. The response is moved into the task, which keeps it alive until
            // then.
            queue.DispatchOnMain(
                [self, info, response = std::move(response)]
                {
                    // Locked when the task runs, not when it is queued, so a client that went away
                    // in between is noticed.
                    const auto client = self.lock();
                    if (!client)
                        return;
                    std::optional<MutatingRPCResponse> envelope;
                    (void)(*client)->Unwrap(*response, info, envelope); // the delta only: no callback was asked for
                },
                {});
        });
}

// Returns a view of the reply's own message: into the response for a plain request, into envelope
// for an inventory-changing one. The caller must keep both alive while it uses the view. A failure
// means that the envelope or delta did not parse, or that the delta was not applied.
Core::Result<std::string_view> GameRpc::Unwrap(const MirrinRpc::IActionResponse& response, const ReplyInfo& info,
                                               std::optional<MutatingRPCResponse>& envelope)
{
    const auto payloadType = info.MutatesInventory ? MutatingRPCRequest::kMessageInfo.FullName : info.PayloadType;
    // A status other than success is logged but does not end the method; the bytes are still read.
    ReportStatus(response, payloadType, info.Code);
    const auto bytes = response.CodedInputStream();
    using Unwrapped = Core::Result<std::string_view>;
    if (!info.MutatesInventory)
        return Unwrapped::Ok(AsText(bytes));

    auto parsed = MutatingRPCResponse::ParseFrom(bytes);
    if (!parsed)
    {
        const auto what = Protocol::DescribeParseError(parsed.Error());
        ReportParseFailure(response, info.Code, what);
        return Unwrapped::Fail(Core::ErrorCode::Corrupt, Core::Format("the envelope does not parse: {0}", what));
    }
    // Moved out to the caller's variable, because the view returned at the end points into it.
    envelope = std::move(*parsed);
    // A success without delta bytes changed nothing: parsed, those bytes would read as a whole inventory with no
    // records and wipe every record, so the hook is skipped, as it is for a push without a delta.
    if (envelope->Status == StatusCode::SUCCESS && !envelope->InventoryDelta.empty())
    {
        auto delta = InventoryDeltaProto::ParseFrom(envelope->InventoryDelta);
        if (!delta)
        {
            const auto what = Protocol::DescribeParseError(delta.Error());
            ReportParseFailure(response, info.Code, what);
            return Unwrapped::Fail(Core::ErrorCode::Corrupt,
                                   Core::Format("the inventory delta does not parse: {0}", what));
        }
        std::string refusal;
        // The hook can refuse by returning an error or by throwing; either text lands in refusal,
        // and the reply is then withheld from the reader.
        try
        {
            if (const auto applied = ApplyInventoryDelta(*delta); !applied)
                refusal = applied.Error().Message;
        }
        catch (const std::exception& e)
        {
            refusal = e.what();
        }
        if (!refusal.empty())
        {
            Log().Error("Rpc ID '{0}' of code {1}: the inventory delta was not applied ({2}); the reply is dropped",
                        response.RpcId(), MessageExt::CodeName(info.Code), refusal);
            return Unwrapped::Fail(Core::ErrorCode::Corrupt,
                                   Core::Format("the inventory delta was not applied: {0}", refusal));
        }
    }
    // An envelope whose status is not SUCCESS skips the delta but still gets here, so the reader
    // receives its inner bytes.
    return Unwrapped::Ok(std::string_view(envelope->RpcResponse));
}

} // namespace Ruvadi::Platform::Network

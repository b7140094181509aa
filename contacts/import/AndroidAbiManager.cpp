/*
 * Turns typed calls into named requests on the process's native channel. Each two-way method goes
 * through Request, which sends the name, picks one member out of the reply and completes a future
 * with it, while the one-way calls hand over a message and get nothing back. The objects hold no
 * request state of their own. Replies are delivered from Update, so the owner has to keep calling
 * it for the futures to complete.
 */
#include "contacts/import/AndroidAbiManager.h"

#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiNative.h"
#include "contacts/import/ProxyMessagePasser.h"
#include "platform/promises/Promise.h"

#include <optional>

namespace Corvane::Platform::AddressBookImport
{
namespace
{

// Sends the two-way request and completes the new future with the member `pick` reads from the reply; a reply
// without a record or without that member fails it.
template <typename TResponse, typename TValue, typename Pick>
Promises::Future<TValue> Request(const char* requestName, Pick pick)
{
    // The promise is bound to this future before the request goes out, and the continuations share
    // it by copy, so it lives as long as they do. requestName is captured as a bare pointer and
    // read when the reply comes, so pass a constant and not a temporary's c_str().
    Promises::Future<TValue> result;
    auto promise = Promises::Promise<TValue>::Create(result);
    AbiNative::Proxy()
        .SendTwoWayNativeRequest<TResponse>(requestName)
        .OnSucceeded(
            [promise, requestName, pick](const std::optional<TResponse>& response) mutable
            {
                std::optional<TValue> value;
                if (response)
                    value = pick(*response);
                // Tests presence, not the value: a permission reply holding false still succeeds
                // with false, and an empty contact list succeeds as an empty list.
                if (!value)
                {
                    AbiLog::Warn("Reply to '{0}' lacks its value", std::string(requestName));
                    promise.CompleteFailed(Promises::MakeException<NativeUtil::NativeResponseFormatException>(
                        std::string("reply to '") + requestName + "' lacks its value"));
                    return;
                }
                promise.CompleteSucceeded(std::move(*value));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& e) mutable { promise.CompleteFailed(e); })
        .Dispose();
    return result;
}

} // namespace

Promises::Future<std::vector<JsonContact>> ContactListManager::GetContactList()
{
    return Request<GetContactListResponse, std::vector<JsonContact>>(
        AbiRequestTypes::GetContactList, [](const GetContactListResponse& r) { return r.ContactList; });
}

void AndroidAbiManager::Update()
{
    // The flush comes first so that a reply already waiting in the queue reaches its request
    // before the time-out check can fail it.
    AbiNative::MessagePasser().FlushMessageQueue();
    AbiNative::Proxy().ExpireTimedOutRequests();
}

Promises::Future<std::int32_t> AndroidAbiManager::GetAndroidVersion()
{
    return Request<AndroidVersionResponse, std::int32_t>(
        AbiRequestTypes::GetAndroidVersion, [](const AndroidVersionResponse& r) { return r.AndroidVersion; });
}

void AndroidAbiManager::OpenAppSettings()
{
    AbiNative::Proxy().SendOneWayNativeRequest(AbiRequestTypes::OpenAppSettings);
}

Promises::Future<bool> AndroidAbiManager::HasReadContactPermission()
{
    return Request<PermissionGrantedResponse, bool>(AbiRequestTypes::HasReadContactPermission,
                                                    [](const PermissionGrantedResponse& r)
                                                    { return r.PermissionGranted; });
}

Promises::Future<bool> AndroidAbiManager::RequestReadContactPermission()
{
    return Request<PermissionGrantedResponse, bool>(AbiRequestTypes::RequestReadContactPermission,
                                                    [](const PermissionGrantedResponse& r)
                                                    { return r.PermissionGranted; });
}

bool AndroidAbiManager::SendSms(const std::string& smsAddress, const std::string& smsBody)
{
    auto& proxy = AbiNative::Proxy();
    if (!AbiNative::MessagePasser().HasAndroidObject())
        return false;
    // One-way, so true means only that the message was handed to the proxy, not that an SMS went
    // out.
    proxy.SendOneWayNativeRequest(AbiRequestTypes::SendSms, SendSmsRequest{smsAddress, smsBody});
    return true;
}

} // namespace Corvane::Platform::AddressBookImport

#pragma once
// Hand-written providers for the store library's tests: each keeps its requests pending until the test answers or
// fails them, counts its calls and, when disposed, cancels what is pending as the platform's RPC group does
// (PromiseCancelledException). Catalogue builders and a recorder of the "IAP" log channel. Test-only.

#include "economy/storelibrary/ICountryCodeProvider.h"
#include "economy/storelibrary/IGameSkuPurchaser.h"
#include "economy/storelibrary/IServerStoreInfoProvider.h"
#include "economy/storelibrary/IapLog.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Promise.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::InAppPurchases::Testing
{

// What one future ended with, filled in by the handlers Watch attaches.
template <typename T> struct Outcome
{
    std::optional<T> Value;
    Promises::ExceptionPtr Error;
    [[nodiscard]] bool Done() const { return Value.has_value() || Error != nullptr; }
};

template <typename T> std::shared_ptr<Outcome<T>> Watch(Promises::Future<T> future)
{
    auto outcome = std::make_shared<Outcome<T>>();
    future.OnSucceeded([outcome](const T& v) { outcome->Value = v; })
        .OnFailed([outcome](const Promises::ExceptionPtr& e) { outcome->Error = e; })
        .Dispose();
    return outcome;
}

template <typename T> class PendingRequests
{
public:
    Promises::Future<T> Add()
    {
        Promises::Future<T> future;
        m_pending.push_back(Promises::Promise<T>::Create(future));
        ++Calls;
        return future;
    }
    // Answers the oldest pending request; false when none is pending.
    bool Answer(T value)
    {
        if (m_pending.empty())
            return false;
        auto promise = std::move(m_pending.front());
        m_pending.pop_front();
        promise.CompleteSucceeded(std::move(value));
        return true;
    }
    bool Fail(Promises::ExceptionPtr error)
    {
        if (m_pending.empty())
            return false;
        auto promise = std::move(m_pending.front());
        m_pending.pop_front();
        promise.CompleteFailed(std::move(error));
        return true;
    }
    void CancelAll()
    {
        while (Fail(Promises::MakeException<Promises::PromiseCancelledException>()))
        {
        }
    }
    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }
    int Calls = 0;

private:
    std::deque<Promises::Promise<T>> m_pending;
};

class FakeServerStoreInfoProvider final : public IServerStoreInfoProvider
{
public:
    Promises::Future<ServerStoreInfo> GetServerStoreInfo() override { return Requests.Add(); }
    void Dispose() override
    {
        ++Disposals;
        Requests.CancelAll();
    }
    PendingRequests<ServerStoreInfo> Requests;
    int Disposals = 0;
};

class FakeGameSkuPurchaser final : public IGameSkuPurchaser
{
public:
    Promises::Future<PurchaseResult> PurchaseGameSku(const IapStoreItem& item) override
    {
        Bought.push_back(item.SkuId());
        return Requests.Add();
    }
    void Dispose() override
    {
        ++Disposals;
        Requests.CancelAll();
    }
    PendingRequests<PurchaseResult> Requests;
    std::vector<std::string> Bought;
    int Disposals = 0;
};

class FakeCountryCodeProvider final : public Internal::ICountryCodeProvider
{
public:
    explicit FakeCountryCodeProvider(std::string code = "NL") : Code(std::move(code)) {}
    std::string GetCountryCode() override { return Code; }
    std::string Code;
};

// One converted SKU priced in Gems; every map present (as the catalogue provider makes them).
inline ServerStoreInfo::SkuInfo Sku(std::string id, std::int32_t gems = 30, std::string offerId = "offer")
{
    ServerStoreInfo::SkuInfo sku;
    sku.SkuId = std::move(id);
    sku.CanBePurchased = true;
    auto price = std::make_shared<AmountMap>();
    price->TryAdd("Gems", gems);
    sku.VirtualCurrencyPrice = std::move(price);
    sku.VirtualCurrencyGranted = std::make_shared<AmountMap>();
    sku.PresentationData = std::make_shared<TextMap>();
    sku.RuleData = std::make_shared<RuleDataMap>();
    sku.ItemQuantities = std::make_shared<AmountMap>();
    sku.OfferId = std::move(offerId);
    return sku;
}

// A catalogue of the given SKUs with a Gems balance and a token.
inline ServerStoreInfo Catalogue(std::vector<ServerStoreInfo::SkuInfo> items, std::int32_t gems = 100,
                                 std::vector<ServerStoreInfo::SkuInfo> blocked = {})
{
    ServerStoreInfo info;
    info.Items = std::move(items);
    info.BlockedItems = std::move(blocked);
    info.Balances.emplace_back("Gems", gems);
    info.PlayerToken = "token";
    return info;
}

// Records what the platform log writes while it lives, and leaves the log service as it found it (no streams, no
// channel levels, Verbose at most).
class IapLogRecorder
{
public:
    IapLogRecorder()
    {
        Reset();
        Debugging::LogService::RegisterLogStream(m_stream);
    }
    ~IapLogRecorder() { Reset(); }
    IapLogRecorder(const IapLogRecorder&) = delete;
    IapLogRecorder& operator=(const IapLogRecorder&) = delete;

    // The messages of one level on the "IAP" channel (assertions go to the default channel: see Asserts).
    [[nodiscard]] std::vector<std::string> Messages(Debugging::LogLevel level) const
    {
        std::vector<std::string> found;
        for (const auto& line : m_stream->Lines)
            if (line.Channel == IapConstants::LogChannelName && line.Level == level)
                found.push_back(line.Message);
        return found;
    }
    // The assertion reports (Error lines of the default channel).
    [[nodiscard]] std::vector<std::string> Asserts() const
    {
        std::vector<std::string> found;
        for (const auto& line : m_stream->Lines)
            if (line.Channel.empty() && line.Level == Debugging::LogLevel::Error)
                found.push_back(line.Message);
        return found;
    }
    [[nodiscard]] bool Logged(std::string_view text) const
    {
        for (const auto& line : m_stream->Lines)
            if (line.Message.find(text) != std::string::npos)
                return true;
        return false;
    }
    [[nodiscard]] std::size_t LineCount() const { return m_stream->Lines.size(); }

private:
    static void Reset()
    {
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::ClearChannelMaxLogLevels();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
    }
    std::shared_ptr<Debugging::Testing::RecordingStream> m_stream =
        std::make_shared<Debugging::Testing::RecordingStream>();
};

// A test with the recorder.
class IapLogFixture : public testing::Test
{
protected:
    [[nodiscard]] std::vector<std::string> Messages(Debugging::LogLevel level) const { return Log.Messages(level); }
    [[nodiscard]] std::vector<std::string> Asserts() const { return Log.Asserts(); }
    [[nodiscard]] bool Logged(std::string_view text) const { return Log.Logged(text); }
    IapLogRecorder Log;
};

} // namespace Corvane::Platform::InAppPurchases::Testing

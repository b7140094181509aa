// Feeds arbitrary bytes to the contact import's readers of contact data, through the client's own channel to its
// Android object: the request service asks (the contact list, whose names it blanks when they only repeat an
// address, the Android version, the permission, the settings page, an SMS), the fake Android object answers as
// scripted (held for the frame, at once, late, never, under an unknown id, malformed), and the input adds messages of
// its own to the receiver (any mode, name, id and contents, or a call that is no message) and requests of its own to
// the fake (whose reader takes the SMS request's JSON). Frames pass and the clock moves past the time-outs. Nothing
// crashes, and every request of the service ends exactly once: answered, refused, timed out or cancelled.

#include "contacts/import/AbiNative.h"
#include "contacts/import/AndroidRequestService.h"
#include "engine/AndroidBridge.h"
#include "engine/FakeAddressBookManagedApi.h"
#include "fuzz/DiscardingLogStream.h"
#include "fuzz/FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

namespace Abi = Corvane::Platform::AddressBookImport;
namespace Promises = Corvane::Platform::Promises;
using Fake = Ruvadi::Engine::FakeAddressBookManagedApi;
using Ruvadi::Engine::AndroidArgs;
using Ruvadi::Fuzz::Require;

constexpr std::array<const char*, 6> kRequestNames = {"HasReadContactPermission", "RequestReadContactPermission",
                                                      "OpenAppSettings",          "GetAndroidVersion",
                                                      "GetContactList",           "SendSms"};
constexpr std::array<const char*, 5> kModes = {"Response", "TwoWayRequest", "OneWayRequest", "2", "Responses"};
// Every way the fake can answer except from a thread of its own, which would make a run depend on timing.
constexpr std::array<Fake::Answer, 6> kAnswers = {Fake::Answer::OwnThread, Fake::Answer::AtOnce,
                                                  Fake::Answer::Late,      Fake::Answer::Never,
                                                  Fake::Answer::UnknownId, Fake::Answer::MalformedJson};
constexpr std::array<Fake::Permission, 3> kPermissions = {Fake::Permission::NotAsked, Fake::Permission::Granted,
                                                          Fake::Permission::Denied};

enum class Step : std::uint8_t
{
    Ask,
    Script,
    Permission,
    Reply,
    Call,
    Frame,
    Wait,
    ReleaseLate,
};

// Text the client itself would send: its texts are UTF-8, for which ASCII stands in here.
std::string ClientText(FuzzedDataProvider& input)
{
    auto text = input.ConsumeRandomLengthString(64);
    for (auto& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
    return text;
}

// One run of the channel: the fake Android object (its answers held for the frame), the process's contact channel
// made afresh over it, and the request service. Made for each input, since the fake keeps every call it was given.
class Channel
{
public:
    Channel()
    {
        m_fake->SetDelivery(Ruvadi::Engine::FakeJavaObject::Delivery::Held);
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, Fake::ClassName, m_fake);
        Abi::AbiNative::Reset();
        Abi::AbiNative::Configure(&m_bridge, [this] { return m_seconds; });
        m_service = std::make_unique<Abi::AndroidRequestService>();
        m_service->Update(); // starts the channel, which hands the fake its receiver
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel()
    {
        m_service.reset();
        Abi::AbiNative::Reset();
    }

    void Run(FuzzedDataProvider& input)
    {
        while (input.remaining_bytes() > 0)
        {
            switch (input.PickValueInArray({Step::Ask, Step::Script, Step::Permission, Step::Reply, Step::Call,
                                            Step::Frame, Step::Wait, Step::ReleaseLate}))
            {
            case Step::Ask:
                Ask(input);
                break;
            case Step::Script:
            {
                const char* name = input.PickValueInArray(kRequestNames);
                m_fake->SetAnswer(name, input.PickValueInArray(kAnswers));
                break;
            }
            case Step::Permission:
                m_fake->SetPermission(input.PickValueInArray(kPermissions));
                m_fake->SetDialogGrants(input.ConsumeBool());
                m_fake->SetGrantInSettings(input.ConsumeBool());
                break;
            case Step::Reply:
                Reply(input);
                break;
            case Step::Call:
                Call(input);
                break;
            case Step::Frame:
                Frame();
                break;
            case Step::Wait:
                m_seconds += input.ConsumeIntegralInRange<int>(0, 40);
                Frame();
                break;
            case Step::ReleaseLate:
                m_fake->ReleaseLate();
                break;
            }
        }
        Frame();
        Abi::AbiNative::Reset();
        for (const int ended : *m_endings)
            Require(ended == 1);
    }

private:
    template <typename T> void Track(Promises::Future<T> future)
    {
        const std::size_t index = m_endings->size();
        m_endings->push_back(0);
        future.OnSucceeded([endings = m_endings, index](const T&) { ++(*endings)[index]; })
            .OnFailed([endings = m_endings, index](const Promises::ExceptionPtr&) { ++(*endings)[index]; })
            .Dispose();
    }

    void Ask(FuzzedDataProvider& input)
    {
        const auto name = input.ConsumeIntegralInRange<std::size_t>(0, kRequestNames.size() - 1);
        switch (name)
        {
        case 0:
            Track(m_service->HasReadContactPermission());
            break;
        case 1:
            Track(m_service->RequestReadContactPermission());
            break;
        case 2:
            m_service->OpenAppSettings();
            break;
        case 3:
            Track(m_service->GetNativeVersion());
            break;
        case 4:
            Track(m_service->GetContactList());
            break;
        default:
        {
            auto address = ClientText(input);
            Require(m_service->SendSms(address, ClientText(input)));
            break;
        }
        }
        m_sent.push_back(kRequestNames[name]);
    }

    // A message of the Android side to the receiver: mostly a reply to a request the channel sent (ids count from 1
    // over every send), otherwise any message, or a call that is not one.
    void Reply(FuzzedDataProvider& input)
    {
        const auto receiver = m_fake->Receiver();
        Require(receiver != nullptr);
        const auto mode = input.ConsumeIntegralInRange<std::size_t>(0, kModes.size());
        std::string modeText = mode < kModes.size() ? std::string(kModes[mode]) : input.ConsumeRandomLengthString(16);
        std::string name;
        std::int32_t id = 0;
        if (!m_sent.empty() && input.ConsumeBool())
        {
            const auto index = input.ConsumeIntegralInRange<std::size_t>(0, m_sent.size() - 1);
            name = m_sent[index];
            id = static_cast<std::int32_t>(index + 1);
        }
        else
        {
            name = input.ConsumeRandomLengthString(32);
            id = input.ConsumeIntegral<std::int32_t>();
        }
        std::string json = input.ConsumeRandomLengthString(1024);
        if (input.ConsumeIntegralInRange<int>(0, 15) == 0)
        {
            receiver->Invoke(input.ConsumeBool() ? "ReceiveNativeMessage" : "ReceiveNativeMessages",
                             AndroidArgs{std::move(modeText), std::move(name), std::move(json)});
            return;
        }
        receiver->Invoke("ReceiveNativeMessage",
                         AndroidArgs{std::move(modeText), std::move(name), id, std::move(json)});
    }

    // A request of the input's own to the fake, as the channel would send it: its reader takes the mode, the name
    // and the SMS request's JSON.
    void Call(FuzzedDataProvider& input)
    {
        // Mostly the method the channel calls; now and then one the fake does not know.
        const char* method = input.ConsumeIntegralInRange<int>(0, 15) != 0 ? "receiveMessage" : "receiveMessages";
        const auto mode = input.ConsumeIntegralInRange<std::size_t>(0, kModes.size());
        std::string modeText = mode < kModes.size() ? std::string(kModes[mode]) : input.ConsumeRandomLengthString(16);
        const auto name = input.ConsumeIntegralInRange<std::size_t>(0, kRequestNames.size());
        std::string nameText =
            name < kRequestNames.size() ? std::string(kRequestNames[name]) : input.ConsumeRandomLengthString(32);
        // An id the channel never used, so that an answer finds no request waiting.
        const std::int32_t id = 1'000'000 + input.ConsumeIntegralInRange<std::int32_t>(0, 1'000'000);
        (void)m_fake->Call(
            method, AndroidArgs{std::move(modeText), std::move(nameText), id, input.ConsumeRandomLengthString(512)});
    }

    void Frame()
    {
        m_fake->DeliverHeld();
        m_service->Update();
    }

    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<Fake> m_fake = std::make_shared<Fake>();
    std::unique_ptr<Abi::AndroidRequestService> m_service;
    double m_seconds = 100.0;
    std::vector<const char*> m_sent;
    std::shared_ptr<std::vector<int>> m_endings = std::make_shared<std::vector<int>>();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Ruvadi::Fuzz::DiscardingLogStream::Install(), true);
    (void)quiet;
    FuzzedDataProvider input(data, size);
    Channel channel;
    channel.Run(input);
    return 0;
}

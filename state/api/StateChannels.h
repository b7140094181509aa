#pragma once
// The typed channels of the state managers' records and templates, for managers that hold them by run-time type.
// A listener subscribes by C++ type (the template pairs of one kind, the added or changed records of one record
// type, or their deletions as Core::Deleted<T>); the manager sends a message of no particular type
// (Protocol::MessageRef) and it reaches the StaticCh of its type. A type gets its sender with its first
// subscription, so a type nobody listens to has no channel and its sends do nothing. Main thread only.
//
//     m_subs.Move(StateChannels::SubscribeRecords<PlayerProfileProto>([this](const PlayerProfileProto& p) { ... }));
//     m_subs.Move(StateChannels::SubscribeDeleted<PlayerProfileProto>([](const Core::Deleted<PlayerProfileProto>&)
//     {})); m_subs.Move(StateChannels::SubscribeTemplates<ClientSettingsProto>([](const GmtPair<ClientSettingsProto>&)
//     {}));

#include "core/ChList.h"
#include "core/Deleted.h"
#include "core/StaticCh.h"
#include "protocol/core/MessageRef.h"
#include "state/api/GmtPair.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Ruvadi::State
{

class StateChannels
{
public:
    StateChannels() = delete;

    template <class T, class F> [[nodiscard]] static Core::ChList SubscribeTemplates(F listener)
    {
        Senders(Stream::Template)[&T::kMessageInfo] = [](std::string_view id, Protocol::MessageRef payload)
        {
            Core::StaticCh<GmtPair<T>>::Send(GmtPair<T>{std::string(id), *payload.As<T>()});
        };
        return Core::StaticCh<GmtPair<T>>::Subscribe(std::move(listener));
    }
    template <class T, class F> [[nodiscard]] static Core::ChList SubscribeRecords(F listener)
    {
        Senders(Stream::Record)[&T::kMessageInfo] = [](std::string_view, Protocol::MessageRef record)
        {
            Core::StaticCh<T>::Send(*record.As<T>());
        };
        return Core::StaticCh<T>::Subscribe(std::move(listener));
    }
    template <class T, class F> [[nodiscard]] static Core::ChList SubscribeDeleted(F listener)
    {
        Senders(Stream::Deleted)[&T::kMessageInfo] = [](std::string_view, Protocol::MessageRef record)
        {
            Core::StaticCh<Core::Deleted<T>>::Send(Core::Deleted<T>(*record.As<T>()));
        };
        return Core::StaticCh<Core::Deleted<T>>::Subscribe(std::move(listener));
    }

    // Each sends on the channel of the message's type; false when that type has no channel (nothing is sent).
    static bool SendTemplate(std::string_view templateId, Protocol::MessageRef payload)
    {
        return Send(Stream::Template, templateId, payload);
    }
    static bool SendRecord(Protocol::MessageRef record) { return Send(Stream::Record, {}, record); }
    static bool SendDeleted(Protocol::MessageRef record) { return Send(Stream::Deleted, {}, record); }

private:
    enum class Stream
    {
        Template,
        Record,
        Deleted,
    };
    using SendFn = void (*)(std::string_view templateId, Protocol::MessageRef message);
    using SenderMap = std::unordered_map<const Protocol::MessageInfo*, SendFn>;

    static SenderMap& Senders(Stream stream) { return s_senders[static_cast<std::size_t>(stream)]; }
    static bool Send(Stream stream, std::string_view templateId, Protocol::MessageRef message)
    {
        if (message.Type == nullptr || message.Message == nullptr)
            return false;
        const auto& senders = Senders(stream);
        const auto found = senders.find(message.Type);
        if (found == senders.end())
            return false;
        found->second(templateId, message);
        return true;
    }

    // The channels' own table beside the StaticCh slots they send on, filled by subscriptions.
    static inline std::array<SenderMap, 3> s_senders;
};

} // namespace Ruvadi::State

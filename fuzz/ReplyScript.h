#pragma once
// The server's answers to the calls a fuzz target scripts on the plug-in's fake, one per call in order: each an RPC
// status and the reply bytes. A call past the last answer fails with ServerError and no reply, so a client that
// asks again and again (a paged download) ends when the script does. Read from an input, entry after entry:
//
//     status byte   below 0x80 success; otherwise its low five bits are the status as a number (0 to 31: every
//                   RpcStatus, and numbers none names)
//     length        two bytes, the little end first
//     reply         that many bytes, or what is left of the input
//
// Answer is the fake's handler; the fake calls it on the thread that sends the RPC (the main thread here).

#include "platform/mirrin/RpcStatus.h"
#include "platform/mirrin/tests/KestroFakeControl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <utility>

namespace Ruvadi::Fuzz
{

class ReplyScript
{
public:
    struct Reply
    {
        std::int32_t Status = static_cast<std::int32_t>(Corvane::Platform::Mirrin::Rpc::RpcStatus::Success);
        std::string Bytes;
    };

    // Every entry of the bytes, the last one cut where they end.
    [[nodiscard]] static std::deque<Reply> Read(std::span<const std::uint8_t> bytes)
    {
        std::deque<Reply> replies;
        std::size_t at = 0;
        while (at < bytes.size())
        {
            Reply reply;
            const std::uint8_t status = bytes[at++];
            if (status >= 0x80)
                reply.Status = status & 0x1f;
            std::size_t length = 0;
            for (int i = 0; i < 2 && at < bytes.size(); ++i)
                length |= static_cast<std::size_t>(bytes[at++]) << (8 * i);
            length = std::min(length, bytes.size() - at);
            reply.Bytes.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
            at += length;
            replies.push_back(std::move(reply));
        }
        return replies;
    }

    void Reset(std::deque<Reply> replies)
    {
        m_replies = std::move(replies);
        m_calls = 0;
    }

    // Calls answered since the last Reset, past the script's end included.
    [[nodiscard]] int Calls() const { return m_calls; }
    [[nodiscard]] bool Exhausted() const { return m_replies.empty(); }

    static std::int32_t Answer(void* user, std::int32_t, const std::uint8_t*, std::int32_t,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<ReplyScript*>(user);
        ++self.m_calls;
        if (self.m_replies.empty())
            return static_cast<std::int32_t>(Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError);
        const Reply reply = std::move(self.m_replies.front());
        self.m_replies.pop_front();
        write(writeContext, reinterpret_cast<const std::uint8_t*>(reply.Bytes.data()),
              static_cast<std::int32_t>(reply.Bytes.size()));
        return reply.Status;
    }

private:
    std::deque<Reply> m_replies;
    int m_calls = 0;
};

} // namespace Ruvadi::Fuzz

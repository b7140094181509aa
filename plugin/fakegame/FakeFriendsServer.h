#pragma once
// The fake game server's side of the friends feature: the friend-cap check of an accept
// (VALIDATE_ACCEPT_FRIEND_INVITE, 1806), answered with both lists having room unless a script names the next
// answers' full flags. A request that does not parse is an action error. The stand-in calls it on the thread that
// sends the RPC; the state is locked.
//
//     FakeFriendsServer friends(control);
//     friends.Install();
//     friends.ScriptFullFlags({{.Host = true, .Sender = false}});   // the next check: the player's list is full

#include "platform/mirrin/tests/KestroFakeControl.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeFriendsServer
{
public:
    static constexpr std::int32_t kValidateAcceptFriendInvite = 1806;

    struct FullFlags
    {
        bool Host = false;   // the accepting player's list
        bool Sender = false; // the inviter's list
    };

    explicit FakeFriendsServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control);
    ~FakeFriendsServer();
    FakeFriendsServer(const FakeFriendsServer&) = delete;
    FakeFriendsServer& operator=(const FakeFriendsServer&) = delete;

    void Install();
    // The next checks answer these flags, in order; then both lists have room again.
    void ScriptFullFlags(std::vector<FullFlags> answers);
    // The inviters' account ids of the checks answered, in order.
    [[nodiscard]] std::vector<std::string> CheckedSenders() const;
    // One check's answer (the stand-in's callback calls it): the RPC status, the reply's bytes in reply.
    std::int32_t Answer(std::string_view request, std::string& reply);

private:
    static std::int32_t OnAction(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                 Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    bool m_installed = false;
    mutable std::mutex m_lock;
    std::deque<FullFlags> m_script;
    std::vector<std::string> m_checked;
};

} // namespace Ruvadi::Plugin::FakeGame

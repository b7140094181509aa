// The friends list's rebuild of 400 friends and 100 invites (the invites replaced from a reply, the friends from the
// cache, the rows in order and the list's line), against sorting the same 500 names alone.

#include "social/friends/FriendsListRows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Social::Friends;
namespace Protos = Corvane::Platform::Internal::Protos;

constexpr int kFriends = 400;
constexpr int kInvites = 100;

// Names that do not arrive in order: a fixed scramble of the index.
std::string NameOf(int index)
{
    return "Player" + std::to_string((index * 7919) % 100003);
}

struct Fixture
{
    Fixture()
    {
        invites.Result = Protos::GetIncomingFriendInvitesOutProto::Types::Result::SUCCESS;
        for (int i = 0; i < kInvites; ++i)
        {
            auto& player = invites.Invites.emplace_back().Player.Mutable();
            player.Codename = NameOf(kFriends + i);
            player.CvxAccountId = "cvx-i" + std::to_string(i);
            player.PlayerId = "pl-i" + std::to_string(i);
        }
        for (int i = 0; i < kFriends; ++i)
        {
            const std::string id = "cvx-f" + std::to_string(i);
            friends[id] = FriendsData{.PlayerCvxAccountId = id, .PlayerCodeName = NameOf(i), .FlagForRemoval = false};
        }
    }
    Protos::GetIncomingFriendInvitesOutProto invites;
    IFriendsManager::FriendsMap friends;
};

void BM_FriendsListRebuild(benchmark::State& state)
{
    const Fixture fixture;
    for (auto _ : state)
    {
        FriendsListRows rows;
        rows.SetInvites(fixture.invites);
        rows.SetFriends(fixture.friends);
        const auto built = rows.Rows();
        auto line = FriendsListRows::Describe(built, FriendsListRows::CapText(fixture.friends.size(), 500));
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_FriendsListRebuild)->Unit(benchmark::kMicrosecond);

void BM_SortTheSameNames(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int i = 0; i < kFriends + kInvites; ++i)
        names.push_back(NameOf(i));
    for (auto _ : state)
    {
        auto copy = names;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SortTheSameNames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

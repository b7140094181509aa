#include "combat/core/SessionObjectPool.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The pool behind a fight's events and results: blocks come back for reuse, and the pool outlives its owner
// for as long as any block is out (under AddressSanitizer an early free shows as a use after free, a pool that
// never goes as a leak).

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVADI_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RUVADI_TEST_ASAN 1
#endif

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;

struct Pool
{
    SessionObjectPool* pool = new SessionObjectPool;
    ~Pool()
    {
        if (pool != nullptr)
            pool->Release();
    }
};

TEST(SessionObjectPool, CountsItsBlocksAndHandsAFreedOneOutAgain)
{
    Pool p;
    void* small = p.pool->Allocate(40);
    void* large = p.pool->Allocate(4000);
    EXPECT_EQ(p.pool->BlocksOut(), 2u);
    p.pool->Deallocate(small, 40);
    p.pool->Deallocate(large, 4000);
    EXPECT_EQ(p.pool->BlocksOut(), 0u);
#if !defined(RUVADI_TEST_ASAN)
    // Same size class (33 to 48 bytes): the freed block.
    void* again = p.pool->Allocate(48);
    EXPECT_EQ(again, small);
    p.pool->Deallocate(again, 48);
#endif
}

TEST(SessionObjectPool, SharedObjectsKeepTheirValuesWhileOthersComeAndGo)
{
    Pool p;
    // Each object is made with a value of its own; some are dropped along the way and their blocks reused.
    std::vector<std::pair<std::shared_ptr<EventHealth>, int>> events;
    std::vector<std::pair<std::shared_ptr<std::vector<int>>, int>> lists;
    for (int i = 0; i < 2000; ++i)
    {
        auto e = std::allocate_shared<EventHealth>(PoolAllocator<EventHealth>(*p.pool));
        e->Health = i;
        events.emplace_back(e, i);
        lists.emplace_back(std::allocate_shared<std::vector<int>>(PoolAllocator<std::vector<int>>(*p.pool), 3, i), i);
        if (i % 3 == 0)
        {
            events.erase(events.begin() + (i / 3) % static_cast<int>(events.size()));
            lists.erase(lists.begin());
        }
    }
    for (const auto& [e, value] : events)
        EXPECT_EQ(e->Health, value);
    for (const auto& [l, value] : lists)
        EXPECT_EQ(*l, std::vector<int>(3, value));
    EXPECT_EQ(p.pool->BlocksOut(), events.size() + lists.size());
}

TEST(SessionObjectPool, AReleasedPoolLastsUntilItsLastBlockComesBack)
{
    auto* pool = new SessionObjectPool;
    auto e = std::allocate_shared<EventHealth>(PoolAllocator<EventHealth>(*pool));
    e->Health = 17;
    pool->Release();
    EXPECT_EQ(e->Health, 17);
    EXPECT_EQ(pool->BlocksOut(), 1u);
    e.reset(); // the pool goes with it
}

TEST(SessionObjectPool, EventsAndResultsOutliveTheirSession)
{
    const FightFixture f = LoadFixture("first-fight");
    std::vector<std::shared_ptr<Event>> kept;
    std::vector<EventKind> kinds;
    std::vector<int> resultTargets;
    {
        Session session(BorrowedFightData{f.Record, f.Constants, f.Record.RandomSeed}, SessionRunner::OnLog{}, false);
        while (auto e = session.GetNextEvent())
        {
            kinds.push_back(e->Kind());
            if (e->Kind() == EventKind::Result)
                for (const auto& r : static_cast<const EventResult&>(*e).Result)
                    resultTargets.push_back(r->TargetID());
            kept.push_back(std::move(e));
        }
        ASSERT_FALSE(kept.empty());
    }
    // The session is gone; its events and their results are still whole.
    std::vector<EventKind> kindsAfter;
    std::vector<int> targetsAfter;
    for (const auto& e : kept)
    {
        kindsAfter.push_back(e->Kind());
        if (e->Kind() == EventKind::Result)
            for (const auto& r : static_cast<const EventResult&>(*e).Result)
                targetsAfter.push_back(r->TargetID());
    }
    EXPECT_EQ(kindsAfter, kinds);
    EXPECT_EQ(targetsAfter, resultTargets);
    kept.clear(); // the session's pool goes with the last of them
}

} // namespace
} // namespace Ruvadi::Combat::Core

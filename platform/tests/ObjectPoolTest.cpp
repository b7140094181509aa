#include "platform/ObjectPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace Corvane::Platform
{
namespace
{

struct Widget
{
    int Value = 0;
};
struct Unregistered
{
};
struct NoDefault
{
    explicit NoDefault(int) {}
};
struct Shared
{
    int Uses = 0;
};
struct Registered
{
    int Tag = 0;
};
struct Cleared
{
};

std::string Message(const std::exception& e)
{
    return e.what();
}

TEST(ObjectPool, UnregisteredTypeFailsNamingIt)
{
    try
    {
        (void)ObjectPool::GetObject<Unregistered>();
        FAIL();
    }
    catch (const ObjectPool::UndefinedPoolException& e)
    {
        EXPECT_EQ(Message(e), "Attempt to get pooled object of type Unregistered when pool has not been created");
    }
    try
    {
        ObjectPool::PutObject(std::make_unique<Unregistered>());
        FAIL();
    }
    catch (const ObjectPool::UndefinedPoolException& e)
    {
        EXPECT_EQ(Message(e), "Attempt to put pooled object of type Unregistered when pool has not been created");
    }
}

TEST(ObjectPool, IdleObjectsComeBackLastInFirstOutAndAreReset)
{
    ObjectPool::CreatePool<Widget>([](Widget& w) { w.Value = 0; });
    auto a = ObjectPool::GetObject<Widget>();
    auto b = ObjectPool::GetObject<Widget>();
    a->Value = 1;
    b->Value = 2;
    auto* rawA = a.get();
    auto* rawB = b.get();
    ObjectPool::PutObject(std::move(a));
    ObjectPool::PutObject(std::move(b));
    auto first = ObjectPool::GetObject<Widget>();
    auto second = ObjectPool::GetObject<Widget>();
    auto third = ObjectPool::GetObject<Widget>();
    EXPECT_EQ(first.get(), rawB);
    EXPECT_EQ(second.get(), rawA);
    EXPECT_EQ(first->Value, 0) << "reset on the way back";
    EXPECT_NE(third.get(), rawA);
    EXPECT_NE(third.get(), rawB);
}

TEST(ObjectPool, SecondRegistrationKeepsTheFirstFunctions)
{
    ObjectPool::CreatePool<Registered>([] { return std::make_unique<Registered>(Registered{1}); }, nullptr);
    ObjectPool::CreatePool<Registered>([] { return std::make_unique<Registered>(Registered{2}); }, nullptr);
    EXPECT_EQ(ObjectPool::GetObject<Registered>()->Tag, 1);
}

TEST(ObjectPool, TypeWithoutParameterlessConstructorIsRefusedAndStaysUnregistered)
{
    try
    {
        ObjectPool::CreatePool<NoDefault>();
        FAIL();
    }
    catch (const ObjectPool::InvalidPoolTypeException& e)
    {
        EXPECT_EQ(Message(e),
                  "Can't create pool for class NoDefault because it doesn't have a parameterless constructor");
    }
    EXPECT_THROW((void)ObjectPool::GetObject<NoDefault>(), ObjectPool::UndefinedPoolException);
}

TEST(ObjectPool, ListsNeedNoRegistrationAndComeBackEmpty)
{
    auto list = ObjectPool::GetList<int>();
    EXPECT_TRUE(list.empty());
    list = {1, 2, 3};
    const auto* storage = list.data();
    ObjectPool::PutList(std::move(list));
    auto again = ObjectPool::GetList<int>();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(again.data(), storage) << "the capacity is kept";
    const std::set<int> source{4, 5};
    const auto pooled = ObjectPool::ToPooledList(source);
    EXPECT_EQ(pooled, (std::vector<int>{4, 5}));
}

TEST(ObjectPool, ClearKeepsRegistrations)
{
    ObjectPool::CreatePool<Cleared>();
    ObjectPool::PutObject(std::make_unique<Cleared>());
    EXPECT_EQ(ObjectPool::IdleCount<Cleared>(), 1u);
    ObjectPool::Clear();
    EXPECT_EQ(ObjectPool::IdleCount<Cleared>(), 0u);
    EXPECT_NE(ObjectPool::GetObject<Cleared>(), nullptr);
}

TEST(ObjectPool, WorkerThreadsShareTheLockedSideAndTheMarkedThreadHasItsOwn)
{
    ObjectPool::CreatePool<Shared>();
    ObjectPool::Clear();
    // With another thread marked as the main one, this thread takes the locked side like every worker: an object
    // put here is seen by a worker.
    std::thread([] { ObjectPool::MarkMainThread(); }).join();
    ObjectPool::PutObject(std::make_unique<Shared>());
    std::size_t seenByWorker = 0;
    std::thread([&] { seenByWorker = ObjectPool::IdleCount<Shared>(); }).join();
    EXPECT_EQ(seenByWorker, 1u);

    ObjectPool::MarkMainThread();
    EXPECT_EQ(ObjectPool::IdleCount<Shared>(), 0u) << "the main side has its own idle objects";

    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::vector<std::thread> workers;
    std::atomic<int> gets{0};
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    auto object = ObjectPool::GetObject<Shared>();
                    ++object->Uses;
                    ++gets;
                    ObjectPool::PutObject(std::move(object));
                }
            });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(gets.load(), kThreads * kRounds);
    std::size_t lockedIdle = 0;
    std::thread([&] { lockedIdle = ObjectPool::IdleCount<Shared>(); }).join();
    EXPECT_GE(lockedIdle, 1u);
    EXPECT_LE(lockedIdle, static_cast<std::size_t>(kThreads) + 1);
    EXPECT_EQ(ObjectPool::IdleCount<Shared>(), 0u) << "workers never touch the main side";
}

} // namespace
} // namespace Corvane::Platform

/*
 * Checks a handful of small type utilities: the size of an enum, a cache keyed by type, searches
 * in a type registry, a task lookup and the Deleted wrapper. The registry tests take up most of
 * it: MakeRegistry describes a few screen classes by hand, and the tests query them by interface,
 * by marker on a type and by marker on a static method. Each of those tests builds its own
 * registry, so they share no state.
 */
#include "core/Deleted.h"
#include "core/EnumSize.h"
#include "core/ReflectionHelper.h"
#include "core/TaskHelper.h"
#include "core/TypeCache.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace Ruvadi::Core
{

// The largest value comes first and there are gaps, so neither the member count, 3, nor the last
// member plus one, 2, gives the right size of 6.
enum class Sparse
{
    Five = 5,
    Zero = 0,
    One = 1,
};

// A specialization has to stand in a namespace that encloses the primary template, so this and
// Sparse are kept out of the unnamed namespace below.
template <> struct EnumMembers<Sparse>
{
    static constexpr Sparse Values[] = {Sparse::Five, Sparse::Zero, Sparse::One};
};

namespace
{

TEST(EnumSize, IsTheLargestValuePlusOneWhateverTheDeclarationOrder)
{
    // Proves that the size is usable at compile time; the run-time check repeats it as a reported
    // result.
    static_assert(EnumSize<Sparse>::Size() == 6);
    EXPECT_EQ(EnumSize<Sparse>::Size(), 6);
}

// Four reads of two types cost two lookups. The empty string for float must count as a stored
// answer, or its second read would raise the count to 3.
TEST(TypeCache, CallsTheLookupOncePerTypeAlsoForEmptyResults)
{
    int calls = 0;
    TypeCache<std::string> cache(
        [&calls](std::type_index type)
        {
            ++calls;
            return type == std::type_index(typeid(int)) ? std::string("int") : std::string();
        });
    EXPECT_EQ(cache.Get<int>(), "int");
    EXPECT_EQ(cache.Get<int>(), "int");
    EXPECT_EQ(cache.Get<float>(), "");
    EXPECT_EQ(cache.Get<float>(), "");
    EXPECT_EQ(calls, 2);
}

// The first lookup throws and must leave no entry behind, so the second read asks again and gets
// 7.
TEST(TypeCache, StoresNothingWhenTheLookupThrows)
{
    int calls = 0;
    TypeCache<int> cache(
        [&calls](std::type_index) -> int
        {
            if (++calls == 1)
                throw std::runtime_error("not ready");
            return 7;
        });
    EXPECT_THROW((void)cache.Get<int>(), std::runtime_error);
    EXPECT_EQ(cache.Get<int>(), 7);
}

class IScreen
{
public:
    virtual ~IScreen() = default;
    virtual void Show() = 0;
};
// Leaves Show unimplemented and so stays abstract. MapScreen reaches IScreen only through this
// class, which makes the searches follow more than one step.
class BaseScreen : public IScreen
{
};
class MapScreen final : public BaseScreen
{
public:
    void Show() override {}
};
class StoreScreen final : public IScreen
{
public:
    void Show() override {}
};
class Unrelated
{
};

// Carries an id so that a test can tell which of several markers was returned.
struct ScreenMarker final : Attribute
{
    explicit ScreenMarker(std::string id) : Id(std::move(id)) {}
    std::string Id;
};
struct BootMarker final : Attribute
{
};

// The order of the Add calls is the order the searches are expected to return. A base is passed as
// the second template argument, and interfaces and abstract classes are flagged by hand. MapScreen
// gets no marker of its own, and Init gets two, so that inherited and multiple markers can be
// tested.
TypeRegistry MakeRegistry()
{
    TypeRegistry registry;
    registry.Add<IScreen>("Ruvadi.UI.IScreen", "ui").Interface();
    registry.Add<BaseScreen, IScreen>("Ruvadi.UI.BaseScreen", "ui")
        .Abstract()
        .Marker(std::make_shared<ScreenMarker>("base"));
    registry.Add<MapScreen, BaseScreen>("Ruvadi.UI.MapScreen", "ui");
    registry.Add<Unrelated>("Ruvadi.Core.Unrelated", "core")
        .StaticMethod("Create", [] {}, {std::make_shared<BootMarker>()})
        .StaticMethod("Helper", [] {});
    registry.Add<StoreScreen, IScreen>("Ruvadi.UI.StoreScreen", "store")
        .Marker(std::make_shared<ScreenMarker>("store"))
        .StaticMethod("Init", [] {}, {std::make_shared<ScreenMarker>("a"), std::make_shared<BootMarker>()});
    return registry;
}

// IScreen and BaseScreen are left out as interface and abstract class. MapScreen is found although
// its registered base is BaseScreen.
TEST(ReflectionHelper, FindsOnlyConcreteImplementersInOrder)
{
    const auto registry = MakeRegistry();
    std::vector<std::string> found;
    ReflectionHelper::FindAllImplementers<IScreen>(registry,
                                                   [&](const TypeInfo& type) { found.push_back(type.FullName); });
    EXPECT_EQ(found, (std::vector<std::string>{"Ruvadi.UI.MapScreen", "Ruvadi.UI.StoreScreen"}));
}

// The flag decides whether markers of a base count: with true, MapScreen joins through BaseScreen.
TEST(ReflectionHelper, FindsMarkedTypesWithAndWithoutInheritedMarkers)
{
    const auto registry = MakeRegistry();
    auto names = [](const std::vector<const TypeInfo*>& types)
    {
        std::vector<std::string> out;
        for (const auto* type : types)
            out.push_back(type->FullName);
        return out;
    };
    EXPECT_EQ(names(ReflectionHelper::GetTypesWithAttribute<ScreenMarker>(registry, false)),
              (std::vector<std::string>{"Ruvadi.UI.BaseScreen", "Ruvadi.UI.StoreScreen"}));
    EXPECT_EQ(names(ReflectionHelper::GetTypesWithAttribute<ScreenMarker>(registry, true)),
              (std::vector<std::string>{"Ruvadi.UI.BaseScreen", "Ruvadi.UI.MapScreen", "Ruvadi.UI.StoreScreen"}));
}

// Helper has no marker and is skipped. Init is found under both kinds, each time paired with the
// marker of the requested type. The id is "a" and not "store", because the marker of the class
// does not count for its methods.
TEST(ReflectionHelper, FindsMarkedStaticMethodsWithTheirFirstMarker)
{
    const auto registry = MakeRegistry();
    const auto boot = ReflectionHelper::GetMethodsWithAttribute<BootMarker>(registry);
    ASSERT_EQ(boot.size(), 2u);
    EXPECT_EQ(boot[0].first->Name, "Create");
    EXPECT_EQ(boot[1].first->Name, "Init");
    const auto screens = ReflectionHelper::GetMethodsWithAttribute<ScreenMarker>(registry);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].second->Id, "a");
}

struct TaskProto
{
    std::string Id;
};

class FakeTemplates
{
public:
    // The key is copied into a string because a map with the default comparison can't be searched
    // by string_view. An unknown id gives null.
    template <typename T> std::shared_ptr<const T> TryGet(std::string_view id) const
    {
        ++Calls;
        const auto found = Tasks.find(std::string(id));
        return found == Tasks.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<const TaskProto>> Tasks;
    // Mutable because TryGet is const and still has to count.
    mutable int Calls = 0;
};

// An empty id gives null without a call to TryGet, as the count of 0 shows. An unknown id such as
// "t2" gives null as well.
TEST(TaskHelper, LooksUpTasksAndSkipsTheManagerForAnEmptyId)
{
    FakeTemplates templates;
    templates.Tasks["t1"] = std::make_shared<TaskProto>(TaskProto{"t1"});
    EXPECT_EQ(TaskHelper::GetTaskProtoById<TaskProto>("", templates), nullptr);
    EXPECT_EQ(templates.Calls, 0);
    EXPECT_EQ(TaskHelper::GetTaskProtoById<TaskProto>("t1", templates)->Id, "t1");
    EXPECT_EQ(TaskHelper::GetTaskProtoById<TaskProto>("t2", templates), nullptr);
}

TEST(Deleted, CarriesTheRemovedRecord)
{
    const Deleted<std::string> removed("quest-1");
    EXPECT_EQ(removed.Value, "quest-1");
}

} // namespace
} // namespace Ruvadi::Core

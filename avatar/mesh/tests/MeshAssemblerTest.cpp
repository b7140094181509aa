/*
 * Checks how mesh assemblers turn a model template, or an object that already stands in the scene,
 * into a mesh instance, and what disposing that instance does. Helpers and disposables are
 * attached as components and write into one shared call log, which the tests read to learn who
 * ran, in what order and how often. The fixture empties that log and supplies the runtime in which
 * templates, assemblers and parents are created. The remaining evidence comes from the placed
 * transform, the layer, captured log lines and the life token of a destroyed object.
 */
#include "avatar/mesh/AttachPointList.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/InstantiatedMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
namespace
{

// The log is reached through a function because the components that write to it hold no pointer to
// the test. It lives as long as the process, so entries of one test would show up in the next if
// the fixture did not clear it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

class RecordingHelper final : public Engine::Component, public IMeshAssemblerHelper
{
public:
    explicit RecordingHelper(std::string name, bool throws = false) : m_name(std::move(name)), m_throws(throws) {}
    void SetInstanceData(IMeshInstance& instance) override
    {
        // The mesh name is read at the moment of the call, so an entry like "first:Vest" also
        // proves that the instance already had its mesh when the helper ran. The entry is pushed
        // before the throw, so a failing helper still leaves its trace.
        Calls().push_back(m_name + ":" + (instance.Mesh() != nullptr ? instance.Mesh()->Name() : "-"));
        if (m_throws)
            throw std::runtime_error("helper broke");
    }

private:
    std::string m_name;
    bool m_throws;
};

class RecordingDisposable final : public Engine::Component, public IDisposable
{
public:
    explicit RecordingDisposable(std::string name) : m_name(std::move(name)) {}
    void Dispose() override { Calls().push_back("dispose " + m_name); }

private:
    std::string m_name;
};

class MeshAssemblerTest : public testing::Test
{
protected:
    // Runs before each test body, since gtest builds a new fixture object per test.
    MeshAssemblerTest() { Calls().clear(); }

    // The root gets one child so that a test can see whether a change made to the root also
    // reaches its descendants. The factory keeps the raw name pointer and runs later, when the
    // template is instantiated, so the text must outlive the template; the callers pass string
    // literals.
    std::shared_ptr<Engine::ObjectTemplate> Model(const char* name)
    {
        return std::make_shared<Engine::ObjectTemplate>(name,
                                                        [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                        {
                                                            Engine::GameObject& root = runtime.CreateObject(name);
                                                            runtime.CreateObject("Child").GetTransform().SetParent(
                                                                &root.GetTransform());
                                                            return root;
                                                        });
    }

    // A null model leaves the mesh unset, which is the failing case. The object name "Assembler"
    // matters too, because a test looks for it in the logged message.
    SimpleMeshAssembler& Assembler(const char* model)
    {
        auto& assembler = m_runtime.CreateObject("Assembler").AddComponent<SimpleMeshAssembler>();
        if (model != nullptr)
            assembler.Mesh = Model(model);
        assembler.ObjectGuid = "guid-1";
        return assembler;
    }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_F(MeshAssemblerTest, LocalSpacePlacementWritesTheWorldValuesBack)
{
    Engine::Transform& parent = m_runtime.CreateObject("Parent").GetTransform();
    parent.LocalPosition = {1, 0, 0};
    parent.LocalScale = {2, 2, 2};
    SimpleMeshAssembler& assembler = Assembler("Sword");
    // The position is meant in the parent's space: the parent stands at x = 1 with scale 2, so
    // local x = 1 becomes 1 + 2 * 1 = 3 in the world. The same 3 must then be found in the data,
    // which is why it is not const here.
    AbstractMeshData data({1, 0, 0}, Engine::Quaternion::Identity(), &parent);
    const auto instance = assembler.CreateInstanceLocalSpace(data, std::nullopt);
    ASSERT_NE(instance, nullptr);
    const Engine::Vector3 placed = instance->Mesh()->GetTransform().Position();
    EXPECT_FLOAT_EQ(placed.x, 3.0f);
    EXPECT_FLOAT_EQ(data.Position.x, 3.0f);
    EXPECT_EQ(data.Parent, &parent);
    EXPECT_EQ(instance->Mesh()->GetTransform().Parent(), &parent);

    // Without a parent there is no local space to place the mesh in, so the creation yields null
    // instead of falling back to world space.
    AbstractMeshData noParent({}, Engine::Quaternion::Identity(), nullptr);
    EXPECT_EQ(assembler.CreateInstanceLocalSpace(noParent, std::nullopt), nullptr);
}

TEST_F(MeshAssemblerTest, OnlyTheLocalSpaceCreationSetsTheLayerOverride)
{
    const int character = Engine::LayerMask::NameToLayer("Character");
    Engine::Transform& parent = m_runtime.CreateObject("Parent").GetTransform();
    SimpleMeshAssembler& assembler = Assembler("Cap");
    struct Case
    {
        const char* What;
        bool LocalSpace;
        int ExpectedLayer;
    };
    // Both rows ask for the same layer. Only the local space creation applies it; the world space
    // one takes the argument and leaves the layer at 0.
    const Case cases[] = {
        {"local space", true, character},
        {"world space", false, 0},
    };
    for (const Case& c : cases)
    {
        AbstractMeshData data({}, Engine::Quaternion::Identity(), &parent);
        const auto instance = c.LocalSpace ? assembler.CreateInstanceLocalSpace(data, character)
                                           : assembler.CreateInstance(data, character);
        ASSERT_NE(instance, nullptr) << c.What;
        EXPECT_EQ(instance->Mesh()->Layer(), c.ExpectedLayer) << c.What;
        // The child is checked as well as the root, so an override that stopped at the root would
        // fail here.
        EXPECT_EQ(instance->Mesh()->GetTransform().Children().front()->Owner().Layer(), c.ExpectedLayer) << c.What;
    }
}

TEST_F(MeshAssemblerTest, HelpersAreFoundOnceAndNotCalledOnAFailedCreation)
{
    SimpleMeshAssembler& empty = Assembler(nullptr);
    // The helper is attached before the creation, so an empty call log means that the failed
    // creation skipped it, not that there was none to call.
    empty.Owner().AddComponent<RecordingHelper>("early");
    Core::Testing::LogCapture capture;
    EXPECT_EQ(empty.CreateInstance(AbstractMeshData({}, {}, nullptr), std::nullopt), nullptr);
    EXPECT_TRUE(Calls().empty());
    ASSERT_EQ(capture.Lines.size(), 1U);
    EXPECT_NE(capture.Lines[0].Text.find("Mesh assembler 'Assembler' has no mesh"), std::string::npos);

    SimpleMeshAssembler& assembler = Assembler("Vest");
    assembler.Owner().AddComponent<RecordingHelper>("first");
    const auto first = assembler.CreateInstance(AbstractMeshData({}, {}, nullptr), std::nullopt);
    // Added after the first creation has already collected the helpers, so it must stay unused.
    // The second creation calls "first" again, which gives the same entry twice and a helper count
    // of 1.
    assembler.Owner().AddComponent<RecordingHelper>("late");
    const auto second = assembler.CreateInstance(AbstractMeshData({}, {}, nullptr), std::nullopt);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first:Vest", "first:Vest"}));
    EXPECT_EQ(assembler.Helpers().size(), 1U);
    EXPECT_EQ(dynamic_cast<SimpleMeshInstance&>(*first).Id(), "guid-1");
}

TEST_F(MeshAssemblerTest, AFailingHelperIsLoggedAndTheOthersStillRun)
{
    SimpleMeshAssembler& assembler = Assembler("Vest");
    assembler.Owner().AddComponent<RecordingHelper>("broken", true);
    assembler.Owner().AddComponent<RecordingHelper>("after");
    Core::Testing::LogCapture capture;
    const auto instance = assembler.CreateInstance(AbstractMeshData({}, {}, nullptr), std::nullopt);
    EXPECT_NE(instance, nullptr);
    // The throwing helper was added first, so the entry of "after" shows that the exception is
    // caught around a single helper and not around the whole loop. The creation still returns an
    // instance and logs one line with the exception's text.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"broken:Vest", "after:Vest"}));
    ASSERT_EQ(capture.Lines.size(), 1U);
    EXPECT_NE(capture.Lines[0].Text.find("helper broke"), std::string::npos);
}

TEST_F(MeshAssemblerTest, DisposingAnInstanceDisposesItsSiblingsThenDestroysIt)
{
    SimpleMeshAssembler& assembler = Assembler("Vest");
    const auto instance = assembler.CreateInstance(AbstractMeshData({}, {}, nullptr), std::nullopt);
    Engine::GameObject* root = instance->Mesh();
    root->AddComponent<RecordingDisposable>("a");
    root->AddComponent<RecordingDisposable>("b");
    // Once the instance is disposed, the root pointer may no longer be followed. The token can
    // still be asked whether the object is alive.
    const auto life = root->LifeToken();
    EXPECT_EQ(instance->Id(), "guid-1") << "the template's id";
    instance->Dispose();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"dispose a", "dispose b"}));
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(instance->Mesh(), nullptr);
    instance->Dispose(); // already destroyed: nothing
    EXPECT_EQ(Calls().size(), 2U);
}

TEST_F(MeshAssemblerTest, AHandleOfAModelBuiltInCodeDisposesLikeACopysAndGoesWithItsObject)
{
    Engine::GameObject& model = m_runtime.CreateObject("Built");
    model.AddComponent<RecordingDisposable>("provider");
    // This handle wraps an object that no assembler made, so its id starts empty and has to be set
    // by hand. Disposing it follows the same path as for an assembled copy: disposables on the
    // object run, the object is destroyed and the mesh reads as null.
    ObjectMeshInstance handle(model);
    EXPECT_TRUE(handle.Id().empty()) << "no assembler gave one";
    handle.SetId("hero-1");
    EXPECT_EQ(handle.Id(), "hero-1");
    EXPECT_EQ(handle.Mesh(), &model);
    const auto life = model.LifeToken();
    handle.Dispose();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"dispose provider"}));
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(handle.Mesh(), nullptr);
    handle.Dispose();
    EXPECT_EQ(Calls().size(), 1U);

    Engine::GameObject& other = m_runtime.CreateObject("Gone");
    const ObjectMeshInstance gone(other);
    // The object goes away through the runtime, without the handle being told. The handle must
    // then answer null and not a stale pointer.
    m_runtime.Destroy(other);
    EXPECT_EQ(gone.Mesh(), nullptr) << "destroyed by other means";
}

TEST_F(MeshAssemblerTest, AnInstantiatedAssemblerMovesItselfEveryTime)
{
    Engine::GameObject& object = m_runtime.CreateObject("Standing");
    auto& assembler = object.AddComponent<InstantiatedMeshAssembler>();
    object.AddComponent<RecordingHelper>("helper");
    Engine::Transform& parent = m_runtime.CreateObject("Parent").GetTransform();
    parent.LocalPosition = {0, 5, 0};
    // The first creation hangs the object under the parent, the second passes no parent and must
    // detach it again. If the old parent stayed, the parent check below would fail.
    const auto first = assembler.CreateInstance(AbstractMeshData({1, 0, 0}, {}, &parent), std::nullopt);
    const auto second = assembler.CreateInstance(AbstractMeshData({2, 0, 0}, {}, nullptr), std::nullopt);
    EXPECT_EQ(first->Mesh(), &object);
    EXPECT_EQ(second->Mesh(), &object);
    EXPECT_EQ(object.GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 2.0f);
    // One helper and two creations make two calls, so the helpers run on each creation although
    // the object is the same one both times.
    EXPECT_EQ(Calls().size(), 2U);
    EXPECT_EQ(assembler.TransformMesh(), &object);
}

} // namespace
} // namespace Ruvadi::Avatar::Mesh

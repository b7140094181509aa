// Looks in a burst: 50 looks given to one avatar in one frame while every part load takes 5 frames. The update
// loop must apply the first look and then only the newest, one after the other: exactly 2 part updates (2 content
// lists loaded) and never two loads at once, or the run fails. Counted, not timed: the time is the whole burst with
// its frames.

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarSettings.h"
#include "avatar/BodyPart.h"
#include "avatar/PartSet.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Avatar = Ruvadi::Avatar;
namespace Engine = Ruvadi::Engine;
namespace Content = Ruvadi::Boot::Content;
using Ruvadi::Core::Singleton;

// Object names run from Hat0 to Hat49, so the look that must win is always number kLooks - 1.
constexpr int kLooks = 50;
// Counted in calls of SlowContent::Frame. Two loads one after the other take 10 frames, well
// inside the 20 that the frame loop in Looks allows.
constexpr int kLoadFrames = 5;

// Empties the first scene name, whatever AppInfo sets by default, so the runtime is not given a
// scene to start with.
Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// Content lists that complete kLoadFrames frames after they start, counting the loads and the most at once.
class SlowContent final : public Content::CatalogFreeAssetLoader
{
public:
    // A list enters itself in the owner's m_pending by raw pointer when it loads, and leaves it
    // when it finishes or is disposed. The SlowContent must therefore outlive every list made from
    // it.
    class List final : public Content::IAssetList
    {
    public:
        explicit List(SlowContent& content) : m_content(&content) {}
        // A list dropped in the middle of a load still has to leave m_pending and give back its
        // place in Loading, or Frame would later tick a dead object.
        ~List() override { Dispose(); }
        void AddAsset(const Content::AssetReference& asset) override { m_addresses.push_back(asset.AssetGUID); }
        void AddAsset(std::string_view address) override { m_addresses.emplace_back(address); }
        // Only starts the load: the returned operation stays open until the fifth Tick completes
        // m_load.
        Engine::AsyncOperation Load() override
        {
            m_loading = true;
            ++m_content->Loads;
            ++m_content->Loading;
            // Taken after the increment, so a single load gives 1 and a second one started before
            // the first ends gives 2, which fails the run.
            m_content->MostLoading = std::max(m_content->MostLoading, m_content->Loading);
            m_framesLeft = kLoadFrames;
            m_content->m_pending.push_back(this);
            return m_load;
        }
        void Unload() override { Dispose(); }
        [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(m_addresses.size()); }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return m_loading; }
        [[nodiscard]] Engine::Object* GetObject(const Content::AssetReference& asset) override
        {
            // References and plain addresses share one lookup, because AddAsset stores the
            // AssetGUID as the address too.
            return GetObject(std::string_view(asset.AssetGUID));
        }
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            const auto found = m_content->Objects.find(std::string(address));
            // Null both for an unknown address and for a known one asked for before the load has
            // finished.
            return m_loaded && found != m_content->Objects.end() ? found->second : nullptr;
        }
        // Can run more than once, for instance from Unload and then from the destructor: the flags
        // are cleared the first time, so Loading goes down once at most. A list that finished was
        // already counted down in Tick and is skipped here.
        void Dispose() override
        {
            if (m_loading)
                --m_content->Loading;
            m_loaded = m_loading = false;
            std::erase(m_content->m_pending, this);
        }
        // One frame passed; true once it has finished.
        bool Tick()
        {
            // With kLoadFrames at 5 the counter goes 4, 3, 2, 1 and returns false each time; the
            // fifth call reaches 0 and finishes the load.
            if (--m_framesLeft > 0)
                return false;
            // The flags and the count change before Complete, so that code reacting to the
            // completion finds the list loaded, and a next load it starts is counted as 1 at once
            // and not as 2.
            m_loading = false;
            m_loaded = true;
            --m_content->Loading;
            // The operation is completed with a pointer to its result. A static int keeps that
            // pointer valid after Tick returns; its value is not used.
            static int s_done = 0;
            m_load.Complete(&s_done);
            return true;
        }

    private:
        SlowContent* m_content;
        std::vector<std::string> m_addresses;
        Engine::AsyncOperationHandle<int> m_load;
        int m_framesLeft = 0;
        bool m_loading = false;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Content::IAssetList> MakeList() override { return std::make_shared<List>(*this); }

    void Frame()
    {
        // Walks a copy because completing a load can lead to a new Load or a Dispose, and both
        // change m_pending. A list that starts during this pass gets its first tick in the next
        // frame.
        const std::vector<List*> pending = m_pending;
        for (List* list : pending)
            if (list->Tick())
                std::erase(m_pending, list);
    }

    // Template objects by address. The pointers do not own; the objects are created in the runtime
    // of the same iteration.
    std::map<std::string, Engine::GameObject*> Objects;
    // Loads only grows and is the number of part updates reported; Loading falls again as loads
    // end, and MostLoading keeps its peak.
    int Loads = 0;
    int Loading = 0;
    int MostLoading = 0;

private:
    std::vector<List*> m_pending;
};

// A factory of empty models (the burst is about the loop, not the models); copies of the body keep it.
class EmptyModels final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    // There is no state to copy, so a fresh assembler is a full clone.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override { return std::make_shared<EmptyModels>(); }

protected:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int>) override
    {
        // Each model is a new object named after the part that owns the assembler, hung under the
        // parent the caller chose. It carries a mesh instance component and no geometry.
        auto& model = GetRuntime().CreateObject(Owner().Name() + " model");
        model.GetTransform().SetParent(data.Parent);
        model.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        return model.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
    }
};

// Makes the object that stands for a loaded part. The base part is of type TESTING and stays
// active; a hat is of type HEAD and is switched off, as it serves only as a template.
Engine::GameObject& PartTemplate(Engine::Runtime& runtime, const std::string& name, bool base)
{
    auto& object = runtime.CreateObject(name);
    if (!base)
        object.SetActive(false);
    auto& part = object.AddComponent<Avatar::BodyPart>();
    part._type = base ? Ruvadi::Protos::Gmt::AvPartProto_Type::TESTING : Ruvadi::Protos::Gmt::AvPartProto_Type::HEAD;
    object.AddComponent<EmptyModels>();
    return object;
}

// Every iteration builds its own runtime, content and avatar, so the counters start from zero and
// one burst cannot help the next.
void Looks(benchmark::State& state)
{
    int updates = 0;
    int most = 0;
    for (auto _ : state)
    {
        auto runtime = std::make_shared<Engine::Runtime>(std::make_shared<Engine::ManualClock>(), NoFirstScene(),
                                                         Engine::DeviceInfo{});
        SlowContent content;
        Ruvadi::State::Rules::GmtStore templates;
        std::vector<Ruvadi::Protos::Gmt::RuvadiGMTProto> envelopes;
        for (int look = 0; look < kLooks; ++look)
        {
            // One name ties three things together: for look 7, the content address and object name
            // are Hat7, the part's U3DBodyParts holds Hat7, and the template id is AVCO_Hat7. A
            // mismatch would leave the look without a part to load.
            const std::string name = std::string("Hat") + std::to_string(look);
            content.Objects[name] = &PartTemplate(*runtime, name, false);
            Ruvadi::Protos::Gmt::AvPartProto part;
            part.Type = Ruvadi::Protos::Gmt::AvPartProto_Type::HEAD;
            part.U3DBodyParts = {name};
            Ruvadi::Protos::Gmt::AvatarCollectableProto collectable;
            collectable.SetPart(std::move(part));
            Ruvadi::Protos::Gmt::RuvadiGMTProto envelope;
            envelope.TemplateId = std::string("AVCO_") + name;
            envelope.SetAvatarCollectable(std::move(collectable));
            envelopes.push_back(std::move(envelope));
        }
        templates.SetTemplates(std::move(envelopes));
        // The slots are declared after the objects they publish, so they are released first when
        // the iteration ends.
        auto runtimeSlot = Singleton<Engine::Runtime>::Temp(runtime);
        auto contentSlot = Singleton<Content::IAssetLoader>::Temp(content);
        auto templateSlot = Singleton<Ruvadi::State::IGmtManager>::Temp(templates);

        // The base body: an inactive object with attach points, a Root child and one geometry
        // part. The settings refer to it by raw pointer, so it has to exist for as long as they
        // are in use.
        auto& body = runtime->CreateObject("Body");
        body.SetActive(false);
        body.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        runtime->CreateObject("Root").GetTransform().SetParent(&body.GetTransform());
        PartTemplate(*runtime, "BodyGeometry", true).GetTransform().SetParent(&body.GetTransform());
        auto settings = std::make_shared<Avatar::AvatarSettings>();
        settings->_defaultBaseMesh = &body;
        auto settingsSlot = Singleton<Avatar::IAvatarSettings>::Temp(settings);

        Avatar::AvatarInstance* avatar = Avatar::AvatarInstance::NewInstance(nullptr, "bench", {});
        // Counts finished requests, not applied looks. Looks that are passed over must complete as
        // well, since the run expects all 50.
        int completed = 0;
        Ruvadi::Protos::Gmt::PlayerAvatar look;
        look.BodyPart = {"AVCO_Hat0"};
        avatar->InitAsync(look, "").OnCompleted([&completed](const auto&) { ++completed; });
        // All 49 updates are given before any frame runs, so the load of Hat0 is still in flight
        // when Hat49 arrives.
        for (int i = 1; i < kLooks; ++i)
        {
            look.BodyPart = {std::string("AVCO_Hat") + std::to_string(i)};
            avatar->UpdateAvatar(look).OnCompleted([&completed](const auto&) { ++completed; });
        }
        // The frame limit ends a burst that never completes, which the check below then reports; a
        // good one leaves as soon as all 50 requests are done.
        for (int frame = 0; frame < 4 * kLoadFrames && completed < kLooks; ++frame)
        {
            // Content moves first, so a load that ends in this frame is already finished when the
            // runtime ticks.
            content.Frame();
            runtime->Tick();
        }
        updates = content.Loads;
        most = content.MostLoading;
        // The size is tested first, as front() on an empty set list would be undefined.
        const bool newest = avatar->PartSets().size() == 1 &&
                            avatar->PartSets().front()->Id() == std::string("AVCO_Hat") + std::to_string(kLooks - 1);
        // The avatar goes while its settings slot and the content are still in place, since lists
        // disposed on the way write to the content's counters.
        runtime->Destroy(avatar->Owner());
        settingsSlot.Dispose();
        // Two updates alone would not prove the point: the peak of 1 shows that they did not
        // overlap, and the id shows that the second one was Hat49.
        if (completed != kLooks || updates != 2 || most != 1 || !newest)
        {
            state.SkipWithError("the burst did not apply exactly the first and the newest look, one at a time");
            break;
        }
    }
    // Set after the loop, so the two measured counters hold the values of the last iteration that
    // ran, including a failed one.
    state.counters["looks"] = kLooks;
    state.counters["part_updates"] = updates;
    state.counters["most_loads_at_once"] = most;
}
BENCHMARK(Looks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

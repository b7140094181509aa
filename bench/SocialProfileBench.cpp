// The avatar editor's hot paths: a full refresh of a tree of 6 groups x 5 categories over 2,000 collectables
// against one plain query pass over them, one step of a slider drag (store both shapes, compare the look, hand it
// to the model), and a random selection over 30 categories whose conflict searches answer at once.

#include "core/StaticCh.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/PlayerProfileCategoryContainsEditorSubController.h"
#include "social/profile/PlayerProfileCategoryNoEditorSubController.h"
#include "social/profile/PlayerProfileControllerHelper.h"
#include "social/profile/tests/AvatarEditorTestKit.h"
#include "state/api/EvtInventoryUpdated.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using namespace Ruvadi::Social::Profile;
using namespace Ruvadi::Social::Profile::Testing;
using PartType = G::AvPartProto_Type;

// Times the avatar controller on an Editor that each benchmark builds for itself before its loop.
// The Editor fills the test stage with parts, a look and a category tree, then opens the
// controller, announces the inventory, runs a frame and enters the state, so the loops start from
// a tree that is already built. EditorRefresh and OneQueryPass work over the same parts and report
// the same item count, which makes their rates comparable. SliderDragStep calls one category
// directly, while RandomSelection has to run frames until its operation is done.
constexpr std::array kTypes{PartType::HEAD,       PartType::HAIR,      PartType::OPTICS,  PartType::MUZZLE,
                            PartType::EARZONE,    PartType::EYEBROWS,  PartType::EYELASH, PartType::FACEHAIR,
                            PartType::BACKPACK,   PartType::NECK,      PartType::BOOTS,   PartType::SHOULDER,
                            PartType::HAND,       PartType::BRACER,    PartType::MASK,    PartType::OUTERWEAR,
                            PartType::UPPER_BODY, PartType::LOWER_BODY};

// 6 groups of 5 categories, each a part picker of one type with a slider; 2,000 owned parts spread over the types.
struct Editor
{
    Editor()
    {
        // The types take turns: 2,000 is 18 x 111 + 2, so HEAD and HAIR get 112 parts and the
        // other types 111.
        for (int i = 0; i < 2000; ++i)
            collectables.Part("Part" + std::to_string(i), kTypes[static_cast<std::size_t>(i) % kTypes.size()],
                              Avatar::AvatarCollectableOwnership::Owned, i);
        G::PlayerAvatar look;
        look.BodyPart = {"AVCO_Part0"};
        avatars.Look = look;
        // Config needs a value before the groups below can be added through it.
        avatars.Config.emplace();
        for (int g = 0; g < 6; ++g)
        {
            std::vector<G::AvatarUICategory> categories;
            // Categories are numbered through all groups, and their types wrap after 18: group 3,
            // category 4 is number 19, and 19 % 18 = 1 makes it a HAIR picker like number 1. The
            // first 12 types therefore have two categories each and the last 6 have one.
            for (int c = 0; c < 5; ++c)
                categories.push_back(
                    EditorCategory("Category" + std::to_string(g * 5 + c),
                                   {PartPicker({kTypes[static_cast<std::size_t>(g * 5 + c) % kTypes.size()]}),
                                    PositiveNegativeSlider(G::BlendShape::TOP_NARROW, G::BlendShape::TOP_WIDE)},
                                   c == 0));
            avatars.Config->UiCategory.push_back(Group("Group" + std::to_string(g), std::move(categories), g == 0));
        }
        controller->SetConflictSearch(
            [](const std::string&, std::shared_ptr<std::vector<std::string>>)
            {
                // Completed before it is returned, so the controller receives a finished search;
                // the list of conflicts is left untouched.
                Engine::AsyncOperation search;
                search.Complete(nullptr);
                return search;
            });
        // Comes after the parts, the look, the tree and the conflict search are in place, so that
        // the controller opens on complete data.
        controller->OnPlayerProfileOpen();
        Core::StaticCh<State::EvtInventoryUpdated>::Send({});
        Frame();
        controller->OnEnterState();
    }
    void Frame() { stage.Frame(0.016); }

    // Must stay the first member: the two references below bind into it, and the controller,
    // declared last, is destroyed before it.
    EditorStage stage;
    EditorAvatars& avatars = stage.Avatars;
    Collectables& collectables = stage.Templates;
    std::shared_ptr<PlayerProfileAvatarController> controller = std::make_shared<PlayerProfileAvatarController>();
};

void EditorRefresh(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
    {
        editor.controller->RefreshControllers();
        benchmark::DoNotOptimize(editor.controller->Categories().data());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(EditorRefresh)->Unit(benchmark::kMillisecond);

// Builds the same Editor so that the query meets the same 2,000 parts, but asks for all 18 types
// in one pass instead of going through the categories.
void OneQueryPass(benchmark::State& state)
{
    Editor editor;
    // Kept outside the loop so that its storage can be reused from one pass to the next.
    std::vector<Avatar::AvatarCollectableOwnershipData> result;
    const auto everyPart = Avatar::AvatarHelper::QueryForPart(std::vector<PartType>(kTypes.begin(), kTypes.end()));
    for (auto _ : state)
    {
        PlayerProfileControllerHelper::PickerQueryNonAlloc(result, everyPart);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(OneQueryPass)->Unit(benchmark::kMillisecond);

void SliderDragStep(benchmark::State& state)
{
    Editor editor;
    // Group 0 must be the kind of controller that holds subcategories; the cast to a reference
    // throws std::bad_cast if it is not.
    auto& group = dynamic_cast<PlayerProfileCategoryNoEditorSubController&>(*editor.controller->Categories().at(0));
    auto& category = *group.SubCategories().at(0);
    float value = 0.0f;
    for (auto _ : state)
    {
        category.OnSliderValueChanged(value);
        // Runs 0, 1, ... 100 and then back to 0, so two steps in a row never carry the same value.
        value = value >= 100.0f ? 0.0f : value + 1.0f;
    }
}
BENCHMARK(SliderDragStep)->Unit(benchmark::kMicrosecond);

void RandomSelection(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
    {
        const auto randomised = editor.controller->RandomizeAvatar(true);
        // The frames are part of the measured time. The loop has no limit of its own, so it relies
        // on the operation finishing, which the instant conflict search helps with.
        while (!randomised.IsDone())
            editor.Frame();
        benchmark::DoNotOptimize(editor.controller->ModifiedAvatar());
    }
}
BENCHMARK(RandomSelection)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();

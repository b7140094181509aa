// The loading half of the reality visuals: the current reality's list of looks, and each look's assets one after
// the other. Loaded assets stay loaded for the run; a reference that cannot be loaded is warned about once.

#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/TextureAsset.h"
#include "map/ar/RealityList.h"
#include "map/ar/RealityVisualsController.h"
#include "protocol/world/AltReality.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IGmtManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

using Step = std::function<void(std::function<void()> next)>;

// Runs the steps in order, each once the one before has called its continuation.
struct StepChain : std::enable_shared_from_this<StepChain>
{
    std::vector<Step> Steps;
    std::size_t NextStep = 0;
    std::function<void()> Done;

    // Starts the next step and returns; the step's continuation calls Run again. That continuation
    // holds a shared pointer to the chain, so a pending step keeps the chain alive. A step that
    // continues at once nests a further Run on the stack, one level per step.
    void Run()
    {
        if (NextStep >= Steps.size())
        {
            if (auto done = std::move(Done))
                done();
            return;
        }
        // Counted on before the call: a step that continues at once re-enters Run, and would
        // otherwise be run again without end.
        Step& step = Steps[NextStep++];
        step([self = shared_from_this()] { self->Run(); });
    }
};

constexpr const char* kCouldNotLoad = "[RealityVisualsController.LoadAssetAsync] could not load visual setting: ";

template <typename T> std::string AssetText(const RealityReference<T>& reference)
{
    return reference.Asset != nullptr ? reference.Asset->Name() : std::string();
}

// The flag lives in the reference, so several chains that meet the same reference still report it
// once.
template <typename T> void WarnOnce(RealityReference<T>& reference)
{
    if (reference.Warned)
        return;
    reference.Warned = true;
    RealityVisualsController::Log().Warning("{0}{1} --- {2}", kCouldNotLoad, reference.Key, AssetText(reference));
}

// Called once the reference's state is final: a continuation run from here may ask for the same
// reference again and must find it settled. The chain that began the load goes on first, then the
// waiters in the order they came.
template <typename T> void Finish(RealityReference<T>& reference, const std::function<void()>& next)
{
    auto waiters = std::move(reference.Waiters);
    reference.Waiters.clear();
    next();
    for (auto& waiter : waiters)
        waiter();
}

// One reference: loaded once; a second load of it while the first is under way waits for that one, so that a look
// is never picked before its assets are there.
template <typename T> void LoadReference(RealityReference<T>& reference, std::function<void()> next)
{
    switch (reference.State)
    {
    // A failed reference lets the chain go on like a loaded one, and is not tried again.
    case RealityReferenceState::Loaded:
    case RealityReferenceState::Failed:
        next();
        return;
    case RealityReferenceState::Loading:
        reference.Waiters.push_back(std::move(next));
        return;
    case RealityReferenceState::NotLoaded:
        break;
    }
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: none in a run without the engine
    if (!reference.RuntimeKeyIsValid() || runtime == nullptr)
    {
        reference.State = RealityReferenceState::Failed;
        WarnOnce(reference);
        next();
        return;
    }
    // Set before the load starts; set after OnCompleted it could overwrite the outcome of a load
    // that completes at once, and later chains would wait for good.
    reference.State = RealityReferenceState::Loading;
    auto load = runtime->Content().LoadAsync<T>(reference.Key);
    // The callback refers to the reference inside its look, so the look must outlive the load:
    // next holds the chain, whose Done holds the list's load.
    load.OnCompleted(
        [&reference, next = std::move(next)](const Engine::AsyncOperationHandle<T>& done)
        {
            // A load that succeeded with no asset counts as failed. The stored pointer names the
            // asset but owns a copy of the handle.
            if (done.IsValid() && done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result() != nullptr)
            {
                // Shared with the load, which keeps the asset for the run.
                reference.Asset =
                    std::shared_ptr<T>(std::make_shared<Engine::AsyncOperationHandle<T>>(done), done.Result());
                reference.State = RealityReferenceState::Loaded;
                RealityVisualsController::Log().Trace(
                    "[RealityVisualsController.LoadAssetAsync] loaded visual setting: {0} --- {1}", reference.Key,
                    AssetText(reference));
            }
            else
            {
                reference.State = RealityReferenceState::Failed;
                WarnOnce(reference);
            }
            Finish(reference, next);
        });
}

// Wraps a reference of whatever asset type as a plain Step, so that one chain can hold them all;
// it captures the reference by address.
template <typename T> Step StepOf(RealityReference<T>& reference)
{
    return [&reference](std::function<void()> next)
    {
        LoadReference(reference, std::move(next));
    };
}

// Adds thirteen steps per look, twelve references and one log line, so a list of two looks makes a
// chain of 26 that loads one asset at a time.
void AddLookSteps(StepChain& chain, Reality& look)
{
    chain.Steps.push_back(StepOf(look.stationary));
    chain.Steps.push_back(StepOf(look.moving));
    chain.Steps.push_back(StepOf(look.reflectionProbe));
    chain.Steps.push_back(StepOf(look.mapEntityInteractiveThresholdRenderer));
    chain.Steps.push_back(StepOf(look.dynamicBackground));
    chain.Steps.push_back(StepOf(look.playableArea));
    chain.Steps.push_back(StepOf(look.outsideCharactersMaterial));
    chain.Steps.push_back(StepOf(look.groundMaterial));
    chain.Steps.push_back(StepOf(look.buildingMaterial));
    chain.Steps.push_back(StepOf(look.landUseMaterial));
    chain.Steps.push_back(StepOf(look.roadMaterial));
    chain.Steps.push_back(StepOf(look.waterMaterial));
    chain.Steps.push_back(
        [&look](std::function<void()> next)
        {
            RealityVisualsController::Log().Info(
                "RealityVisualsController.Load: visualSettings.name: {0} visualSettings.dayTime: {1}", look.Name(),
                DayTimeName(look.dayTime));
            next();
        });
}

} // namespace

// Goes from the current reality's id to its template and on to the address the template names.
// Without a realities manager the id is empty.
RealityVisualsController::ListLoad RealityVisualsController::LoadCurrentRealityVisuals()
{
    const auto* realities = Core::Singleton<State::IAltRealitiesManager>::Get(); // Get: none before the game's boot
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get();                // Get: the same
    const std::string currentRealityId = realities != nullptr ? realities->CurrentRealityId() : std::string();
    const auto* proto = gmt != nullptr ? gmt->TryGet<Protos::Gmt::AltRealityProto>(currentRealityId) : nullptr;
    if (proto == nullptr)
    {
        Log().Warning(
            "RealityVisualsController.SetToCurrentRealityVisuals: altRealityProto NULL, currentRealityId = {0}",
            currentRealityId);
        ListLoad none;
        // No error text, which tells this answer from a failed load.
        none.Complete(nullptr);
        return none;
    }
    Log().Info("RealityVisualsController.SetToCurrentRealityVisuals: altRealityProto.RefU3DVisualSettings = {0}",
               proto->U3DRefVisualSettings);
    return LoadVisualSettingsAddressable(proto->U3DRefVisualSettings);
}

RealityVisualsController::ListLoad RealityVisualsController::LoadVisualSettingsAddressable(std::string_view address)
{
    ListLoad result;
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: none in a run without the engine
    if (runtime == nullptr || address.empty())
    {
        Log().Warning("No reality visual settings at '{0}'", address);
        result.Complete(nullptr, "no visual settings address");
        return result;
    }
    auto listLoad = runtime->Content().LoadAsync<RealityList>(address);
    // The address is copied, as the view's characters may be gone when the load completes.
    listLoad.OnCompleted(
        [result, address = std::string(address)](const Engine::AsyncOperationHandle<RealityList>& done)
        {
            RealityList* list = done.IsValid() ? done.Result() : nullptr;
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || list == nullptr)
            {
                Log().Warning("Reality visual settings '{0}' did not load: {1}", address, done.Error());
                // Fallback text, so that a load without a list still ends with an error.
                result.Complete(nullptr, done.Error().empty() ? std::string("no list") : done.Error());
                return;
            }
            auto chain = std::make_shared<StepChain>();
            // Null entries add nothing; a list without looks completes in the first Run.
            for (const auto& look : list->realities)
                if (look != nullptr)
                    AddLookSteps(*chain, *look);
            // The list's load stays held by the answer, and so the list with its looks.
            chain->Done = [result, done, list]
            {
                // No error even when some references failed; those were warned about one by one.
                result.Complete(list, {}, std::make_shared<Engine::AsyncOperationHandle<RealityList>>(done));
            };
            // Done has to be set by now: if every step continues at once, the end is reached
            // inside this call.
            chain->Run();
        });
    return result;
}

} // namespace Ruvadi::Map::AR

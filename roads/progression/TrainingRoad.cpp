/*
 * Runs hero training as a small state machine driven by LateUpdate. Attach stores the request;
 * once the character info screen is up, BeginRoad prints the nodes and cards and either ends or
 * asks the training manager to complete a tier. The reply callback only moves the phase on, and
 * the next LateUpdate prints the progress and builds the training screen's parts. Those parts are
 * shared pointers kept in m_screenParts, and the road ends after the screen has been current for a
 * set number of frames.
 */
#include "roads/progression/TrainingRoad.h"

#include "app/common/AppLog.h"
#include "avatar/ui/CharacterInfoScreenController.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/api/IAvatarCollectableCard.h"
#include "progression/api/ITrainingManager.h"
#include "progression/training/HeroTrainingTiers.h"
#include "progression/training/RankTrainingNodeSubController.h"
#include "progression/training/TrainingController.h"
#include "progression/training/TrainingNodeSubController.h"
#include "progression/training/TrainingNodeTierSubController.h"
#include "protocol/inventory/TrainingProgress.h"
#include "roads/combat/CharInfoRoad.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[training-road]";

// A tier's state from the node's progress: the completed tiers, the highest of them, the next one, the rest.
Progression::TierUIState StateOf(const Protos::Inventory::NodeStatus* node, std::int32_t tier)
{
    using Progression::TierUIState;
    using Protos::Inventory::TierState;
    // A completed tier is the highest one only if the tier after it is not completed. With tiers 0
    // and 1 done out of three, tier 0 gives COMPLETED, tier 1 HIGHEST_COMPLETED and tier 2
    // IN_PROGRESS. For the last tier this asks about an index past the end, so TierStateOf must
    // not answer Completed there.
    if (Protos::Inventory::TierStateOf(node, tier) == TierState::Completed)
        return Protos::Inventory::TierStateOf(node, tier + 1) == TierState::Completed ? TierUIState::COMPLETED
                                                                                      : TierUIState::HIGHEST_COMPLETED;
    // Tier 0 has no predecessor, and the short circuit keeps tier - 1 from becoming -1. With
    // nothing done, tier 0 is IN_PROGRESS and tier 1 is LOCKED.
    const bool previousDone = tier == 0 || Protos::Inventory::TierStateOf(node, tier - 1) == TierState::Completed;
    return previousDone ? TierUIState::IN_PROGRESS : TierUIState::LOCKED;
}

// The hero's rank training as the rank row shows it: the rank node whose tier 0 grants an equipable, and the one whose
// tier 0 gives a reward box (the rank's costume); empty ids when the hero has none.
struct RankNodes
{
    std::string Equipable;
    std::string Costume;
};

// Sorts the hero's rank nodes by what their tier 0 grants. For each of the two kinds the first
// match in the manager's order wins, and later matches are ignored.
RankNodes RankNodesOf(const Progression::ITrainingManager& training, const std::string& hero)
{
    using Effect = Protos::Gmt::TierEffect::EffectOneofCase;
    RankNodes nodes;
    for (const auto& node : training.GetAllRankNodeIdsForCharacter(hero))
    {
        const auto* tier = training.GetTrainingNodeTier(hero, node, 0);
        // A node without a tier 0 cannot be sorted into either kind, so it is passed over.
        if (tier == nullptr)
            continue;
        const auto effect = Progression::Training::EffectOf(*tier);
        // The empty() test is what keeps the first match. A second equipable node falls through to
        // the next branch, which its effect rules out, so it changes nothing.
        if (effect == Effect::CombatEquipable && nodes.Equipable.empty())
            nodes.Equipable = node;
        else if (effect == Effect::None && !tier->RefRbRewardBoxId.empty() && nodes.Costume.empty())
            nodes.Costume = node;
    }
    return nodes;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    // The separator depends on the text so far, not on the index: "1" and "2" give "1, 2", and an
    // empty list gives an empty text.
    for (const auto& item : items)
        text.append(text.empty() ? "" : ", ").append(item);
    return text;
}

} // namespace

void TrainingRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // Without a request no object is created, so the road costs nothing in runs that did not ask
    // for it.
    if (!options.Training)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<TrainingRoad>();
    // The request is copied before the hero check, so the component holds its own data and does
    // not depend on the options afterwards.
    road.m_request = *options.Training;
    // The cards are read from the character info screen, so that screen must be opened for the
    // same hero. On a mismatch the road is finished here, and LateUpdate then returns at once.
    if (options.CharInfo != options.Training->Hero)
        road.Finish("--training shows its cards on the character info screen of its own hero");
}

// Needs no component state, so it is static. Without a training manager it still returns a full
// line, with both lists empty: "training Vexa: nodes [], visible []".
std::string TrainingRoad::NodesLine(const std::string& hero)
{
    const auto* training = Core::Singleton<Progression::ITrainingManager>::Get(); // absent: no nodes listed
    std::vector<std::string> nodes;
    std::vector<std::string> visible;
    if (training != nullptr)
    {
        for (const auto& node : training->GetAllNodeIdsForCharacter(hero))
            nodes.push_back(node + " (" + std::to_string(training->GetNumTiersForNode(hero, node)) + " tiers)");
        visible = training->GetAllVisibleNodeIdsForCharacter(hero);
    }
    return "training " + hero + ": nodes [" + Joined(nodes) + "], visible [" + Joined(visible) + "]";
}

std::string TrainingRoad::ProgressLine(const std::string& hero, const std::string& node)
{
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // absent: no record, no progress
    // A missing roster is turned into a null record, so one lookup covers both cases. A null
    // status then prints as "progress []".
    const auto* status =
        Protos::Inventory::FindNodeStatus(roster != nullptr ? roster->GetPlayerCharacter(hero) : nullptr, node);
    std::vector<std::string> progress;
    if (status != nullptr)
        for (const auto entry : status->TierProgress)
            progress.push_back(std::to_string(entry));
    return "training " + hero + " " + node + ": progress [" + Joined(progress) + "]";
}

// Walks the rows in list order. The cast yields null for a row that is not a collectable card, and
// such a row is skipped without a line.
void TrainingRoad::PrintCards(const Avatar::UI::CharacterInfoScreenController& screen) const
{
    for (std::size_t i = 0; i < screen.AvatarItemRowCount(); ++i)
        if (const auto* card = dynamic_cast<const Progression::IAvatarCollectableCard*>(screen.AvatarItemRowAt(i)))
            AppLog().Info("avatar item card {0}: {1}", card->Data().AvatarCollectableId,
                          Progression::TierUIStateName(card->Data().TierUIState));
}

void TrainingRoad::BeginRoad()
{
    AppLog().Info("{0}", NodesLine(m_request.Hero));
    // The pointer is dereferenced without a test because LateUpdate found the screen present just
    // before calling this method.
    PrintCards(*CharInfoRoad::ShownScreen());
    // A request with a hero alone is a listing: the road ends here, with no tier completed and no
    // training screen.
    if (m_request.Node.empty())
    {
        Finish();
        return;
    }
    auto* training = Core::Singleton<Progression::ITrainingManager>::Get(); // absent: nothing to complete with
    if (training == nullptr)
    {
        Finish("no training manager");
        return;
    }
    // Set before the call, because the reply may come from inside CompleteTier. Set afterwards, it
    // would overwrite Completed and the road would wait until it gave up.
    m_phase = Phase::Completing;
    // Built once and copied into both callbacks, which may run after this method has returned and
    // its locals are gone.
    const auto prefix = "training " + m_request.Hero + " " + m_request.Node + " tier " +
                        std::to_string(m_request.Tier) + ": COMPLETE_TRAINING_NODE_TIER -> ";
    training->CompleteTier(
        m_request.Hero, m_request.Node, m_request.Tier,
        [this, prefix]
        {
            // The callback does no screen work itself. It leaves that to the next LateUpdate,
            // which sees the Completed phase.
            AppLog().Info("{0}SUCCESS", prefix);
            m_phase = Phase::Completed;
        },
        [this, prefix](const std::string& error)
        {
            // An empty error text is printed as "refused"; otherwise the text follows "failed: ".
            // Both end the road with the same message.
            AppLog().Info("{0}{1}", prefix, error.empty() ? std::string("refused") : "failed: " + error);
            Finish("the tier was not completed");
        });
}

// Makes the parts first and pushes the screen last, so they exist by the time it comes up. Called
// from the Completed phase, it either finishes the road or moves it to ShowingScreen, so it runs
// once.
void TrainingRoad::OpenTrainingScreen()
{
    namespace T = Progression::Training;
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get();                 // absent: no screen to show
    const auto* training = Core::Singleton<Progression::ITrainingManager>::Get(); // present: it completed the tier
    const auto* roster = Core::Singleton<State::IRosterManager>::Get();           // absent: no progress
    if (ui == nullptr || training == nullptr)
    {
        Finish("there is no UI manager for the training screen");
        return;
    }
    const auto& hero = m_request.Hero;
    const auto& node = m_request.Node;
    const auto* record = roster != nullptr ? roster->GetPlayerCharacter(hero) : nullptr;
    const auto* status = Protos::Inventory::FindNodeStatus(record, node);
    // The hero counts as unlocked when the roster has a record for it. Without a roster the record
    // is null, and the node button and tier panels are made as locked.
    const bool unlocked = record != nullptr;
    auto button = std::make_shared<T::TrainingNodeSubController>("node_0", T::TrainingController::CONTROLLER_ID, hero,
                                                                 node, unlocked, nullptr);
    button->SetSelected(node);
    m_screenParts.push_back(std::move(button));
    PlaceRankRow(*training, record);
    // Caps the panels at the number of tiers the node has: a node with one tier gets only tier_0,
    // and one with three gets tier_0 and tier_1.
    const auto tiers = std::min(kShownTiers, training->GetNumTiersForNode(hero, node));
    for (std::int32_t tier = 0; tier < tiers; ++tier)
        m_screenParts.push_back(std::make_shared<T::TrainingNodeTierSubController>(
            "tier_" + std::to_string(tier), T::TrainingController::CONTROLLER_ID, hero, node, tier,
            StateOf(status, tier), unlocked, nullptr));
    if (const auto* cards = Core::Singleton<Progression::IAvatarCollectableCardFactory>::Get()) // absent: no card
        m_screenParts.push_back(
            cards->MakeAvatarCollectableCard("card_0", T::TrainingController::CONTROLLER_ID,
                                             Progression::AvatarCollectableUIData(hero, node, 0, true), nullptr));
    ui->Push(std::make_shared<UI::Framework::UIScreenData>(std::string(T::TrainingController::SCREEN_ID),
                                                           UI::Framework::UIScreenData::ContextMap(), true,
                                                           std::nullopt, false, std::string()));
    // The current LateUpdate has already chosen its case, so the check for the shown screen starts
    // with the next one.
    m_phase = Phase::ShowingScreen;
}

// Adds the rank row and its meter to m_screenParts and logs what they show. The record may be
// null, and is handed on to FindNodeStatus as it is.
void TrainingRoad::PlaceRankRow(const Progression::ITrainingManager& training,
                                const Protos::Inventory::PlayerCharacter* record)
{
    namespace T = Progression::Training;
    using Protos::Inventory::TierState;
    const auto& hero = m_request.Hero;
    const auto rank = RankNodesOf(training, hero);
    // The equipable node carries the row. Without it nothing is placed or logged, even if a
    // costume node was found.
    if (rank.Equipable.empty())
        return;
    const auto* status = Protos::Inventory::FindNodeStatus(record, rank.Equipable);
    const auto tiers = training.GetNumTiersForNode(hero, rank.Equipable);
    // The row shows the first rank tier not yet completed, the last one once all are.
    std::int32_t shown = 0;
    // The bound is tested first and stops the count on the last tier. With three tiers and only
    // tier 0 done, shown becomes 1; with all three done it stops at 2, whose state is then worked
    // out like that of any other tier.
    while (shown + 1 < tiers && Protos::Inventory::TierStateOf(status, shown) == TierState::Completed)
        ++shown;
    const auto state = StateOf(status, shown);
    m_screenParts.push_back(std::make_shared<T::RankTrainingNodeSubController>(
        "rank_0", T::TrainingController::CONTROLLER_ID, hero, rank.Equipable, shown, rank.Costume, state, nullptr,
        nullptr));
    std::vector<std::string> meter;
    // The meter has at most three cells and never more than the node has tiers, so a node with two
    // tiers gets meter_0 and meter_1.
    for (std::int32_t cell = 0; cell < std::min(kShownMeterCells, tiers); ++cell)
    {
        const bool completed = Protos::Inventory::TierStateOf(status, cell) == TierState::Completed;
        // The last argument is true while another tier follows this cell. For three tiers the
        // cells get true, true, false; for five tiers all three shown cells get true, as the
        // comparison uses the node's tiers and not the cells.
        m_screenParts.push_back(std::make_shared<T::RankProgressMeterCellSubController>(
            "meter_" + std::to_string(cell), T::TrainingController::CONTROLLER_ID, completed, cell + 1 < tiers));
        // Collects the same states as words, so that the log line agrees with the cells just made.
        meter.emplace_back(completed ? "done" : "open");
    }
    AppLog().Info("training {0} rank row: {1} tier {2} {3}, costume {4}, meter [{5}]", hero, rank.Equipable, shown,
                  Progression::TierUIStateName(state), rank.Costume.empty() ? std::string("none") : rank.Costume,
                  Joined(meter));
}

// Advances the road by at most one phase handler per frame. Once the road is finished it does
// nothing.
void TrainingRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    // Zero means the road has not begun, so the wait for the character info screen is not limited
    // here. Started at frame 200, the road gives up at frame 2001. The limit spans the completion
    // and the training screen together, not each phase.
    if (m_startedAtFrame != 0 && runtime.FrameCount() > m_startedAtFrame + kGiveUpAfterFrames)
    {
        Finish("the training road did not end");
        return;
    }
    switch (m_phase)
    {
    case Phase::WaitingForScreen:
    {
        // The screen being up is not enough: the character info road must also have ended its
        // step, or both roads would work on the screen at once.
        if (CharInfoRoad::ShownScreen() == nullptr || StepPending(CharInfoRoad::kStep))
            return;
        // Taken before BeginRoad, so the limit covers the completion request from its very start.
        m_startedAtFrame = runtime.FrameCount();
        BeginRoad();
        return;
    }
    case Phase::Completed:
        // A frame after the reply: the screen has refilled its list from the hero record the reply changed.
        AppLog().Info("{0}", ProgressLine(m_request.Hero, m_request.Node));
        // The screen may have closed since the request. Then only the card lines are left out and
        // the road goes on.
        if (const auto* screen = CharInfoRoad::ShownScreen())
            PrintCards(*screen);
        OpenTrainingScreen();
        return;
    case Phase::ShowingScreen:
    {
        const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // present: it pushed the screen
        const auto screen = ui != nullptr ? ui->CurrScreen() : nullptr;
        // While another screen is current, or none, the road just waits, and the frame limit above
        // ends a wait that lasts too long.
        if (screen == nullptr || screen->ScreenId() != Progression::Training::TrainingController::SCREEN_ID)
            return;
        // Zero marks the screen as not seen yet, so only its first frame is recorded. Seen first
        // at frame 500, the road ends at frame 515, provided the screen is current then.
        if (m_screenShownAtFrame == 0)
            m_screenShownAtFrame = runtime.FrameCount();
        if (runtime.FrameCount() >= m_screenShownAtFrame + kScreenFrames)
            Finish();
        return;
    }
    // Nothing to poll: the reply callbacks change the phase or finish the road, and the frame
    // limit ends it if neither runs.
    case Phase::Completing:
        return;
    }
}

} // namespace Ruvadi::App

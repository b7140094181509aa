#pragma once
// The base of a scripted road whose work the run waits for: a component on a persistent object with one step in the
// run's RoadSteps, added as the road is attached and pending until the road finishes. The road keeps its own phases;
// the base keeps the step's name, whether it is finished, and the waits the roads share. Main thread only.
//
//     class VaultRoad final : public Road
//     {
//     public:
//         VaultRoad() : Road(kStep) {}
//         void LateUpdate() override
//         {
//             if (Finished() || !LandedAndSettled(kSettleFrames))
//                 return;
//             ...
//             Finish("the vault did not open");   // fails the step; Finish() when the work was done
//         }
//     };

#include "engine/Component.h"
#include "roads/base/PopupInTheWay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::App
{

class RoadSteps;

class Road : public Engine::Component
{
public:
    // Whether the run asked for the road's work. A road also attached for lines of its own when its option is not
    // given has no step then: the run does not wait for it, while it plays on as before.
    enum class Asked
    {
        Yes,
        No,
        // The road's work comes with every landing: the run waits for it once landed, a run that never lands does
        // not.
        OnceLanded,
    };

    [[nodiscard]] const std::string& StepName() const { return m_step; }
    // Whether the road's step is in the run's RoadSteps (it was asked for).
    [[nodiscard]] bool HasStep() const { return m_asked != Asked::No; }
    // The work is over: done, or failed with the reason given to Finish.
    [[nodiscard]] bool Finished() const { return m_finished; }

protected:
    explicit Road(std::string_view step, Asked asked = Asked::Yes);

    // The step joins the run's RoadSteps here, as the road is attached; it is pending until Finish (or until the
    // road is destroyed).
    void Awake() final;

    // Ends the road's work. An empty reason: the work was done; otherwise the step failed with that reason (the
    // road's own words, without the step's name), the run exits 1 and its last lines name it. Only the first Finish
    // counts: a later one records nothing. A road without a step records no failure.
    void Finish(std::string_view reason = {});
    // A failure that is also one of the road's printed lines: prints the line, then fails the step with it (nothing
    // once finished).
    void FinishWithLine(const std::string& line);
    // As FinishWithLine, the step's reason going on after the printed line with what the road can offer instead
    // ("quest Nope: add failed; known quest givers: Fixture and Other", KnownNames): the road's line stays as it
    // prints, its step names the choices.
    void FinishWithLine(const std::string& line, std::string_view choices);
    // A failure recorded while the road plays on (one of several flows failed, the screen's close is still to come):
    // the step has failed, and the road still ends with Finish.
    void RecordFailure(std::string_view reason);

    [[nodiscard]] RoadSteps& Steps() const;
    // The signed-in game has landed at least once.
    [[nodiscard]] bool Landed() const;
    // Landed, and more than `frames` frames have passed since the landing's frame (0: from the frame after it), so
    // what the landing opened has had its frames.
    [[nodiscard]] bool LandedAndSettled(std::int64_t frames) const;
    // Whether a step other than this road's still has work: a road that plays alone on the map waits for them.
    [[nodiscard]] bool OtherStepsPending() const;
    // Whether the step of that name (another road's) still has work.
    [[nodiscard]] bool StepPending(std::string_view step) const;
    // Whether a fight holds the screens: one is prepared (its character select shows), its runner plays, or its
    // encounter waits for the result that brings the reward screens. A road that opens a screen of its own waits
    // while one does, as a player cannot reach the hub's buttons then: the screen's scenes would replace the fight's
    // under its runner.
    [[nodiscard]] static bool FightHoldsTheScreens();
    // Whether a popup that no scripted player closes on every run (PopupInTheWay: a news article, a selected item)
    // stands in the way of the step: the road closes it through its own close button, as a player would, and says
    // so ("road: closed popup NAME to reach STEP"). The road waits while this answers true: the popup's hide is given
    // kPopupHideFrames before a popup still shown is closed again.
    bool CloseThePopupInTheWay();
    static constexpr std::int64_t kPopupHideFrames = 60;
    // Whether the map's own prompts (the health-and-safety warning, the StrideLink offer) and the popup sequence
    // have left the screens alone for `frames` frames in a row, counted over the calls (one a frame): a modal prompt
    // stands over every screen, and the warning comes once the sequence is idle, so a road that opens a screen or
    // a popup for the player to see waits for this.
    [[nodiscard]] bool PromptsSettledFor(int frames);

private:
    std::string m_step;
    Asked m_asked = Asked::Yes;
    bool m_finished = false;
    // The popup last closed by CloseThePopupInTheWay, and the frame of its close.
    std::optional<PopupInTheWay> m_popupClosed;
    std::int64_t m_popupClosedAt = 0;
    // The calls to PromptsSettledFor in a row without a prompt or a running popup sequence.
    int m_settledFrames = 0;
};

} // namespace Ruvadi::App

#pragma once
// The per-playback object a cutscene carries in its InstanceContext: whether the player has completed this
// cinematic before, and the branching-dialogue options reached during the play, reported to the server in one
// CINE_COMPLETE request when the cinematic ends. The feature that asks for the cinematic may hand one in (a feature
// derives its own for more per-play data: the map's models, a heroic choice's template); otherwise the road that
// plays it makes a plain one. Main thread only.
//
//     context->RecordDialogueOptionReached("decision_a", "option_2");
//     context->SendDialogueOptionsReached("cine_Intro", [] { endCinematic(); });
//
// SetCinematicComplete and SendDialogueOptionsReached live in ruvadi_cinematics; a library that only derives its own
// context needs the header alone.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Cinematics
{

// One option the player reached: the branching-dialogue decision and the option picked in it.
struct ChoiceSelected
{
    std::string DecisionId;
    std::string OptionId;

    bool operator==(const ChoiceSelected&) const = default;
};

class CutsceneInstanceContext
{
public:
    static constexpr const char* kLogGroup = "cutscene.context";
    // The server's reply to a report that is not a success.
    static constexpr const char* kRefusedMessage = "Server could not validate selected options for cinematic: ";
    // The transport failed before a reply came.
    static constexpr const char* kFailedMessage = "CineCompleteRequest failed to return a response. Reason: ";

    CutsceneInstanceContext() = default;
    virtual ~CutsceneInstanceContext() = default;
    CutsceneInstanceContext(const CutsceneInstanceContext&) = delete;
    CutsceneInstanceContext& operator=(const CutsceneInstanceContext&) = delete;

    // The player had completed this cinematic before this playback.
    bool CinematicComplete = false;

    // CinematicComplete := the player's inventory holds a completed-cinematic record under the id (false without an
    // inventory manager).
    void SetCinematicComplete(const std::string& cineId);

    [[nodiscard]] bool ChoicesWereSelected() const { return !_choicesSelected.empty(); }
    [[nodiscard]] const std::vector<ChoiceSelected>& ChoicesSelected() const { return _choicesSelected; }
    void RecordDialogueOptionReached(std::string decisionId, std::string optionId)
    {
        _choicesSelected.push_back({std::move(decisionId), std::move(optionId)});
    }

    // Reports the recorded options in the order picked. Nothing is sent when none was recorded, the id is empty or
    // the cinematic has no branching-dialogue template; a refusal or a transport failure is logged. callback (when
    // given) runs exactly once on every path: at once when nothing is sent, else on the reply or the failure. The
    // recorded list stays as it is.
    void SendDialogueOptionsReached(const std::string& cineId, std::function<void()> callback);

    // Lets go of what the play held; the context may be disposed more than once.
    virtual void Dispose() {}

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::vector<ChoiceSelected> _choicesSelected;
};

} // namespace Ruvadi::Cinematics

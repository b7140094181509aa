#pragma once
// A branching dialogue decision in a cutscene: shows the choice panel (its template, or the one at the address
// "DecideOption_UI"), labels the options from the cinematic's dialogue-option texts, shows the banner of a picked
// option (rewards, or a hero's reaction to a crucial decision) and moves the playback to the picked choice's
// segment; with an automatic branch, to that segment once _duration frames have passed without a pick. The panel,
// the template references and the options map live on the authored action and serve every playback; the panel is
// bound anew to each playback's context when its decision starts and hidden when it ends. In a simulation the
// action runs _duration frames and branches nowhere. Main thread only.
//
//     decision._choices = {{"opt_a", 2}, {"opt_b", 3}};
//     decision._decisionRefId = "decision_1";

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/BranchingDialogChoice.h"
#include "core/ChList.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Protos::Gmt
{
class CineBranchingDialogueProto;
class CineOptionProto;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Cinematics
{

class CutsceneInstanceContext;
struct EvtChoicesPressed;

namespace UI
{
class BranchingChoicesUI;
}

class BranchingDialogAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "BranchingDialogAction";
    static constexpr const char* BRANCHING_CHOICES_UI_ADDRESSABLE_NAME = "DecideOption_UI";
    static constexpr const char* kLogGroup = "cinematics.branching_dialog";

    using Choice = BranchingDialogChoice;

    [[nodiscard]] static const Core::LogGroup& Log();

    BranchingDialogAction();
    ~BranchingDialogAction() override;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
    // Hides the panel and stops listening for picks.
    void OnCutsceneSaved() override { ClearReference(); }

    [[nodiscard]] const std::string& DecisionRefId() const { return _decisionRefId; }

    // Authored.
    std::vector<Choice> _choices;
    std::string _decisionRefId;
    std::int32_t _duration = 0;
    bool _hasAutoSequence = false;
    std::int32_t _autoSequence = 0;
    // The panel template (a document with a BranchingChoicesUI); loaded by address when absent, then kept.
    std::shared_ptr<const Engine::ObjectTemplate> _branchingChoicesUIPrefab;
    bool _isOverrideBranchingUIPos = false;
    Engine::Vector2 _branchingUIOverridePos{};

    // Set by the setup action (mutable: the authored action carries them for every playback).
    mutable std::shared_ptr<const Protos::Gmt::CineBranchingDialogueProto> SourceGMT;
    mutable std::map<std::string, std::shared_ptr<const Protos::Gmt::CineOptionProto>> OptionGMTs;

    // What the current run holds; for tests and the road.
    [[nodiscard]] UI::BranchingChoicesUI* Panel() const;
    [[nodiscard]] int ChosenEntry() const { return _chosenEntry; }
    [[nodiscard]] const std::map<std::string, std::shared_ptr<const Protos::Gmt::CineOptionProto>>& OptionsMap() const
    {
        return _optionsMap;
    }

    class Instance;

private:
    friend class Instance;

    void CheckAndCreateBranchingChoicesUI(Engine::Transform& parent, const std::string& cinematicId,
                                          std::shared_ptr<CutsceneInstanceContext> ctx) const;
    void InitBranchChoicesUI(Engine::Transform& parent, const std::string& cinematicId,
                             const std::shared_ptr<CutsceneInstanceContext>& ctx) const;
    void OnPressed(const EvtChoicesPressed& event) const;
    void ClearReference() const;

    // Run-time state on the authored action (see the header).
    mutable Engine::ObjectRef m_branchingChoicesUIObject;
    mutable Engine::WeakRef<UI::BranchingChoicesUI> _branchingChoicesUI;
    mutable Core::ChList _chList;
    mutable int _chosenEntry = -1;
    mutable std::map<std::string, std::shared_ptr<const Protos::Gmt::CineOptionProto>> _optionsMap;
    // The panel template loaded by address (with its load), kept for later runs.
    mutable std::shared_ptr<const Engine::ObjectTemplate> m_loadedPrefab;
    // A load by address in flight, so that a second run does not start another; its completion checks the action.
    mutable bool m_loading = false;
    // Between a run's first step and its end: a panel that loads later is shown only then.
    mutable bool m_running = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

class BranchingDialogAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const BranchingDialogAction& action) : AbstractActionInstance(action), _data(action) {}

    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    void OnDispose() override;

private:
    const BranchingDialogAction& _data;
    IPlaybackContext* _ctx = nullptr;
    float _startFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics

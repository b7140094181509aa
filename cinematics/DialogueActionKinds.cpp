/*
 * Registers the factories that turn a JSON description into dialogue action components. Each
 * factory adds its component to the given object, reads the fields straight into the component's
 * members and returns either the action or an error. Kinds that name templates, points, enums or
 * choices read through DialogueFields, which wraps the registry's field reader and adds an error
 * slot of its own. Reads report nothing at once: errors gather in the reader and the wrapper until
 * Finish looks at both, so a factory must end with it.
 */
#include "cinematics/DialogueActionKinds.h"

#include "cinematics/BranchingDialogAction.h"
#include "cinematics/BranchingDialogueSetupAction.h"
#include "cinematics/ClearAllUiDialogBoxesAction.h"
#include "cinematics/ShowDialogBoxAction.h"
#include "cinematics/ShowUiDialogBoxAction.h"
#include "cinematics/TapToContinueAction.h"
#include "core/Format.h"
#include "engine/ObjectTemplate.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics
{

namespace
{

using nlohmann::json;
using TemplateRef = std::shared_ptr<const Engine::ObjectTemplate>;

constexpr int kMaxChoices = 64;

// The reads that the registry's field reader lacks: named templates, two-number points and the choice list. The
// first error wins, the reader's own before these.
class DialogueFields
{
public:
    // Keeps references to the fields and the assets, so both must outlive this object; the
    // factories use it only as a local within one call.
    DialogueFields(const json& fields, std::string_view kind, const DialogueKindAssets& assets)
        : Read(fields, kind), m_fields(fields), m_kind(kind), m_assets(assets)
    {
    }

    // Looks the name up through the assets' callback. An absent or empty name leaves out as it was
    // and is no error, whereas a name that finds nothing is one. With no callback set, every
    // non-empty name fails.
    void Template(std::string_view key, TemplateRef& out)
    {
        std::string name;
        Read.String(key, name);
        if (!Read.Ok() || name.empty())
            return;
        TemplateRef found = m_assets.Template ? m_assets.Template(name) : nullptr;
        if (found == nullptr)
            return Fail(Core::Format("field '{0}' names no template '{1}'", key, name));
        out = std::move(found);
    }
    // [x, y]; true when the field was there and read.
    bool Point(std::string_view key, Engine::Vector2& out)
    {
        const json* value = Field(key);
        if (value == nullptr)
            return false;
        // Whole numbers pass as well as fractions, so [100, 250.5] is accepted, while [100] and
        // [100, "250"] are refused.
        if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number())
        {
            Fail(Core::Format("field '{0}' is not a list of 2 numbers", key));
            return false;
        }
        const double x = (*value)[0].get<double>();
        const double y = (*value)[1].get<double>();
        // Checked before narrowing, because converting a double beyond float's range is undefined:
        // 1e39 is finite as a double but exceeds float's maximum of about 3.4e38.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > std::numeric_limits<float>::max() ||
            std::fabs(y) > std::numeric_limits<float>::max())
        {
            Fail(Core::Format("field '{0}' has a number out of range", key));
            return false;
        }
        out = Engine::Vector2{static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    // Reads the whole list or nothing: out is replaced only after every entry has passed. An
    // absent field leaves out unchanged, but an empty list is valid and clears it. A list of 64
    // entries passes, one of 65 is refused.
    void Choices(std::string_view key, std::vector<BranchingDialogChoice>& out)
    {
        const json* value = Field(key);
        if (value == nullptr)
            return;
        if (!value->is_array() || value->size() > kMaxChoices)
            return Fail(Core::Format("field '{0}' is not a list of at most {1} choices", key, kMaxChoices));
        std::vector<BranchingDialogChoice> read;
        for (std::size_t i = 0; i < value->size(); ++i)
        {
            // Each entry gets its own reader, named by its path, so that a message points at the
            // faulty entry: the third one under "choices" is named as the kind followed by
            // ".choices[2]".
            KindFields choice((*value)[i], Core::Format("{0}.{1}[{2}]", m_kind, key, i));
            choice.OnlyKnown({"referenceKey", "toSequence"});
            BranchingDialogChoice made;
            choice.String("referenceKey", made.ReferenceKey);
            choice.Int("toSequence", made.ToSequence, -1, AbstractAction::kMaxSegmentId);
            // No prefix here, since the entry's reader was already given a name that starts with
            // the kind.
            if (!choice.Ok())
                return Fail(choice.FirstError()->Message, false);
            // Catches an entry of the wrong type for which the reader itself has raised no error.
            if (!(*value)[i].is_object())
                return Fail(Core::Format("field '{0}' has an entry {1} that is not an object", key, i));
            read.push_back(std::move(made));
        }
        out = std::move(read);
    }
    // Reads an enum as its number, from 0 to max. The callers pass the highest enumerator they
    // accept, 2 for DialogPlayType, so a value added after it is not readable until that argument
    // changes too.
    template <class Enum> void EnumField(std::string_view key, Enum& out, int max)
    {
        // Starts from the member's present value, so a read that leaves the integer alone keeps
        // the action's default.
        int value = static_cast<int>(out);
        Read.Int(key, value, 0, max);
        out = static_cast<Enum>(value);
    }
    // An actor of the description as a target at its position.
    void ActorTarget(std::string_view key, const KindReadScope& scope, Target& out)
    {
        Read.Actor(key, scope, out._actor);
    }

    // Must come after all reads. The reader's error takes precedence even when it arose later:
    // with an unknown template in "box3D" and then a bad "playType", the "playType" error is the
    // one returned.
    template <class Kind> [[nodiscard]] Core::Result<AbstractAction*> Finish(Kind& made) const
    {
        if (!Read.Ok())
            return *Read.FirstError();
        if (m_error)
            return *m_error;
        return static_cast<AbstractAction*>(&made);
    }

    // Open to the factories for the plain fields. Once it has failed, Template, Point and Choices
    // do nothing more.
    KindFields Read;

private:
    // Null means that the field is absent, the description is not an object, or an earlier read
    // failed; callers leave their output alone in each case. A field present with a JSON null does
    // come back, so Point and Choices reject it as the wrong type. The pointer refers into
    // m_fields.
    const json* Field(std::string_view key) const
    {
        if (!Read.Ok() || m_error || !m_fields.is_object())
            return nullptr;
        const auto at = m_fields.find(key);
        return at != m_fields.end() ? &*at : nullptr;
    }
    void Fail(std::string why, bool prefix = true)
    {
        // Later failures are dropped, since they may only follow from the first.
        if (!m_error)
            m_error = Core::Error{Core::ErrorCode::InvalidInput,
                                  prefix ? Core::Format("{0}: {1}", m_kind, why) : std::move(why)};
    }

    const json& m_fields;
    std::string m_kind;
    const DialogueKindAssets& m_assets;
    std::optional<Core::Error> m_error;
};

} // namespace

// Builds the list of kinds first and registers it afterwards, in list order. The assets are taken
// over, so the caller need not keep them.
Core::Result<void> AddDialogueActionKinds(ICutsceneKinds& kinds, DialogueKindAssets assets)
{
    // The factories live on in the registry after this call returns. Those that need the assets
    // share this one constant copy, which lasts as long as the last of them.
    auto shared = std::make_shared<const DialogueKindAssets>(std::move(assets));
    std::vector<std::pair<const char*, CutsceneKinds::ActionFactory>> actions;
    actions.emplace_back(
        BranchingDialogueSetupAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            // The component is added before any field is checked, because the reads write directly
            // into its members.
            auto& action = object.AddComponent<BranchingDialogueSetupAction>();
            KindFields read(fields, BranchingDialogueSetupAction::kKindName);
            read.OnlyKnown({"gmt"});
            read.String("gmt", action._gmt.SourceGMTId);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        BranchingDialogAction::kKindName,
        [shared](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<BranchingDialogAction>();
            DialogueFields in(fields, BranchingDialogAction::kKindName, *shared);
            // Names every field this factory reads. A field read below must be listed here too, or
            // descriptions that use it are refused as having an unknown one.
            in.Read.OnlyKnown(
                {"choices", "decisionRefId", "duration", "hasAutoSequence", "autoSequence", "panel", "panelPosition"});
            in.Choices("choices", action._choices);
            in.Read.String("decisionRefId", action._decisionRefId);
            in.Read.Int("duration", action._duration, 0);
            in.Read.Bool("hasAutoSequence", action._hasAutoSequence);
            in.Read.Int("autoSequence", action._autoSequence, -1, AbstractAction::kMaxSegmentId);
            in.Template("panel", action._branchingChoicesUIPrefab);
            // The presence of the field is itself the switch: [0, 0] turns the override on with
            // that position, and leaving the field out turns it off.
            action._isOverrideBranchingUIPos = in.Point("panelPosition", action._branchingUIOverridePos);
            return in.Finish(action);
        });
    actions.emplace_back(ShowDialogBoxAction::kKindName,
                         [shared](Engine::GameObject& object, const json& fields,
                                  const KindReadScope& scope) -> Core::Result<AbstractAction*>
                         {
                             auto& action = object.AddComponent<ShowDialogBoxAction>();
                             DialogueFields in(fields, ShowDialogBoxAction::kKindName, *shared);
                             in.Read.OnlyKnown({"lines", "box3D", "box2D", "tapPrompt", "playType", "tapDelay",
                                                "tapTextPosition", "durationPerLine", "position", "rotation", "scale",
                                                "camera", "layers", "showActorName", "targetAction"});
                             in.Read.Strings("lines", action._dialogueLines);
                             in.Template("box3D", action._dialogPrefab3D);
                             in.Template("box2D", action._dialogPrefab2D);
                             in.Template("tapPrompt", action._tapToContinueUIPrefab);
                             in.EnumField("playType", action._playType, static_cast<int>(DialogPlayType::TargetAction));
                             in.Read.Int("tapDelay", action._tapToContinueDelay, 0);
                             // Same rule as for the panel position: giving the point is what
                             // enables the override.
                             action._isOverrideTextPos =
                                 in.Point("tapTextPosition", action._tapToContinueTextOverridePos);
                             in.Read.Int("durationPerLine", action._durationPerLines, 0);
                             in.Read.Vector3("position", action._worldSpacePos);
                             in.Read.Vector3("rotation", action._worldSpaceRot);
                             in.Read.Vector3("scale", action._worldSpaceScale);
                             in.ActorTarget("camera", scope, action._camera);
                             in.Read.Int("layers", action._layers, -1, 255);
                             in.Read.Bool("showActorName", action._showActorName);
                             // The target is another action, so the reader also needs the scope
                             // and the action that holds the reference.
                             in.Read.Action("targetAction", action, scope, action._targetAction);
                             return in.Finish(action);
                         });
    actions.emplace_back(
        ShowUiDialogBoxAction::kKindName,
        [shared](Engine::GameObject& object, const json& fields,
                 const KindReadScope& scope) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<ShowUiDialogBoxAction>();
            DialogueFields in(fields, ShowUiDialogBoxAction::kKindName, *shared);
            in.Read.OnlyKnown({"dialog", "speakerId", "box", "automaticVerticalLayout", "alignment", "manualAnchor",
                               "offset", "tail", "speaker", "endCondition", "duration", "targetAction"});
            in.Read.String("dialog", action._dialog);
            in.Read.String("speakerId", action._speakerId);
            in.Template("box", action._prefab);
            in.Read.Bool("automaticVerticalLayout", action._useAutomaticVerticalLayout);
            in.EnumField("alignment", action._alignment, static_cast<int>(DialogTextAlignment::Right));
            in.EnumField("manualAnchor", action._manualAnchor, static_cast<int>(Engine::TextAnchor::LowerRight));
            in.Read.Vector3("offset", action.Offset);
            in.Read.Bool("tail", action._useDialogBoxTail);
            in.ActorTarget("speaker", scope, action.Speaker);
            in.EnumField("endCondition", action._endCondition, static_cast<int>(DialogPlayType::TargetAction));
            in.Read.Int("duration", action._duration, 0);
            in.Read.Action("targetAction", action, scope, action._targetAction);
            return in.Finish(action);
        });
    // No field is read here for this kind or the next; both use the registry's ready-made factory
    // and need no assets.
    actions.emplace_back(
        ClearAllUiDialogBoxesAction::kKindName,
        CutsceneKinds::PlainAction<ClearAllUiDialogBoxesAction>(ClearAllUiDialogBoxesAction::kKindName));
    actions.emplace_back(TapToContinueAction::kKindName,
                         CutsceneKinds::PlainAction<TapToContinueAction>(TapToContinueAction::kKindName));

    // Stops at the first kind the registry refuses and returns its error. Kinds added before it
    // are not taken out again: if the third is refused, the first two stay registered and the last
    // three are never tried.
    for (auto& [name, factory] : actions)
        if (auto added = kinds.AddActionKind(name, std::move(factory)); !added)
            return added;
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::Cinematics

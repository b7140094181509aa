/*
 * Turns JSON text into a tree of cutscene objects. The text is bounded and parsed first, then
 * checked field by field while the objects are created, so checking and building are one pass.
 * Each JSON object is read through its own reader, which keeps its first error until the builder
 * asks for it. References by name are collected while actors and actions are made and resolved
 * after the last one exists. A template keeps the parsed document and repeats the build for each
 * instance, while folder registration only maps file names to ids and leaves reading to the load.
 */
#include "cinematics/CutsceneDescription.h"

#include "cinematics/CutsceneKinds.h"
#include "cinematics/api/Cutscene.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <utility>

namespace Ruvadi::Cinematics
{
namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Every refusal made here goes through this helper, so callers see one error code, InvalidInput,
// and tell cases apart by the message.
Core::Error Bad(std::string what)
{
    return Core::Error{Core::ErrorCode::InvalidInput, std::move(what)};
}

// Reads the fields every part of a description has, refusing what the part does not know.
class Part
{
public:
    // Keeps a reference to the JSON object, not a copy, so the document must outlive the Part. A
    // value that is no object fails here at once, and every later read then does nothing.
    Part(const Json& object, std::string where) : m_object(object), m_where(std::move(where))
    {
        if (!object.is_object())
            Fail("is not an object");
    }

    // Refuses any field outside the list, so a misspelled optional field such as "skipable" is an
    // error instead of silently leaving the default in place. A key that a reader method starts to
    // use must be added to the matching list too.
    void Known(std::initializer_list<std::string_view> keys)
    {
        if (m_error || !m_object.is_object())
            return;
        for (const auto& [name, value] : m_object.items())
        {
            bool known = false;
            for (const auto key : keys)
                known = known || key == name;
            // The name comes from the input and may be very long, so the message takes at most its
            // first 64 bytes.
            if (!known)
                return Fail(Core::Format("has an unknown field '{0}'", name.substr(0, 64)));
        }
    }
    // The one required field: absence is an error here, while the other readers accept it. A
    // refused text may already be in out, so callers check Error() before using the name.
    void Name(std::string& out)
    {
        const Json* value = Find("name");
        if (value == nullptr)
            return Fail("has no name");
        if (!value->is_string())
            return Fail("has a name that is not a text");
        out = value->get<std::string>();
        // The limit counts bytes, not characters: 64 letters of two UTF-8 bytes each make exactly
        // 128 and pass, a 65th is refused.
        if (out.empty() || out.size() > CutsceneDescription::kMaxNameBytes || out.find('/') != std::string::npos)
            return Fail(
                Core::Format("has a name that is not 1 to {0} bytes without '/'", CutsceneDescription::kMaxNameBytes));
    }
    // Leaves out as it was when the field is absent. Callers that start with an empty string
    // therefore treat a missing field and an empty text alike.
    void Text(std::string_view key, std::string& out)
    {
        if (const Json* value = Find(key))
        {
            if (!value->is_string())
                return Fail(Core::Format("field '{0}' is not a text", key));
            out = value->get<std::string>();
        }
    }
    // Leaves out untouched when the field is absent, so its value beforehand is the default. The
    // bounds are long long for the comparison, but both must fit an int, because the result is
    // narrowed to one at the end.
    void Int(std::string_view key, int& out, long long min, long long max)
    {
        if (const Json* value = Find(key))
        {
            // A number written with a fraction or exponent, such as 3.0, is stored as floating
            // point by the parser and is refused here.
            if (!value->is_number_integer())
                return Fail(Core::Format("field '{0}' is not a whole number", key));
            // Values above INT64_MAX are stored as unsigned and are clamped before the cast.
            // Without that, 18446744073709551615 would turn into -1 and pass wherever -1 is
            // allowed; clamped, it fails the range check.
            const long long read =
                value->is_number_unsigned()
                    ? static_cast<long long>(std::min<std::uint64_t>(value->get<std::uint64_t>(), INT64_MAX))
                    : value->get<std::int64_t>();
            if (read < min || read > max)
                return Fail(Core::Format("field '{0}' is outside {1} to {2}", key, min, max));
            out = static_cast<int>(read);
        }
    }
    void Float(std::string_view key, float& out, float min, float max)
    {
        if (const Json* value = Find(key))
        {
            if (!value->is_number())
                return Fail(Core::Format("field '{0}' is not a number", key));
            const double read = value->get<double>();
            // Written as a negated "inside the range" test so that a NaN, which compares false
            // with everything, would be refused as well. The check is done on the double, before
            // narrowing to float.
            if (!(read >= min && read <= max))
                return Fail(Core::Format("field '{0}' is outside {1} to {2}", key, min, max));
            out = static_cast<float>(read);
        }
    }
    void Bool(std::string_view key, bool& out)
    {
        if (const Json* value = Find(key))
        {
            if (!value->is_boolean())
                return Fail(Core::Format("field '{0}' is not true or false", key));
            out = value->get<bool>();
        }
    }
    // Appends to out instead of replacing it, so callers pass an empty vector when they want just
    // the field's texts. On a bad item the texts before it stay in out.
    void Texts(std::string_view key, std::vector<std::string>& out)
    {
        if (const Json* value = Find(key))
        {
            if (!value->is_array())
                return Fail(Core::Format("field '{0}' is not a list of texts", key));
            for (const auto& item : *value)
            {
                if (!item.is_string())
                    return Fail(Core::Format("field '{0}' is not a list of texts", key));
                out.push_back(item.get<std::string>());
            }
        }
    }
    // The list under key (empty when absent); null and an error when it is no list or longer than max.
    const Json* List(std::string_view key, std::size_t max)
    {
        // Null has two meanings for the caller, an absent list or a refused one, and only Error()
        // tells them apart. Build therefore guards its loops against null and checks the error
        // separately.
        const Json* value = Find(key);
        if (value == nullptr)
            return nullptr;
        if (!value->is_array())
        {
            Fail(Core::Format("field '{0}' is not a list", key));
            return nullptr;
        }
        if (value->size() > max)
        {
            Fail(Core::Format("field '{0}' holds more than {1} entries", key, max));
            return nullptr;
        }
        return value;
    }
    // Hands the kind's own fields over unchecked, since only the factory knows them. When they are
    // absent the factory receives a JSON null, not an empty object.
    [[nodiscard]] const Json& Fields() const
    {
        // Static because a reference to it is returned and has to stay valid after the call.
        static const Json none;
        const Json* value = Find("fields");
        return value != nullptr ? *value : none;
    }

    // Keeps the first failure only. A later one is often a consequence of it, such as "has no
    // kind" after a kind of the wrong type, and would hide the cause.
    void Fail(std::string_view why)
    {
        if (!m_error)
            m_error = Bad(Core::Format("{0} {1}", m_where, why));
    }
    [[nodiscard]] const std::optional<Core::Error>& Error() const { return m_error; }

private:
    // The gate for all field readers: once an error is set nothing is found any more. That is why
    // a caller can read many fields in a row and check Error() once at the end.
    [[nodiscard]] const Json* Find(std::string_view key) const
    {
        if (m_error || !m_object.is_object())
            return nullptr;
        const auto at = m_object.find(key);
        return at != m_object.end() ? &*at : nullptr;
    }

    const Json& m_object;
    // Starts each message, so that "segment 3" and "has no id" give "segment 3 has no id".
    std::string m_where;
    std::optional<Core::Error> m_error;
};

// Builds the cutscene of a parsed description; on an error what was built is destroyed.
Core::Result<Engine::GameObject*> Build(const Json& doc, const ICutsceneKinds& kinds, Engine::Runtime& runtime)
{
    Part top(doc, "the cutscene");
    top.Known({"name", "defaultNextId", "maxFrames", "timeScale", "startInAR", "startWithComicFilter", "startWithNoFog",
               "skippable", "lightsToDisable", "tapToContinue", "tapCanvas", "segments", "layers", "actors"});
    std::string name;
    top.Name(name);
    // Checked before anything is created, so this return has nothing to destroy, unlike the later
    // ones, which must go through fail.
    if (top.Error())
        return *top.Error();

    Engine::GameObject& root = runtime.CreateObject(name);
    // Nothing of a cutscene being built runs: the template object stays switched off.
    root.SetActive(false);
    // Destroys only the root. This covers the whole tree because each actor and action object is
    // put under it right after creation, before its factory can fail. A new kind of child object
    // must keep that order.
    const auto fail = [&runtime, &root](Core::Error error) -> Core::Result<Engine::GameObject*>
    {
        runtime.Destroy(root);
        return error;
    };
    auto& cutscene = root.AddComponent<Cutscene>();
    // An absent field keeps the value the new component came with. The errors of all these reads
    // are gathered in top and checked once after the templates below.
    top.Int("defaultNextId", cutscene.DefaultNextId, -1, AbstractAction::kMaxSegmentId);
    top.Int("maxFrames", cutscene.MaxFrames, 0, 1 << 24);
    top.Float("timeScale", cutscene.TimeScale, 0.0f, 100.0f);
    top.Bool("startInAR", cutscene.m_startInAR);
    top.Bool("startWithComicFilter", cutscene.m_startWithComicFilter);
    top.Bool("startWithNoFog", cutscene.m_startWithNoFog);
    top.Bool("skippable", cutscene._isSkippable);
    top.Texts("lightsToDisable", cutscene.lightsToDisable);
    // The prompt that the tap holds and the on-screen dialogue boxes show, and the canvas it goes under.
    for (const auto& [key, slot] : {std::pair{"tapToContinue", &cutscene._tapToContinueTemplate},
                                    std::pair{"tapCanvas", &cutscene._canvasTemplate}})
    {
        std::string named;
        top.Text(key, named);
        // An absent or empty name leaves the component's template slot as it is. The error test
        // also prevents a template lookup after an earlier failure.
        if (top.Error() || named.empty())
            continue;
        *slot = kinds.CutsceneTemplate(named);
        if (*slot == nullptr)
            top.Fail(Core::Format("field '{0}' names no template '{1}'", key, named));
    }
    if (top.Error())
        return fail(*top.Error());

    // Holds the ids seen so far, to refuse a repeated one.
    std::set<int> segmentIds;
    if (const Json* segments = top.List("segments", CutsceneDescription::kMaxSegments))
        for (std::size_t i = 0; i < segments->size() && !top.Error(); ++i)
        {
            Part part((*segments)[i], Core::Format("segment {0}", i));
            part.Known({"id", "name", "prevId", "nextId"});
            Cutscene::Segment segment;
            // A marker for "not given": the field accepts only 0 and above, so an id that is still
            // -1 after reading was absent.
            segment.Id = -1;
            part.Int("id", segment.Id, 0, AbstractAction::kMaxSegmentId);
            part.Text("name", segment.Name);
            part.Int("prevId", segment.PrevId, -1, AbstractAction::kMaxSegmentId);
            part.Int("nextId", segment.NextId, -1, AbstractAction::kMaxSegmentId);
            if (!part.Error() && segment.Id < 0)
                part.Fail("has no id");
            if (!part.Error() && !segmentIds.insert(segment.Id).second)
                part.Fail(Core::Format("repeats the id {0}", segment.Id));
            if (part.Error())
                return fail(*part.Error());
            cutscene.Segments.push_back(std::move(segment));
        }
    // At most eight layers with ids 0 to 7, which matches the eight bits of the largest actor
    // layer mask, 255.
    if (const Json* layers = top.List("layers", 8))
        for (std::size_t i = 0; i < layers->size() && !top.Error(); ++i)
        {
            Part part((*layers)[i], Core::Format("layer {0}", i));
            part.Known({"id", "name", "visibleInEditor"});
            Cutscene::Layer layer;
            part.Int("id", layer.Id, 0, 7);
            part.Text("name", layer.Name);
            part.Bool("visibleInEditor", layer.VisibleInEditor);
            if (part.Error())
                return fail(*part.Error());
            cutscene.Layers.push_back(std::move(layer));
        }
    const Json* actors = top.List("actors", CutsceneDescription::kMaxActors);
    // Covers the three lists at once: a null from any of them may have been an error, and it has
    // to surface before actors are made.
    if (top.Error())
        return fail(*top.Error());

    // Both maps compare with std::less<>, which lets a string_view be looked up without building a
    // string. Actors and actions have separate maps, so an actor and an action may share a name.
    std::map<std::string, AbstractActor*, std::less<>> actorsByName;
    std::map<std::string, AbstractAction*, std::less<>> actionsByName;
    // The previous actions named by each action, resolved once every action exists.
    std::vector<std::pair<AbstractAction*, std::vector<std::string>>> previous;
    // Actors named by fields before the actor itself is read, resolved once every actor exists.
    struct LaterActor
    {
        std::string Name;
        // Address of the field to fill once the actor is known. The object holding it must not
        // move or go away before the loop over later has run.
        AbstractActor** Slot;
        std::string What;
    };
    std::vector<LaterActor> later;
    // Actions named by fields, resolved once every action exists.
    struct LaterAction
    {
        std::string Name;
        // The action whose field holds the reference, compared later so that an action cannot name
        // itself.
        const AbstractAction* Self;
        std::function<void(AbstractAction&)> Set;
        std::string What;
    };
    std::vector<LaterAction> laterActions;
    // Its functions capture local containers by reference, so the scope is usable only while this
    // Build call runs. Factories may call it while making an object but must not keep it.
    KindReadScope scope;
    // Finds only actors whose factory has already returned. For actor 0 naming actor 1 it gives
    // null, and the factory must use Later instead; an actor's own actions do find it, as it is
    // entered before they are made.
    scope.FindActor = [&actorsByName](std::string_view actor) -> AbstractActor*
    {
        const auto at = actorsByName.find(actor);
        return at != actorsByName.end() ? at->second : nullptr;
    };
    scope.Later = [&later](std::string name, AbstractActor** slot, std::string what)
    {
        later.push_back({std::move(name), slot, std::move(what)});
    };
    scope.LaterAction = [&laterActions](std::string name, const AbstractAction* self,
                                        std::function<void(AbstractAction&)> set, std::string what)
    {
        laterActions.push_back({std::move(name), self, std::move(set), std::move(what)});
    };
    for (std::size_t i = 0; actors != nullptr && i < actors->size(); ++i)
    {
        Part part((*actors)[i], Core::Format("actor {0}", i));
        part.Known({"kind", "name", "layerMask", "fields", "actions"});
        std::string kind;
        std::string actorName;
        // The default -1 has all bits set. A given mask may be -1 or 0 to 255.
        int layerMask = -1;
        part.Text("kind", kind);
        part.Name(actorName);
        part.Int("layerMask", layerMask, -1, 255);
        if (!part.Error() && kind.empty())
            part.Fail("has no kind");
        // Names are the only way to refer to an actor, so they must be unique in the cutscene. The
        // test comes before the object is created, and emplace later would silently keep the first
        // of two.
        if (!part.Error() && actorsByName.contains(actorName))
            part.Fail(Core::Format("repeats the actor name '{0}'", actorName));
        const Json* actions = part.List("actions", CutsceneDescription::kMaxActionsPerActor);
        if (part.Error())
            return fail(*part.Error());
        Engine::GameObject& object = runtime.CreateObject(actorName);
        object.GetTransform().SetParent(&root.GetTransform());
        // The factory gets the object already parented to the root, so an actor that cannot be
        // made is removed together with the rest.
        auto made = kinds.MakeActor(kind, object, part.Fields(), scope);
        if (!made)
            return fail(Bad(Core::Format("actor '{0}': {1}", actorName, made.Error().Message)));
        AbstractActor& actor = **made;
        actor.LayerMask(layerMask);
        // Entered before the actions are read, so that their fields can refer to this actor
        // directly.
        actorsByName.emplace(actorName, &actor);
        for (std::size_t k = 0; actions != nullptr && k < actions->size(); ++k)
        {
            Part step((*actions)[k], Core::Format("action {0} of actor '{1}'", k, actorName));
            step.Known({"kind", "name", "segment", "startFrame", "previous", "enabled", "timelineY", "fields"});
            std::string actionKind;
            std::string actionName;
            int segment = 0;
            int startFrame = 0;
            int timelineY = 0;
            bool enabled = true;
            std::vector<std::string> follows;
            step.Text("kind", actionKind);
            step.Name(actionName);
            step.Int("segment", segment, 0, AbstractAction::kMaxSegmentId);
            // The bounds are those of a 32-bit integer, so a value such as 3000000000 is refused
            // instead of being cut to another number.
            step.Int("startFrame", startFrame, INT32_MIN, INT32_MAX);
            step.Int("timelineY", timelineY, INT32_MIN, INT32_MAX);
            step.Bool("enabled", enabled);
            step.Texts("previous", follows);
            if (!step.Error() && actionKind.empty())
                step.Fail("has no kind");
            // Action names are unique over the whole cutscene, not just within their actor,
            // because "previous" and the later references look them up without an actor name.
            if (!step.Error() && actionsByName.contains(actionName))
                step.Fail(Core::Format("repeats the action name '{0}'", actionName));
            if (step.Error())
                return fail(*step.Error());
            Engine::GameObject& actionObject = runtime.CreateObject(actionName);
            actionObject.GetTransform().SetParent(&object.GetTransform());
            auto action = kinds.MakeAction(actionKind, actionObject, step.Fields(), scope);
            if (!action)
                return fail(Bad(Core::Format("action '{0}': {1}", actionName, action.Error().Message)));
            // A negative start frame is stored as 0.
            (*action)->RelStartFrame(startFrame);
            (*action)->SegmentId(segment);
            (*action)->TimelineY(timelineY);
            (*action)->IsEnabled(enabled);
            actor.AddAction(**action);
            actionsByName.emplace(actionName, *action);
            // Only the names are stored here; an action may follow one that stands further down or
            // belongs to another actor.
            previous.emplace_back(*action, std::move(follows));
        }
        cutscene.AddActor(actor);
    }
    // From here on all actors and actions exist, so a name that is not found is an error and not
    // merely a forward reference. The order in which entries were written no longer matters.
    for (const LaterActor& named : later)
    {
        const auto at = actorsByName.find(named.Name);
        if (at == actorsByName.end())
            return fail(Bad(Core::Format("{0} names no actor '{1}'", named.What, named.Name)));
        *named.Slot = at->second;
    }
    for (auto& [action, names] : previous)
    {
        // Keeps the order of the names in the description. Actions without any also get
        // SetPrevious, with an empty list.
        std::vector<const AbstractAction*> resolved;
        for (const auto& name : names)
        {
            const auto at = actionsByName.find(name);
            if (at == actionsByName.end())
                return fail(Bad(Core::Format("action '{0}' follows '{1}', which is no action of the cutscene",
                                             action->Owner().Name(), name)));
            if (at->second == action)
                return fail(Bad(Core::Format("action '{0}' follows itself", name)));
            resolved.push_back(at->second);
        }
        action->SetPrevious(std::move(resolved));
    }
    for (LaterAction& named : laterActions)
    {
        const auto at = actionsByName.find(named.Name);
        if (at == actionsByName.end())
            return fail(Bad(Core::Format("{0} names no action '{1}'", named.What, named.Name)));
        if (at->second == named.Self)
            return fail(Bad(Core::Format("{0} names its own action '{1}'", named.What, named.Name)));
        // The factory supplied this function, so it decides how the resolved action is stored.
        named.Set(*at->second);
    }
    // The root is returned still switched off; the caller either destroys it or activates it.
    return &root;
}

Core::Result<Json> Parse(std::string_view text)
{
    // Tested before parsing, so an oversized text costs no parsing time or memory.
    if (text.size() > CutsceneDescription::kMaxBytes)
        return Bad(Core::Format("the description is larger than {0} bytes", CutsceneDescription::kMaxBytes));
    // Depth is bounded by the format (five levels of objects and lists below the kinds' own fields); the parser's
    // own recursion is bounded by the callback.
    int depth = 0;
    bool tooDeep = false;
    Json doc = Json::parse(
        text.begin(), text.end(),
        [&depth, &tooDeep](int level, Json::parse_event_t event, Json&)
        {
            // The parser reports the outermost object or list at level 0, hence the + 1: 32 nested
            // levels give a depth of 32 and pass, the 33rd gives 33 and sets tooDeep. From then on
            // the callback rejects everything.
            if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
                depth = std::max(depth, level + 1);
            tooDeep = tooDeep || depth > 32;
            return !tooDeep;
        },
        false);
    // Must come before the discarded test: rejecting values in the callback can leave a discarded
    // document too, which would then be reported as not being JSON.
    if (tooDeep)
        return Bad("the description is nested deeper than 32 levels");
    if (doc.is_discarded())
        return Bad("the description is not JSON");
    return doc;
}

} // namespace

const Core::LogGroup& CutsceneDescription::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

Core::Result<std::shared_ptr<Engine::ObjectTemplate>>
CutsceneDescription::Read(std::string_view text, const ICutsceneKinds& kinds, Engine::Runtime& runtime)
{
    auto doc = Parse(text);
    if (!doc)
        return doc.Error();
    // A trial build, whose only purpose is to find errors, including those the kinds' factories
    // report. It runs in the caller's runtime, so its objects exist there briefly, switched off.
    auto built = Build(*doc, kinds, runtime);
    if (!built)
        return built.Error();
    // Copied before Destroy, since the name belongs to the object about to go.
    const std::string name = (*built)->Name();
    runtime.Destroy(**built);
    // Moved only after the trial build has finished reading it. The shared pointer lets copies of
    // the template's function use one parsed document, and const keeps each instance from changing
    // it for the next.
    auto shared = std::make_shared<const Json>(std::move(*doc));
    const ICutsceneKinds* registry = &kinds;
    return std::make_shared<Engine::ObjectTemplate>(
        name,
        [shared, registry, name](Engine::Runtime& target) -> Engine::GameObject&
        {
            // Runs the full build with all checks again for each instance, in the runtime it is
            // given, which need not be the one used for the trial.
            auto again = Build(*shared, *registry, target);
            if (again)
            {
                (*again)->SetActive(true);
                return **again;
            }
            // The description was read once with the same kinds: only a kind taken away since can get here.
            Log().Error("{0}: {1}", name, again.Error().Message);
            return target.CreateObject(name);
        });
}

// Uses the error_code forms of the filesystem calls, so a folder that cannot be opened gives an
// empty list and a message instead of an exception. The error pointer may be null.
std::vector<CutsceneDescription::Found> CutsceneDescription::FindInFolder(const fs::path& folder, std::string* error)
{
    std::vector<Found> found;
    std::error_code failed;
    fs::recursive_directory_iterator walk(folder, failed);
    if (failed)
    {
        if (error != nullptr)
            *error = Core::Format("cutscene descriptions: {0} cannot be read ({1})", folder.string(), failed.message());
        return found;
    }
    std::vector<fs::path> files;
    for (const auto end = fs::recursive_directory_iterator(); walk != end; walk.increment(failed))
    {
        if (failed)
            break;
        const std::string file = walk->path().filename().string();
        const std::string suffix = kSuffix;
        // The size must be greater than the suffix, not equal, so a file named just
        // ".cutscene.json" is skipped; its id would be empty.
        if (walk->is_regular_file(failed) && file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(walk->path());
    }
    // Directory iteration has no specified order; sorting by path makes the result the same on
    // each run.
    std::sort(files.begin(), files.end());
    for (auto& file : files)
    {
        std::string id = file.filename().string();
        // Cuts the 14 characters of the suffix: "intro.cutscene.json" has 19 and becomes "intro".
        // Subfolders do not enter the id.
        id.resize(id.size() - std::string_view(kSuffix).size());
        found.push_back({std::move(id), std::move(file)});
    }
    return found;
}

std::vector<std::string> CutsceneDescription::RegisterFolder(Engine::AssetTable& content, const fs::path& folder,
                                                             std::string* error)
{
    std::vector<std::string> ids;
    for (Found& found : FindInFolder(folder, error))
    {
        const std::string& id = found.Id;
        // The function holds its own copies of the path and id, because it runs at load time, long
        // after the list of found files is gone.
        content.Register(id,
                         [file = found.File, id](Engine::Runtime& runtime) -> Engine::GameObject&
                         {
                             // Read at each call, so the content is the file's state at load time
                             // and not at registration.
                             const auto read = Engine::FileStore::ReadContent(file, Engine::FileStore::kMaxFileBytes);
                             const auto* kinds = Core::Singleton<ICutsceneKinds>::Get(); // Get: no kinds, no cutscene
                             if (kinds == nullptr)
                                 Log().Error("{0}: no cutscene kinds are installed", id);
                             else if (!read.Result.Ok())
                                 Log().Error("{0}: {1} cannot be read ({2})", id, file.string(), read.Result.Message);
                             else if (auto made = Read(read.Bytes, *kinds, runtime); !made)
                                 Log().Error("{0}: {1}", id, made.Error().Message);
                             else
                                 return (*made)->Instantiate(runtime);
                             // Reached from each logged failure above. The function returns a
                             // reference, so it has to supply some object even when there is no
                             // cutscene.
                             return runtime.CreateObject(id);
                         });
        // Has to come after Register: id refers to this same string, which is emptied for further
        // use by the move.
        ids.push_back(std::move(found.Id));
    }
    return ids;
}

} // namespace Ruvadi::Cinematics

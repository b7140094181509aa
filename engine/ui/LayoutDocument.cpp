/*
 * Turns a layout document, written as JSON, into a flat list of nodes and then into live object
 * trees. Parse runs a Reader that checks the document against tables of component types and
 * fields, expands the templates it names in place, and resolves link paths to node indices once
 * all nodes are read. Build walks that list and applies the values through the same tables:
 * ordinary values first, late ones once all nodes stand, then inactive flags, then components of
 * added types. Pictures load asynchronously into a holder on the tree's root, which copies of the
 * root share. A parsed document points into the tables and the added types, so neither may move or
 * go away while it lives.
 */
#include "engine/ui/LayoutDocument.h"

#include "engine/AssetTable.h"
#include "engine/CloneMap.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextureAsset.h"
#include "engine/WeakRef.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutJson.h"
#include "engine/ui/LayoutTheme.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/UIShine.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <set>
#include <span>
#include <utility>

namespace Ruvadi::Engine
{

namespace
{
using Json = nlohmann::json;

// The kind decides how ReadValue checks the JSON and which member of Value receives the result.
// Several kinds share a member: Positive goes into Float, Range into Vec2, Enum into Int as an
// index, and Key and Link into Text like a plain text. A new kind needs a case in ReadValue and,
// if it takes theme spacings, a place in UnknownThemeName's list.
enum class ValueKind
{
    Bool,
    Int,
    Float,
    Positive, // a finite number above zero
    Vec2,
    Range, // [min, max], the minimum not above the maximum
    Vec4,
    Colour,
    Text,
    Key, // a content key: a text that is not empty
    Enum,
    Styles,
    Padding,
    Link, // a node path relative to the document's root
};

// What a link's node must carry.
enum class LinkKind
{
    None,
    Rect, // every node has a rect
    Graphic,
    Text,
    Image,
    ToggleGroup,
    Scrollbar,
};

// A plain bundle instead of a variant: only the member that the field's kind fills means anything,
// and the others keep their defaults. A field's Apply must therefore read the member that matches
// the kind it is declared with.
struct Value
{
    bool Bool = false;
    int Int = 0;
    float Float = 0.0f;
    Vector2 Vec2;
    Vector4 Vec4;
    Color Colour;
    std::string Text;
    FontStyles Styles = FontStyles::Normal;
    RectOffset Padding;
    // Stays -1 from reading until Reader::ResolveLinks fills it in. LinkedOf indexes with it
    // unchecked, so a document may be built only after its links were resolved, which Parse
    // ensures.
    int Node = -1; // a link's node, an index into the document's nodes
};

// Declared ahead because ApplyFn takes it, while its definition needs LayoutContentLoads further
// down. Apply functions are plain function pointers, so a lambda in a table can capture nothing
// and gets what it needs from the building passed in.
struct Building;
using ApplyFn = void (*)(Component&, const Value&, Building&);

// One row of a component's table. The rows' order matters: ReadComponents stores values in table
// order whatever the order in the JSON, and Build applies them in that stored order.
struct Field
{
    const char* Name = "";
    ValueKind Kind = ValueKind::Bool;
    ApplyFn Apply = nullptr;
    std::span<const char* const> Names{}; // an enumeration's values, in the order of its numbering
    LinkKind Link = LinkKind::None;
    bool Late = false; // applied once every node is built (links, and values that read them)
    const LayoutDocument::ComponentType::Field* Added = nullptr; // a field of an added type (Apply unused)
};

// Describes one type a document may name. A rule from kRules has Add and leaves Added null; a rule
// for an added type has Added and leaves Add null, so code must look at Added before it calls Add.
struct ComponentRule
{
    const char* Type = "";
    Component& (*Add)(GameObject&) = nullptr;
    bool IsGraphic = false;
    std::span<const Field> Fields{};
    std::span<const Field> BaseFields{};                  // a control's selectable fields
    const LayoutDocument::ComponentType* Added = nullptr; // an added type: made by it, joining after the build
};
} // namespace

// Nodes are stored depth first with the parent before its children, and the root is at index 0.
// Build relies on this to find the parent's object already made, and Walk relies on it to start
// its search just after the parent.
struct LayoutDocument::Node
{
    // A value together with the table row that knows how to apply it. The row is borrowed from a
    // static table or from an added type's entry, both of which stay in place for the whole run.
    struct SetField
    {
        const Field* What = nullptr;
        Value Is;
    };
    struct Part
    {
        const ComponentRule* Rule = nullptr;
        std::vector<SetField> Fields;
    };
    std::string Name;
    std::string Path; // from the root, the root's name first: for warnings
    bool Active = true;
    // An index into the same list, or -1 for the root of the whole tree. The root of a template
    // gets the index of the node it was placed under, so template borders leave no trace in the
    // list.
    int Parent = -1;
    std::vector<Part> Components;
};

namespace
{

// What one built tree loaded (sprites, textures) and what was made from them, with the graphics that wait for each
// picture. The tree's root holds it; a copy of the root (ObjectCloner) shares it, since its images show the same
// pictures, and a graphic copied while its picture is still loading gets the picture too.
struct LayoutLoads
{
    // One entry per picture requested for a graphic. The completion callback holds it weakly, so
    // the list in LayoutLoads is what keeps it alive once LoadForGraphic returns.
    struct Picture
    {
        std::vector<WeakRef<Component>> Waiting; // the graphic and its copies
        // Set as soon as the load completes, whether it worked or not. AwaitsPicture and OnCloned
        // skip a picture with this set, so a failed picture does not count as awaited.
        bool Done = false;
    };
    std::vector<AsyncOperationHandle<Object>> Loads;
    std::vector<std::shared_ptr<Sprite>> Sprites;
    std::vector<std::shared_ptr<Picture>> Pictures;

    // The order matters. Dropping the pictures first makes a callback that has yet to run find
    // nothing to lock and return. The sprites go before the loads because a sprite made over a
    // texture borrows that texture from its load.
    void GiveUp()
    {
        Pictures.clear();
        Sprites.clear();
        for (const auto& load : Loads)
            if (load.IsValid())
                load.Release();
        Loads.clear();
    }
};

// The component of a built tree's root that holds its loads; they are given up once the last of the roots that share
// them is destroyed.
class LayoutContentLoads final : public Component
{
public:
    // The reference is good until OnDestroy, which swaps in another object. Callbacks that outlive
    // the call use Weak() instead, so that a pending load does not keep the tree's pictures alive.
    [[nodiscard]] LayoutLoads& Held() const { return *m_held; }
    [[nodiscard]] std::weak_ptr<LayoutLoads> Weak() const { return m_held; }

protected:
    void OnDestroy() override
    {
        // The use count tells how many roots still share the loads. With a root and two copies it
        // is 3: the first two destroyed just let go of their share, and the third sees 1 and
        // releases everything. Holding another strong reference anywhere would stop that release,
        // which is why the callbacks take weak ones.
        if (m_held.use_count() == 1)
            m_held->GiveUp();
        // Replacing the pointer gives up this root's share at once instead of when the component's
        // memory goes, so the count is right for the next root destroyed. It also leaves Held()
        // something valid to return.
        m_held = std::make_shared<LayoutLoads>();
    }
    [[nodiscard]] std::shared_ptr<Component> Clone() const override
    {
        // The copy first gets an empty holder of its own from the member's initialiser, then drops
        // it for the shared one. This sharing is what the use count in OnDestroy counts.
        auto copy = std::make_shared<LayoutContentLoads>();
        copy->m_held = m_held;
        return copy;
    }
    // The copies of the graphics that still wait for their pictures wait with them.
    void OnCloned(const CloneMap& copies) override
    {
        for (const auto& picture : m_held->Pictures)
        {
            if (picture->Done)
                continue;
            // Iterates over a snapshot because the loop appends to the very list it reads; growing
            // the vector would invalidate the iterators, and the new copies would be visited too.
            const std::vector<WeakRef<Component>> waiting = picture->Waiting;
            for (const auto& graphic : waiting)
            {
                const WeakRef<Component> copy = copies.Remap(graphic);
                // A result that is null or is the graphic itself is no copy, so it adds nothing.
                // Without the second test a graphic would be entered twice in its own picture's
                // list.
                if (copy.Get() != nullptr && copy.Get() != graphic.Get())
                    picture->Waiting.push_back(copy);
            }
        }
    }

private:
    std::shared_ptr<LayoutLoads> m_held = std::make_shared<LayoutLoads>();
};

// The state of one Build call, handed to each Apply. It refers to the runtime and the document
// without owning them and must not be kept past the call; callbacks copy what they need out of it,
// such as the text from Where().
struct Building
{
    Runtime& Owner;
    const LayoutDocument& Document;
    // Parallel to the document's node list: the object at index i was made from node i. Links,
    // parents and the root (index 0) are all looked up this way.
    std::vector<GameObject*> Objects;
    const std::string* NodePath = nullptr; // the node being set, for warnings
    LayoutContentLoads* Loads = nullptr;

    [[nodiscard]] LayoutContentLoads& ContentLoads()
    {
        // The holder is made on the first request, so a tree without pictures has no such
        // component. The root must already be in Objects, which holds because Build adds a node's
        // object before it applies any value.
        if (Loads == nullptr)
            Loads = &Objects.front()->AddComponent<LayoutContentLoads>();
        return *Loads;
    }
    // Needs NodePath to be set; Build and JoinAdded set it before they apply a node's values. The
    // callbacks store the resulting text, since both the building and this pointer are gone by the
    // time a load completes.
    [[nodiscard]] std::string Where() const { return "layout " + Document.File() + ": " + *NodePath; }
};

void Warn(const std::string& text)
{
    EngineLog::Write(LogType::Warning, text);
}

// Loads a content key and hands what it holds to `use` on the frame it completes, for the graphic and every copy of
// it made meanwhile; a key that does not load leaves the graphic disabled (drawing nothing) with one warning naming
// the key.
template <typename G>
void LoadForGraphic(Building& building, G& graphic, const std::string& key, const char* what,
                    bool (*use)(G&, Object&, LayoutLoads&, const std::string&))
{
    graphic.SetEnabled(false); // nothing is drawn until its picture is there
    // One holder serves the whole tree, whatever node the graphic sits on.
    LayoutLoads& loads = building.ContentLoads().Held();
    auto picture = std::make_shared<LayoutLoads::Picture>();
    picture->Waiting.push_back(MakeWeakRef(static_cast<Component*>(&graphic)));
    // Registered before the callback is attached: the callback reaches the picture through a weak
    // pointer, and this list holds the lasting strong one.
    loads.Pictures.push_back(picture);
    auto load = building.Owner.Content().LoadObjectAsync(key);
    // The handle is kept so that the loaded object stays available as long as some root of the
    // tree lives; GiveUp releases it.
    loads.Loads.push_back(load);
    load.OnCompleted(
        [waiting = std::weak_ptr<LayoutLoads::Picture>(picture), holder = building.ContentLoads().Weak(),
         where = building.Where(), key, what, use](const AsyncOperationHandle<Object>& done)
        {
            // Both are gone once the last root sharing the loads was destroyed. The callback then
            // returns before it touches a graphic, and without a warning, since nobody is waiting
            // for the picture.
            const auto pending = waiting.lock();
            const auto held = holder.lock();
            if (pending == nullptr || held == nullptr)
                return;
            pending->Done = true;
            if (done.Status() != AsyncOperationStatus::Succeeded || done.Result() == nullptr)
            {
                Warn(where + ": " + what + " '" + key + "' does not load (" + done.Error() +
                     "); the graphic draws nothing");
                return;
            }
            // Works on a copy of the list, because setting a picture or enabling a graphic runs
            // other code that might change the list meanwhile.
            for (const auto& each : std::vector<WeakRef<Component>>(pending->Waiting))
            {
                // A graphic destroyed while its picture was loading gives null here and is passed
                // over; the others in the list still get the picture.
                auto* live = dynamic_cast<G*>(each.Get());
                if (live == nullptr)
                    continue;
                // A refusal ends the loop, since every graphic in the list is of type G and would
                // refuse the same loaded object. That also keeps it to one warning per picture.
                if (!use(*live, *done.Result(), *held, key))
                {
                    Warn(where + ": " + what + " '" + key +
                         "' is not a sprite or a texture; the graphic draws nothing");
                    return;
                }
                // Undoes the disabling done when the load was requested. This is the sole place
                // that does so, so a graphic whose key fails stays off.
                live->SetEnabled(true);
            }
            pending->Waiting.clear();
        });
}

// The sprite a loaded key holds: the sprite itself, or one over a texture, shown whole; null for anything else. The
// sprite made over a texture is made once per tree.
Sprite* SpriteOf(Object& loaded, LayoutLoads& loads, const std::string& key)
{
    // A loaded sprite is handed out directly and belongs to its load; it is not entered in
    // loads.Sprites.
    if (auto* sprite = dynamic_cast<Sprite*>(&loaded))
        return sprite;
    if (auto* texture = dynamic_cast<TextureAsset*>(&loaded))
    {
        // Both the name and the texture must match. Two images with the same texture key therefore
        // share one sprite, while a second key that leads to the same texture gets a sprite under
        // its own name.
        for (const auto& made : loads.Sprites)
            if (made->Name() == key && made->Texture() == &texture->Texture())
                return made.get();
        // The load keeps the texture; the sprite over it borrows it and goes before the load is released.
        auto sprite =
            Sprite::FromTexture(key, std::shared_ptr<Texture2D>(std::shared_ptr<void>(), &texture->Texture()));
        // Taken before the pointer is moved into the list. The address stays good because the list
        // holds shared pointers, so growing it moves those and not the sprites.
        Sprite* made = sprite.get();
        loads.Sprites.push_back(std::move(sprite));
        return made;
    }
    return nullptr;
}

// Fits the `use` parameter of LoadForGraphic. False means that the loaded object is neither a
// sprite nor a texture; the caller then warns and leaves the image disabled.
bool UseSprite(Image& image, Object& loaded, LayoutLoads& loads, const std::string& key)
{
    Sprite* sprite = SpriteOf(loaded, loads, key);
    if (sprite == nullptr)
        return false;
    image.SetSprite(sprite);
    return true;
}

// A selectable's sprite for one of its states (a sprite swap shows it): loaded like an image's sprite; until it is
// there, and for good when the key does not load, that state shows the target's own sprite, with one warning.
void LoadSpriteState(Building& building, Selectable& selectable, const std::string& key, const char* what,
                     Sprite* SpriteState::*slot)
{
    // Unlike a graphic's own picture, this load makes no Picture entry and disables nothing: the
    // control works from the start, and just the one state waits for its sprite.
    auto load = building.Owner.Content().LoadObjectAsync(key);
    // Kept with the tree's other loads, because the selectable stores a raw sprite pointer that
    // must stay good as long as the tree does.
    building.ContentLoads().Held().Loads.push_back(load);
    load.OnCompleted(
        [target = MakeWeakRef(&selectable), holder = building.ContentLoads().Weak(), where = building.Where(), key,
         what, slot](const AsyncOperationHandle<Object>& done)
        {
            // Either may be gone by now: the control destroyed on its own, or the whole tree with
            // its loads.
            Selectable* live = target.Get();
            const auto held = holder.lock();
            if (live == nullptr || held == nullptr)
                return;
            // A failed load and a loaded object of the wrong type both end as null, so a single
            // warning covers the two cases.
            Sprite* sprite = done.Status() == AsyncOperationStatus::Succeeded && done.Result() != nullptr
                                 ? SpriteOf(*done.Result(), *held, key)
                                 : nullptr;
            if (sprite == nullptr)
            {
                Warn(where + ": " + what + " '" + key + "' is no sprite or texture that loads (" + done.Error() +
                     "); that state shows the target's own sprite");
                return;
            }
            // Reads the states afresh when the load completes and changes one slot. Loads can
            // finish in any order, and writing back a copy taken at request time would erase the
            // sprites that arrived in between.
            SpriteState states = live->SpriteStates();
            states.*slot = sprite;
            live->SetSpriteState(states);
        });
}

// The raw image gets a borrowed pointer; the tree's load keeps the texture alive. A sprite is
// refused here, since a raw image takes whole textures.
bool UseTexture(RawImage& image, Object& loaded, LayoutLoads& /*loads*/, const std::string& /*key*/)
{
    if (auto* texture = dynamic_cast<TextureAsset*>(&loaded))
    {
        image.SetTexture(&texture->Texture());
        return true;
    }
    return false;
}

// An unchecked cast. It holds because Build applies a rule's fields to the component that the same
// rule's Add returned; putting a field table on a rule of another class would make this undefined
// behaviour.
template <typename C> C& As(Component& component)
{
    return static_cast<C&>(component);
}
template <typename C> Component& AddOf(GameObject& object)
{
    return object.AddComponent<C>();
}
// Build gives all objects a RectTransform before their components, so the rule for it fetches the
// existing one instead of adding a second.
Component& RectOf(GameObject& object)
{
    return *RectTransform::Of(object);
}
// Run from late fields, when all objects and their table components exist. Carries has already
// checked the node against the link's kind, so a field's LinkKind must agree with the C it asks
// for here.
template <typename C> C* LinkedOf(const Building& building, const Value& value)
{
    return building.Objects[static_cast<std::size_t>(value.Node)]->GetComponent<C>();
}

// One colour of a selectable's colour block.
template <Color ColorBlock::*Slot> void SetBlockColour(Component& c, const Value& v, Building&)
{
    // Copies the block, changes one colour and writes it back, so a document that sets just
    // pressedColor keeps the control's other colours as they were.
    ColorBlock colors = As<Selectable>(c).Colors();
    colors.*Slot = v.Colour;
    As<Selectable>(c).SetColors(colors);
}
template <float ColorBlock::*Slot> void SetBlockNumber(Component& c, const Value& v, Building&)
{
    ColorBlock colors = As<Selectable>(c).Colors();
    colors.*Slot = v.Float;
    As<Selectable>(c).SetColors(colors);
}
template <Sprite* SpriteState::*Slot> void SetStateSprite(Component& c, const Value& v, Building& b)
{
    // Derives the document's field name from the slot for use in warnings. The last branch takes
    // whatever is left, so a fifth sprite state would need a branch of its own or it would be
    // reported as disabledSprite.
    static constexpr const char* kWhat = Slot == &SpriteState::HighlightedSprite ? "highlightedSprite"
                                         : Slot == &SpriteState::PressedSprite   ? "pressedSprite"
                                         : Slot == &SpriteState::SelectedSprite  ? "selectedSprite"
                                                                                 : "disabledSprite";
    LoadSpriteState(b, As<Selectable>(c), v.Text, kWhat, Slot);
}

// In this and the following name lists the position is the value: ReadValue stores the index of
// the matched name, and Apply casts it to the enumeration. For example "ScaleWithScreenSize" is at
// index 1 and becomes static_cast<ScaleMode>(1). A name inserted or moved here without the same
// change in its enumeration silently selects another value.
constexpr const char* kRenderModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
constexpr const char* kScaleModes[] = {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"};
constexpr const char* kMatchModes[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
constexpr const char* kUnits[] = {"Centimeters", "Millimeters", "Inches", "Points", "Picas"};
constexpr const char* kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
constexpr const char* kImageTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr const char* kFillMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
constexpr const char* kWraps[] = {"Wrap", "Overflow"};
constexpr const char* kOverflows[] = {"Overflow", "Truncate", "Ellipsis"};
constexpr const char* kCorners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
constexpr const char* kAxes[] = {"Horizontal", "Vertical"};
constexpr const char* kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
constexpr const char* kFits[] = {"Unconstrained", "MinSize", "PreferredSize"};
constexpr const char* kAspectModes[] = {"None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent",
                                        "EnvelopeParent"};
constexpr const char* kTransitions[] = {"None", "ColorTint", "SpriteSwap"};
constexpr const char* kContentTypes[] = {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric",
                                         "Name",     "EmailAddress",  "Password"};
constexpr const char* kLineTypes[] = {"SingleLine", "MultiLineSubmit", "MultiLineNewline"};
constexpr const char* kMovements[] = {"Unrestricted", "Elastic", "Clamped"};
constexpr const char* kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
constexpr const char* kEffectModes[] = {"None", "Grayscale"};
// Bit n of FontStyles is the n-th name.
// Rect values in the order they are applied: anchors and pivot first, so the size and position (or the offsets)
// are measured against them.
constexpr Field kRectFields[] = {
    {"anchorMin", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<RectTransform>(c).SetAnchorMin(v.Vec2);
     }},
    {"anchorMax", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<RectTransform>(c).SetAnchorMax(v.Vec2);
     }},
    {"pivot", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<RectTransform>(c).SetPivot(v.Vec2);
     }},
    {"sizeDelta", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<RectTransform>(c).SetSizeDelta(v.Vec2);
     }},
    {"anchoredPosition", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<RectTransform>(c).SetAnchoredPosition(v.Vec2);
     }},
    {"offsetMin", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         // The offsets come after sizeDelta and anchoredPosition in the table, so when a document
         // gives both forms the offsets are applied last.
         As<RectTransform>(c).SetOffsetMin(v.Vec2);
     }},
    {"offsetMax", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<RectTransform>(c).SetOffsetMax(v.Vec2);
     }},
};

// None of these rows is late, so they are applied as soon as the component is added, before the
// node's next component and before any child node is made.
constexpr Field kCanvasFields[] = {
    {"renderMode", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Canvas>(c).SetRenderMode(static_cast<RenderMode>(v.Int)); },
     kRenderModes},
    {"sortingOrder", ValueKind::Int,
     [](Component& c, const Value& v, Building&)
     {
         As<Canvas>(c).SetSortingOrder(v.Int);
     }},
    {"overrideSorting", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Canvas>(c).SetOverrideSorting(v.Bool);
     }},
    {"planeDistance", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<Canvas>(c).SetPlaneDistance(v.Float);
     }},
    {"referencePixelsPerUnit", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<Canvas>(c).SetReferencePixelsPerUnit(v.Float);
     }},
};

constexpr Field kScalerFields[] = {
    {"scaleMode", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<CanvasScaler>(c).SetScaleMode(static_cast<ScaleMode>(v.Int)); },
     kScaleModes},
    {"scaleFactor", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasScaler>(c).SetScaleFactor(v.Float);
     }},
    {"referenceResolution", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasScaler>(c).SetReferenceResolution(v.Vec2);
     }},
    {"screenMatchMode", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<CanvasScaler>(c).SetScreenMatchMode(static_cast<ScreenMatchMode>(v.Int)); },
     kMatchModes},
    {"matchWidthOrHeight", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasScaler>(c).SetMatchWidthOrHeight(v.Float);
     }},
    {"physicalUnit", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<CanvasScaler>(c).SetPhysicalUnit(static_cast<PhysicalUnit>(v.Int)); },
     kUnits},
    {"fallbackScreenDpi", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasScaler>(c).SetFallbackScreenDpi(v.Float);
     }},
    {"defaultSpriteDpi", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasScaler>(c).SetDefaultSpriteDpi(v.Float);
     }},
    {"referencePixelsPerUnit", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasScaler>(c).SetReferencePixelsPerUnit(v.Float);
     }},
};

constexpr Field kGroupFields[] = {
    {"alpha", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasGroup>(c).SetAlpha(v.Float);
     }},
    {"interactable", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasGroup>(c).SetInteractable(v.Bool);
     }},
    {"blocksRaycasts", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasGroup>(c).SetBlocksRaycasts(v.Bool);
     }},
    {"ignoreParentGroups", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<CanvasGroup>(c).SetIgnoreParentGroups(v.Bool);
     }},
};

constexpr Field kImageFields[] = {
    {"color", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetColor(v.Colour);
     }},
    {"raycastTarget", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetRaycastTarget(v.Bool);
     }},
    {"sprite", ValueKind::Key,
     [](Component& c, const Value& v, Building& b)
     {
         // Starts a load and returns at once. The rows below it are still applied right away, to
         // an image that stays disabled until the sprite arrives.
         LoadForGraphic<Image>(b, As<Image>(c), v.Text, "sprite", UseSprite);
     }},
    // "type" names the component.
    {"imageType", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Image>(c).SetType(static_cast<Image::Type>(v.Int)); },
     kImageTypes},
    {"preserveAspect", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetPreserveAspect(v.Bool);
     }},
    {"fillCenter", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetFillCenter(v.Bool);
     }},
    {"fillMethod", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Image>(c).SetFillMethod(static_cast<Image::FillMethod>(v.Int)); },
     kFillMethods},
    {"fillOrigin", ValueKind::Int,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetFillOrigin(v.Int);
     }},
    {"fillClockwise", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetFillClockwise(v.Bool);
     }},
    {"fillAmount", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetFillAmount(v.Float);
     }},
    {"pixelsPerUnitMultiplier", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<Image>(c).SetPixelsPerUnitMultiplier(v.Float);
     }},
};

constexpr Field kRawImageFields[] = {
    {"color", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<RawImage>(c).SetColor(v.Colour);
     }},
    {"raycastTarget", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<RawImage>(c).SetRaycastTarget(v.Bool);
     }},
    {"texture", ValueKind::Key,
     [](Component& c, const Value& v, Building& b)
     {
         LoadForGraphic<RawImage>(b, As<RawImage>(c), v.Text, "texture", UseTexture);
     }},
    {"uvRect", ValueKind::Vec4,
     [](Component& c, const Value& v, Building&)
     {
         // The four numbers are taken as x, y, width and height, the same order that ReadValue
         // names in its message for this kind.
         As<RawImage>(c).SetUvRect(Rect(v.Vec4.x, v.Vec4.y, v.Vec4.z, v.Vec4.w));
     }},
};

constexpr Field kTextFields[] = {
    {"text", ValueKind::Text,
     [](Component& c, const Value& v, Building&)
     {
         As<Text>(c).SetText(v.Text);
     }},
    {"font", ValueKind::Key,
     [](Component& c, const Value& v, Building& b)
     {
         auto& text = As<Text>(c);
         // Font names are checked when the tree is built, not when the document is parsed, because
         // the registry belongs to the runtime. An unknown font costs just this one text: the rest
         // of the tree is built as usual.
         if (b.Owner.Extension<FontRegistry>().Find(v.Text) == nullptr)
         {
             Warn(b.Where() + ": font '" + v.Text + "' is not registered; the text draws nothing");
             // The text keeps its content and its other values; it is merely switched off. Nothing
             // here switches it on again if the font is registered later.
             text.SetEnabled(false);
             return;
         }
         text.SetFontName(v.Text);
     }},
    {"fontSize", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<Text>(c).SetFontSize(v.Float);
     }},
    {"style", ValueKind::Styles,
     [](Component& c, const Value& v, Building&)
     {
         As<Text>(c).SetFontStyle(v.Styles);
     }},
    {"color", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<Text>(c).SetColor(v.Colour);
     }},
    {"alignment", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Text>(c).SetAlignment(static_cast<TextAnchor>(v.Int)); },
     kAnchors},
    {"wrapping", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Text>(c).SetWrapping(static_cast<TextWrap>(v.Int)); }, kWraps},
    {"overflow", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Text>(c).SetOverflow(static_cast<TextOverflow>(v.Int)); },
     kOverflows},
    {"richText", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Text>(c).SetRichText(v.Bool);
     }},
    {"lineSpacing", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<Text>(c).SetLineSpacing(v.Float);
     }},
    {"raycastTarget", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Text>(c).SetRaycastTarget(v.Bool);
     }},
};

// Rows and columns share their fields.
constexpr Field kLineFields[] = {
    {"padding", ValueKind::Padding,
     [](Component& c, const Value& v, Building&)
     {
         // Casts to the common base class, which lets the rules for HorizontalLayoutGroup and
         // VerticalLayoutGroup use one table. A field that just one of the two has cannot go in
         // here.
         As<HorizontalOrVerticalLayoutGroup>(c).SetPadding(v.Padding);
     }},
    {"spacing", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetSpacing(v.Float);
     }},
    {"childAlignment", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<HorizontalOrVerticalLayoutGroup>(c).SetChildAlignment(static_cast<TextAnchor>(v.Int)); },
     kAnchors},
    {"childControlWidth", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetChildControlWidth(v.Bool);
     }},
    {"childControlHeight", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetChildControlHeight(v.Bool);
     }},
    {"childForceExpandWidth", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetChildForceExpandWidth(v.Bool);
     }},
    {"childForceExpandHeight", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetChildForceExpandHeight(v.Bool);
     }},
    {"childScaleWidth", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetChildScaleWidth(v.Bool);
     }},
    {"childScaleHeight", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetChildScaleHeight(v.Bool);
     }},
    {"reverseArrangement", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<HorizontalOrVerticalLayoutGroup>(c).SetReverseArrangement(v.Bool);
     }},
};

constexpr Field kGridFields[] = {
    {"padding", ValueKind::Padding,
     [](Component& c, const Value& v, Building&)
     {
         As<GridLayoutGroup>(c).SetPadding(v.Padding);
     }},
    {"childAlignment", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<GridLayoutGroup>(c).SetChildAlignment(static_cast<TextAnchor>(v.Int)); },
     kAnchors},
    {"cellSize", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<GridLayoutGroup>(c).SetCellSize(v.Vec2);
     }},
    {"spacing", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         // Spacing is a pair here, one number per axis, while the row and column groups take a
         // single number under the same field name.
         As<GridLayoutGroup>(c).SetSpacing(v.Vec2);
     }},
    {"startCorner", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<GridLayoutGroup>(c).SetStartCorner(static_cast<GridLayoutGroup::Corner>(v.Int)); },
     kCorners},
    {"startAxis", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<GridLayoutGroup>(c).SetStartAxis(static_cast<GridLayoutGroup::Axis>(v.Int)); },
     kAxes},
    {"constraint", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<GridLayoutGroup>(c).SetConstraint(static_cast<GridLayoutGroup::Constraint>(v.Int)); },
     kConstraints},
    {"constraintCount", ValueKind::Int,
     [](Component& c, const Value& v, Building&)
     {
         As<GridLayoutGroup>(c).SetConstraintCount(v.Int);
     }},
};

// Fields left out of a document are not applied at all, so the component's own defaults stand; no
// row in these tables writes a default.
constexpr Field kElementFields[] = {
    {"minWidth", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetMinWidth(v.Float);
     }},
    {"minHeight", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetMinHeight(v.Float);
     }},
    {"preferredWidth", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetPreferredWidth(v.Float);
     }},
    {"preferredHeight", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetPreferredHeight(v.Float);
     }},
    {"flexibleWidth", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetFlexibleWidth(v.Float);
     }},
    {"flexibleHeight", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetFlexibleHeight(v.Float);
     }},
    {"layoutPriority", ValueKind::Int,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetLayoutPriority(v.Int);
     }},
    {"ignoreLayout", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<LayoutElement>(c).SetIgnoreLayout(v.Bool);
     }},
};

constexpr Field kFitterFields[] = {
    {"horizontalFit", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<ContentSizeFitter>(c).SetHorizontalFit(static_cast<ContentSizeFitter::FitMode>(v.Int)); },
     kFits},
    {"verticalFit", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<ContentSizeFitter>(c).SetVerticalFit(static_cast<ContentSizeFitter::FitMode>(v.Int)); },
     kFits},
};

constexpr Field kAspectFields[] = {
    {"aspectMode", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<AspectRatioFitter>(c).SetAspectMode(static_cast<AspectRatioFitter::AspectMode>(v.Int)); },
     kAspectModes},
    {"aspectRatio", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<AspectRatioFitter>(c).SetAspectRatio(v.Float);
     }},
};

// The selectable's fields, which every control has before its own.
constexpr Field kSelectableFields[] = {
    {"interactable", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         // As these rows are a control's BaseFields, they are read and applied ahead of the
         // control's own table. FindField looks here first too, so a control's own field of the
         // same name would be hidden by this one.
         As<Selectable>(c).SetInteractable(v.Bool);
     }},
    {"transition", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<Selectable>(c).SetTransition(static_cast<Selectable::Transition>(v.Int)); },
     kTransitions},
    // The colour block a colour tint shows the states with.
    {"normalColor", ValueKind::Colour, SetBlockColour<&ColorBlock::NormalColor>},
    {"highlightedColor", ValueKind::Colour, SetBlockColour<&ColorBlock::HighlightedColor>},
    {"pressedColor", ValueKind::Colour, SetBlockColour<&ColorBlock::PressedColor>},
    {"selectedColor", ValueKind::Colour, SetBlockColour<&ColorBlock::SelectedColor>},
    {"disabledColor", ValueKind::Colour, SetBlockColour<&ColorBlock::DisabledColor>},
    {"colorMultiplier", ValueKind::Positive, SetBlockNumber<&ColorBlock::ColorMultiplier>},
    {"fadeDuration", ValueKind::Float, SetBlockNumber<&ColorBlock::FadeDuration>},
    // The sprites a sprite swap shows the states with (content keys); the normal state is the target's own.
    {"highlightedSprite", ValueKind::Key, SetStateSprite<&SpriteState::HighlightedSprite>},
    {"pressedSprite", ValueKind::Key, SetStateSprite<&SpriteState::PressedSprite>},
    {"selectedSprite", ValueKind::Key, SetStateSprite<&SpriteState::SelectedSprite>},
    {"disabledSprite", ValueKind::Key, SetStateSprite<&SpriteState::DisabledSprite>},
    // Late: the target's own sprite, the normal state's, is read when it is linked.
    {"targetGraphic",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Selectable>(c).SetTargetGraphic(LinkedOf<Graphic>(b, v)); },
     {},
     LinkKind::Graphic,
     true},
};

// The rows from fillRect on are late. Within the late pass they still keep the table's order, so
// moving `value` above the rects would set it before the slider has anything to show it on.
constexpr Field kSliderFields[] = {
    {"direction", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Slider>(c).SetDirection(static_cast<SlideDirection>(v.Int)); },
     kDirections},
    {"range", ValueKind::Range,
     [](Component& c, const Value& v, Building&)
     {
         // The pair was checked on reading, so x is not above y here; equal ends are allowed.
         As<Slider>(c).SetRange(v.Vec2.x, v.Vec2.y);
     }},
    {"wholeNumbers", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Slider>(c).SetWholeNumbers(v.Bool);
     }},
    {"fillRect",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Slider>(c).SetFillRect(LinkedOf<RectTransform>(b, v)); },
     {},
     LinkKind::Rect,
     true},
    {"handleRect",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Slider>(c).SetHandleRect(LinkedOf<RectTransform>(b, v)); },
     {},
     LinkKind::Rect,
     true},
    // After the range and the rects, so that both show it; not announced (nothing listens yet).
    {"value",
     ValueKind::Float,
     [](Component& c, const Value& v, Building&) { As<Slider>(c).SetValueWithoutNotify(v.Float); },
     {},
     LinkKind::None,
     true},
};

// The handle is linked before the value is set, both in the late pass, while size, steps and
// direction are in place from the first pass.
constexpr Field kScrollbarFields[] = {
    {"direction", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<Scrollbar>(c).SetDirection(static_cast<SlideDirection>(v.Int)); },
     kDirections},
    {"size", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<Scrollbar>(c).SetSize(v.Float);
     }},
    {"numberOfSteps", ValueKind::Int,
     [](Component& c, const Value& v, Building&)
     {
         As<Scrollbar>(c).SetNumberOfSteps(v.Int);
     }},
    {"handleRect",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Scrollbar>(c).SetHandleRect(LinkedOf<RectTransform>(b, v)); },
     {},
     LinkKind::Rect,
     true},
    {"value",
     ValueKind::Float,
     [](Component& c, const Value& v, Building&) { As<Scrollbar>(c).SetValueWithoutNotify(v.Float); },
     {},
     LinkKind::None,
     true},
};

constexpr Field kEffectFields[] = {
    {"effectMode", ValueKind::Enum,
     [](Component& c, const Value& v, Building&) { As<UIEffect>(c).SetEffectMode(static_cast<EffectMode>(v.Int)); },
     kEffectModes},
    {"effectFactor", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<UIEffect>(c).SetEffectFactor(v.Float);
     }},
};

constexpr Field kShadowFields[] = {
    {"effectColor", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<UIShadow>(c).SetEffectColor(v.Colour);
     }},
    {"effectDistance", ValueKind::Vec2,
     [](Component& c, const Value& v, Building&)
     {
         As<UIShadow>(c).SetEffectDistance(v.Vec2);
     }},
    {"useGraphicAlpha", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<UIShadow>(c).SetUseGraphicAlpha(v.Bool);
     }},
};

constexpr Field kGradientFields[] = {
    {"color1", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<UIGradient>(c).SetColor1(v.Colour);
     }},
    {"color2", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<UIGradient>(c).SetColor2(v.Colour);
     }},
    {"color3", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<UIGradient>(c).SetColor3(v.Colour);
     }},
    {"color4", ValueKind::Colour,
     [](Component& c, const Value& v, Building&)
     {
         As<UIGradient>(c).SetColor4(v.Colour);
     }},
};

// The duration is declared Positive, so zero and negative numbers fail the document's load instead
// of reaching the component.
constexpr Field kShineFields[] = {
    {"duration", ValueKind::Positive,
     [](Component& c, const Value& v, Building&)
     {
         As<UIShine>(c).SetDurationSeconds(v.Float);
     }},
};

// A toggle may name a group anywhere in its document, even on a node that comes after it; being
// late, the link is applied when the group's component already exists.
constexpr Field kToggleFields[] = {
    {"graphic",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Toggle>(c).SetMark(LinkedOf<Graphic>(b, v)); },
     {},
     LinkKind::Graphic,
     true},
    {"group",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Toggle>(c).SetGroup(LinkedOf<ToggleGroup>(b, v)); },
     {},
     LinkKind::ToggleGroup,
     true},
    // After the mark and the group, so that both show the state.
    {"isOn",
     ValueKind::Bool,
     [](Component& c, const Value& v, Building&) { As<Toggle>(c).SetIsOnWithoutNotify(v.Bool); },
     {},
     LinkKind::None,
     true},
};

constexpr Field kToggleGroupFields[] = {
    {"allowSwitchOff", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<ToggleGroup>(c).SetAllowSwitchOff(v.Bool);
     }},
};

// The limit, content type and line type go in during the first pass, so they are already in force
// when the late `text` value is set.
constexpr Field kInputFields[] = {
    {"characterLimit", ValueKind::Int,
     [](Component& c, const Value& v, Building&)
     {
         As<InputField>(c).SetCharacterLimit(v.Int);
     }},
    {"contentType", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<InputField>(c).SetContentType(static_cast<InputField::ContentType>(v.Int)); },
     kContentTypes},
    {"lineType", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<InputField>(c).SetLineType(static_cast<InputField::LineType>(v.Int)); },
     kLineTypes},
    {"readOnly", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<InputField>(c).SetReadOnly(v.Bool);
     }},
    {"textComponent",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<InputField>(c).SetTextComponent(LinkedOf<Text>(b, v)); },
     {},
     LinkKind::Text,
     true},
    {"placeholder",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<InputField>(c).SetPlaceholder(LinkedOf<Graphic>(b, v)); },
     {},
     LinkKind::Graphic,
     true},
    // After the text graphic, which shows it.
    {"text",
     ValueKind::Text,
     [](Component& c, const Value& v, Building&) { As<InputField>(c).SetTextWithoutNotify(v.Text); },
     {},
     LinkKind::None,
     true},
};

// The item height is known to be above zero from its kind, so the setter's result is deliberately
// ignored. The two caption links differ in kind: one wants a node with a Text, the other a node
// with an Image.
constexpr Field kDropdownFields[] = {
    {"itemHeight", ValueKind::Positive,
     [](Component& c, const Value& v, Building&)
     {
         (void)As<Dropdown>(c).SetItemHeight(v.Float);
     }},
    {"captionText",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Dropdown>(c).SetCaptionText(LinkedOf<Text>(b, v)); },
     {},
     LinkKind::Text,
     true},
    {"captionImage",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<Dropdown>(c).SetCaptionImage(LinkedOf<Image>(b, v)); },
     {},
     LinkKind::Image,
     true},
};

// The four links are late because content, viewport and scrollbars are usually nodes below this
// one and do not exist yet when it is built.
constexpr Field kScrollFields[] = {
    {"horizontal", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<ScrollRect>(c).SetHorizontal(v.Bool);
     }},
    {"vertical", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<ScrollRect>(c).SetVertical(v.Bool);
     }},
    {"movementType", ValueKind::Enum,
     [](Component& c, const Value& v, Building&)
     { As<ScrollRect>(c).SetMovementType(static_cast<ScrollRect::MovementType>(v.Int)); },
     kMovements},
    {"elasticity", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<ScrollRect>(c).SetElasticity(v.Float);
     }},
    {"inertia", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<ScrollRect>(c).SetInertia(v.Bool);
     }},
    {"decelerationRate", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<ScrollRect>(c).SetDecelerationRate(v.Float);
     }},
    {"scrollSensitivity", ValueKind::Float,
     [](Component& c, const Value& v, Building&)
     {
         As<ScrollRect>(c).SetScrollSensitivity(v.Float);
     }},
    {"content",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<ScrollRect>(c).SetContent(LinkedOf<RectTransform>(b, v)); },
     {},
     LinkKind::Rect,
     true},
    {"viewport",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b) { As<ScrollRect>(c).SetViewport(LinkedOf<RectTransform>(b, v)); },
     {},
     LinkKind::Rect,
     true},
    {"horizontalScrollbar",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b)
     { As<ScrollRect>(c).SetHorizontalScrollbar(LinkedOf<Scrollbar>(b, v)); },
     {},
     LinkKind::Scrollbar,
     true},
    {"verticalScrollbar",
     ValueKind::Link,
     [](Component& c, const Value& v, Building& b)
     { As<ScrollRect>(c).SetVerticalScrollbar(LinkedOf<Scrollbar>(b, v)); },
     {},
     LinkKind::Scrollbar,
     true},
};

constexpr Field kMaskFields[] = {
    {"showMaskGraphic", ValueKind::Bool,
     [](Component& c, const Value& v, Building&)
     {
         As<Mask>(c).SetShowMaskGraphic(v.Bool);
     }},
};

// The types documents know without registration. A name is matched exactly, including case. The
// columns are the name, how the component is made or fetched, whether it counts as the node's one
// graphic, its own fields and, for controls, the selectable's fields. A new entry is enough for
// the Reader and Build, unless links should point at it: then LinkKind, KindName and Carries need
// it too.
const ComponentRule kRules[] = {
    {"RectTransform", RectOf, false, kRectFields},
    {"Canvas", AddOf<Canvas>, false, kCanvasFields},
    {"CanvasScaler", AddOf<CanvasScaler>, false, kScalerFields},
    {"GraphicRaycaster", AddOf<GraphicRaycaster>, false, {}},
    {"CanvasGroup", AddOf<CanvasGroup>, false, kGroupFields},
    {"Image", AddOf<Image>, true, kImageFields},
    {"RawImage", AddOf<RawImage>, true, kRawImageFields},
    {"Text", AddOf<Text>, true, kTextFields},
    {"HorizontalLayoutGroup", AddOf<HorizontalLayoutGroup>, false, kLineFields},
    {"VerticalLayoutGroup", AddOf<VerticalLayoutGroup>, false, kLineFields},
    {"GridLayoutGroup", AddOf<GridLayoutGroup>, false, kGridFields},
    {"LayoutElement", AddOf<LayoutElement>, false, kElementFields},
    {"ContentSizeFitter", AddOf<ContentSizeFitter>, false, kFitterFields},
    {"AspectRatioFitter", AddOf<AspectRatioFitter>, false, kAspectFields},
    {"Button", AddOf<Button>, false, {}, kSelectableFields},
    {"Toggle", AddOf<Toggle>, false, kToggleFields, kSelectableFields},
    {"ToggleGroup", AddOf<ToggleGroup>, false, kToggleGroupFields},
    {"InputField", AddOf<InputField>, false, kInputFields, kSelectableFields},
    {"Dropdown", AddOf<Dropdown>, false, kDropdownFields, kSelectableFields},
    {"Slider", AddOf<Slider>, false, kSliderFields, kSelectableFields},
    {"Scrollbar", AddOf<Scrollbar>, false, kScrollbarFields, kSelectableFields},
    {"ScrollRect", AddOf<ScrollRect>, false, kScrollFields},
    {"Mask", AddOf<Mask>, false, kMaskFields},
    {"RectMask2D", AddOf<RectMask2D>, false, {}},
    {"UIEffect", AddOf<UIEffect>, false, kEffectFields},
    {"UIShadow", AddOf<UIShadow>, false, kShadowFields},
    {"UIGradient", AddOf<UIGradient>, false, kGradientFields},
    {"UIShine", AddOf<UIShine>, false, kShineFields},
};

// The types added by the libraries above, never removed (read documents point into them); a deque keeps them
// where they are as more are added.
struct AddedType
{
    // The members depend on each other in this order: Type owns the strings, Fields points into
    // them, and Rule points into both. Moving or copying an entry after it is filled would leave
    // those pointers aimed at the old one.
    LayoutDocument::ComponentType Type;
    std::vector<Field> Fields;
    ComponentRule Rule;
};
struct AddedTypes
{
    // Guards the list while it is searched or extended. A rule found under the lock is used after
    // it is released, which works because entries are not changed once they are filled in.
    std::mutex Lock;
    std::deque<AddedType> Types;
};
AddedTypes& Added()
{
    // A static local is made at the first call, so a library may register its types during its own
    // start-up, whatever the order in which static objects are initialised.
    static AddedTypes added;
    return added;
}

const ComponentRule* FindRule(std::string_view type)
{
    // The fixed table is searched first and without the lock, since it does not change.
    // AddComponentType refuses a name that is in it, so the two places cannot disagree about a
    // type.
    for (const ComponentRule& rule : kRules)
        if (type == rule.Type)
            return &rule;
    AddedTypes& added = Added();
    const std::lock_guard lock(added.Lock);
    for (const AddedType& each : added.Types)
        if (type == each.Type.Type)
            return &each.Rule;
    return nullptr;
}

// Added types can have just these four kinds of field; themes, links, colours and enumerations are
// for the table types. Number fields still take a theme spacing, because Float is read in the same
// way for both.
ValueKind KindOf(LayoutDocument::ComponentType::Kind kind)
{
    using Kind = LayoutDocument::ComponentType::Kind;
    switch (kind)
    {
    case Kind::Bool:
        return ValueKind::Bool;
    case Kind::Int:
        return ValueKind::Int;
    case Kind::Float:
        return ValueKind::Float;
    case Kind::Text:
        return ValueKind::Text;
    }
    // Reached only by a number that is none of the enumerators; the switch covers all the named
    // ones.
    return ValueKind::Text;
}

const Field* FindField(const ComponentRule& rule, std::string_view name)
{
    // A linear search, which is enough for tables this short. For an added type BaseFields is
    // empty and Fields is the list kept in its entry.
    for (const auto fields : {rule.BaseFields, rule.Fields})
        for (const Field& field : fields)
            if (name == field.Name)
                return &field;
    return nullptr;
}

// A theme name: "@name".
std::optional<std::string_view> ThemeName(const Json& value)
{
    if (!value.is_string() || !value.get_ref<const std::string&>().starts_with('@'))
        return std::nullopt;
    // The view points into the JSON string, so it must not outlive the parsed document. "@gap"
    // gives "gap", and a lone "@" gives an empty name, which is then looked up like any other.
    return std::string_view(value.get_ref<const std::string&>()).substr(1);
}

// A number, or a theme spacing by name.
bool ReadNumber(const Json& value, const LayoutTheme* theme, float& out)
{
    if (const auto name = ThemeName(value))
    {
        // Without a theme a name cannot resolve, so the read fails. `out` is left as it was
        // whenever this returns false.
        const float* spacing = theme != nullptr ? theme->FindSpacing(*name) : nullptr;
        if (spacing != nullptr)
            out = *spacing;
        return spacing != nullptr;
    }
    const auto number = LayoutJson::Number(value);
    if (number)
        out = *number;
    return number.has_value();
}

bool ReadNumbers(const Json& value, const LayoutTheme* theme, std::size_t count, std::array<float, 4>& out)
{
    // The length must match exactly: [1, 2, 3] is refused both as a pair and as four numbers. Each
    // element may be a theme name of its own, as in ["@gap", 8]. The count must not go above the
    // four places in `out`.
    if (!value.is_array() || value.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadNumber(value[i], theme, out[i]))
            return false;
    return true;
}

// Why a theme name in the value does not resolve: a colour's for colour fields, a spacing's for numbers.
std::optional<std::string> UnknownThemeName(const Field& field, const Json& value, const LayoutTheme* theme)
{
    // This check comes before the value is read, so that a misspelt theme name is reported as such
    // instead of as a value of the wrong shape.
    const bool colour = field.Kind == ValueKind::Colour;
    const bool numeric = field.Kind == ValueKind::Float || field.Kind == ValueKind::Vec2 ||
                         field.Kind == ValueKind::Range || field.Kind == ValueKind::Vec4 ||
                         field.Kind == ValueKind::Padding;
    // For the other kinds a leading '@' means nothing here: a text field given "@home" shows
    // exactly that.
    if (!colour && !numeric)
        return std::nullopt;
    const auto check = [&](const Json& each) -> std::optional<std::string>
    {
        const auto name = ThemeName(each);
        if (!name)
            return std::nullopt;
        if (theme == nullptr)
            return "'@" + std::string(*name).substr(0, 64) + "' names a theme entry, and this folder has no theme";
        // Which half of the theme is searched depends on the field, so a spacing's name in a
        // colour field is reported as a missing colour even though the theme knows the name.
        if (colour ? theme->FindColor(*name) == nullptr : theme->FindSpacing(*name) == nullptr)
            return std::string("the theme has no ") + (colour ? "colour" : "spacing") + " '" +
                   std::string(*name).substr(0, 64) + "'";
        return std::nullopt;
    };
    // Looks at the elements one by one and reports the first that does not resolve; elements that
    // are not theme names pass here and are judged by ReadValue.
    if (value.is_array())
    {
        for (const auto& each : value)
            if (auto wrong = check(each))
                return wrong;
        return std::nullopt;
    }
    return check(value);
}

// The value of a field, or what it should have been.
std::optional<std::string> ReadValue(const Field& field, const Json& json, const LayoutTheme* theme, Value& out)
{
    // An empty result means success. After a failure `out` may be partly written; ReadComponents
    // then abandons the document, so it is not used.
    if (auto unknown = UnknownThemeName(field, json, theme))
        return unknown;
    std::array<float, 4> numbers{};
    switch (field.Kind)
    {
    case ValueKind::Bool:
        if (!json.is_boolean())
            return "expected true or false";
        out.Bool = json.get<bool>();
        return std::nullopt;
    case ValueKind::Int:
        if (!JsonFields::ReadInt(json, out.Int))
            return "expected a whole number";
        return std::nullopt;
    case ValueKind::Float:
        if (!ReadNumber(json, theme, out.Float))
            return "expected a finite number or a spacing \"@name\"";
        return std::nullopt;
    case ValueKind::Positive:
        // Written as a negated comparison so that a value that does not compare, such as NaN,
        // would be refused as well as zero and negative numbers.
        if (!ReadNumber(json, theme, out.Float) || !(out.Float > 0.0f))
            return "expected a finite number above zero";
        return std::nullopt;
    case ValueKind::Vec2:
        if (!ReadNumbers(json, theme, 2, numbers))
            return "expected [x, y]";
        out.Vec2 = {numbers[0], numbers[1]};
        return std::nullopt;
    case ValueKind::Range:
        // The ends may be equal: [5, 5] passes and [5, 3] does not.
        if (!ReadNumbers(json, theme, 2, numbers) || numbers[0] > numbers[1])
            return "expected [min, max] with the minimum not above the maximum";
        out.Vec2 = {numbers[0], numbers[1]};
        return std::nullopt;
    case ValueKind::Vec4:
        if (!ReadNumbers(json, theme, 4, numbers))
            return "expected [x, y, width, height]";
        out.Vec4 = {numbers[0], numbers[1], numbers[2], numbers[3]};
        return std::nullopt;
    case ValueKind::Padding:
        // A single number stands for all four sides: 8 becomes left 8, right 8, top 8, bottom 8,
        // while [4, 4, 2, 0] is taken side by side in the order left, right, top, bottom.
        if (ReadNumber(json, theme, numbers[0]))
            numbers.fill(numbers[0]);
        else if (!ReadNumbers(json, theme, 4, numbers))
            return "expected a number or [left, right, top, bottom]";
        out.Padding = {numbers[0], numbers[1], numbers[2], numbers[3]};
        return std::nullopt;
    case ValueKind::Colour:
    {
        if (const auto name = ThemeName(json))
        {
            // The pointers can be followed without a test, because UnknownThemeName has already
            // returned an error for a missing theme or colour. Removing that first check would
            // make this line dereference null.
            out.Colour = *theme->FindColor(*name); // known: checked above
            return std::nullopt;
        }
        const auto colour = LayoutJson::Colour(json);
        if (!colour)
            return std::string(LayoutJson::kColourExpected) + " or a theme colour \"@name\"";
        out.Colour = *colour;
        return std::nullopt;
    }
    case ValueKind::Text:
    case ValueKind::Key:
    case ValueKind::Link:
        if (!json.is_string())
            return field.Kind == ValueKind::Link ? "expected a node path" : "expected a text";
        // For a link this is still just the path as written; ReadComponents queues it, and the
        // node is found later. An empty link is accepted and means the document's root.
        out.Text = json.get<std::string>();
        // Counts bytes, not characters, so text outside ASCII reaches the limit with fewer
        // characters.
        if (out.Text.size() > LayoutDocument::kMaxStringBytes)
            return "longer than " + std::to_string(LayoutDocument::kMaxStringBytes) + " bytes";
        if (field.Kind == ValueKind::Key && out.Text.empty())
            return "expected a content key";
        return std::nullopt;
    case ValueKind::Enum:
    {
        // Stays empty unless the value is refused; it then lists the allowed names for the
        // message. A value that is no string at all gets the same message as an unknown name.
        std::string names;
        if (json.is_string())
            for (std::size_t i = 0; i < field.Names.size(); ++i)
                if (json.get<std::string>() == field.Names[i])
                {
                    out.Int = static_cast<int>(i);
                    return std::nullopt;
                }
        for (const char* name : field.Names)
            names += std::string(names.empty() ? "" : ", ") + name;
        return "expected one of " + names;
    }
    case ValueKind::Styles:
    {
        const auto styles = LayoutJson::Styles(json);
        if (!styles)
            return LayoutJson::kStylesExpected;
        out.Styles = *styles;
        return std::nullopt;
    }
    }
    // The cases above return for each named kind; this keeps the function from running off its end
    // if a new kind is added without a case.
    return "of no known kind";
}

// A text's field that names a theme's text style, which gives the text's look where the text does not.
constexpr const char* kTextStyleField = "textStyle";

// The value a text style gives a text's field, if it gives that one.
std::optional<Value> StyleValue(const LayoutTheme::TextStyle& style, std::string_view field)
{
    // Handles four fields and tells the caller when the style says nothing about the one asked
    // for. The member set must match the kind in kTextFields: numbers in Float, the style in
    // Styles, the font's key in Text. Colours and alignment do not come from a style.
    Value value;
    if (field == "fontSize" && style.FontSize)
        value.Float = *style.FontSize;
    else if (field == "lineSpacing" && style.LineSpacing)
        value.Float = *style.LineSpacing;
    else if (field == "style" && style.Styles)
        value.Styles = *style.Styles;
    else if (field == "font" && style.Font)
        value.Text = *style.Font;
    else
        return std::nullopt;
    return value;
}

// Reads a document and the templates it uses into one list of nodes.
class Reader
{
public:
    // Keeps a reference to the template source and a bare pointer to the theme, so a Reader must
    // not outlive either. The nodes hold resolved values, which lets a document live on without
    // its theme.
    Reader(const LayoutDocument::TemplateSource& templates, const LayoutTheme* theme)
        : m_templates(templates), m_theme(theme)
    {
    }

    // Reads one document whose root goes under `parent` (-1: the root of all); `name` and `active`, when set,
    // replace the root's own. False on error (Error() says why).
    bool ReadDocument(std::string_view text, const std::string& file, int parent, int depth,
                      const std::string& parentPath, const std::optional<std::string>& name, std::optional<bool> active)
    {
        // Checked before parsing, so an oversized text costs no parse. It applies to each template
        // on its own, while the node limit in ReadNode holds for the whole tree.
        if (text.size() > LayoutDocument::kMaxDocumentBytes)
            return Fail(file, "", "larger than " + std::to_string(LayoutDocument::kMaxDocumentBytes) + " bytes");
        auto read = JsonFields::ParseObject(text, LayoutDocument::kMaxJsonNesting);
        if (!read.Error.empty())
            return Fail(file, "",
                        read.Error == "nested too deeply"
                            ? "nested deeper than " + std::to_string(LayoutDocument::kMaxJsonNesting) + " brackets"
                            : read.Error);
        // Marks this document as open for as long as its nodes are read. ReadTemplate looks
        // through the list for cycles and uses its length as the nesting depth, so it must be
        // popped on failure and success alike.
        m_files.push_back(file);
        // The present length of m_nodes is the index that this document's root is about to get. It
        // is passed down as docRoot, so that links are resolved from their own document's root
        // even when it is placed deep inside another.
        const bool ok =
            ReadNode(read.Value, file, parent, depth, parentPath, name, active, static_cast<int>(m_nodes.size()));
        m_files.pop_back();
        return ok;
    }

    // Resolves every link to its node; false on error.
    bool ResolveLinks()
    {
        // Runs after the last node is read, because a link may point to a node further down or
        // into a template. Document paths can reach into a template's nodes, since those are
        // ordinary nodes of the list by then.
        for (const PendingLink& link : m_links)
        {
            const int node = Walk(link.Root, link.Path);
            const auto where = [&](const std::string& what)
            {
                return Fail(link.File, link.NodePath, std::string(link.Component) + "." + link.Field + ": " + what);
            };
            if (node < 0)
                return where("no node at '" + link.Path + "'");
            // Checked here so that a wrong target is an error with a path when the document loads,
            // instead of a null link when a tree is built.
            if (!Carries(m_nodes[static_cast<std::size_t>(node)], link.Kind))
                return where("the node at '" + link.Path + "' has no " + KindName(link.Kind));
            // The three indices lead to the stored value, and only its node index is changed.
            m_nodes[static_cast<std::size_t>(link.Node)]
                .Components[link.ComponentIndex]
                .Fields[link.FieldIndex]
                .Is.Node = node;
        }
        return true;
    }

    [[nodiscard]] const std::string& Error() const { return m_error; }
    [[nodiscard]] std::vector<LayoutDocument::Node> TakeNodes() { return std::move(m_nodes); }

private:
    // Remembers the link's place as indices and not as a pointer, because m_nodes and the lists
    // inside it still grow and move while the rest is read. The file and node path are copied for
    // the error message.
    struct PendingLink
    {
        int Node = -1;
        std::size_t ComponentIndex = 0;
        std::size_t FieldIndex = 0;
        int Root = -1; // the root of the document the link was written in
        std::string Path;
        LinkKind Kind = LinkKind::None;
        std::string File;
        std::string NodePath;
        const char* Component = "";
        const char* Field = "";
    };

    // Returns false so that a caller can record the reason and give up in one statement. An empty
    // path leaves out the node part, for faults of the document as a whole.
    bool Fail(const std::string& file, const std::string& path, const std::string& what)
    {
        m_error = "layout " + file + ": " + (path.empty() ? std::string() : path + ": ") + what;
        return false;
    }

    // A document's key with and without ".json" (the content folder's full and short keys) name one document.
    static bool SameDocument(std::string_view a, std::string_view b)
    {
        const auto stem = [](std::string_view key)
        {
            // The 5 is the length of ".json". "ui/Row.layout.json" is cut to "ui/Row.layout" and
            // so equals the short key; without this, a template naming itself by its other key
            // would pass the cycle check.
            return key.ends_with(".json") ? key.substr(0, key.size() - 5) : key;
        };
        return stem(a) == stem(b);
    }

    static const char* KindName(LinkKind kind)
    {
        switch (kind)
        {
        case LinkKind::Graphic:
            return "graphic (Image, RawImage or Text)";
        case LinkKind::Text:
            return "Text";
        case LinkKind::Image:
            return "Image";
        case LinkKind::ToggleGroup:
            return "ToggleGroup";
        case LinkKind::Scrollbar:
            return "Scrollbar";
        default:
            return "rect";
        }
    }

    static bool Carries(const LayoutDocument::Node& node, LinkKind kind)
    {
        // A rect link fits any node, since Build gives all of them a RectTransform even where the
        // document does not list one.
        if (kind == LinkKind::Rect)
            return true;
        // Looks at the components listed in the document. Added types have IsGraphic false and
        // other names, so a link cannot point to one of them.
        for (const auto& part : node.Components)
            if ((kind == LinkKind::Graphic && part.Rule->IsGraphic) ||
                (kind == LinkKind::Text && std::string_view(part.Rule->Type) == "Text") ||
                (kind == LinkKind::Image && std::string_view(part.Rule->Type) == "Image") ||
                (kind == LinkKind::ToggleGroup && std::string_view(part.Rule->Type) == "ToggleGroup") ||
                (kind == LinkKind::Scrollbar && std::string_view(part.Rule->Type) == "Scrollbar"))
                return true;
        return false;
    }

    // The node at the path below the root ("" or ".": the root itself), or -1.
    [[nodiscard]] int Walk(int root, std::string_view path) const
    {
        // With root 0, "Panel/Fill" first finds the child of node 0 named "Panel", say at index 3,
        // and then the child of node 3 named "Fill". A step without a match sets `at` to -1 and
        // ends the walk. Going up is not possible: ".." is just a name to look for.
        int at = root;
        if (path == ".")
            return at;
        while (!path.empty() && at >= 0)
        {
            const std::size_t slash = path.find('/');
            const std::string_view step = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            int next = -1;
            // Starts behind the parent, as children come later in the list. Sibling names are
            // unique, so the first match is the one meant; a grandchild of the same name is
            // skipped because its Parent differs.
            for (std::size_t i = static_cast<std::size_t>(at) + 1; i < m_nodes.size() && next < 0; ++i)
                if (m_nodes[i].Parent == at && m_nodes[i].Name == step)
                    next = static_cast<int>(i);
            at = next;
        }
        return at;
    }

    bool ReadNode(const Json& json, const std::string& file, int parent, int depth, const std::string& parentPath,
                  const std::optional<std::string>& nameOverride, std::optional<bool> activeOverride, int docRoot)
    {
        // A label for messages about a node whose name is not known yet or is not valid. It also
        // serves as the path of a template node that gives no name.
        std::string unnamed = parentPath.empty() ? std::string("(root)") : parentPath + "/(unnamed)";
        if (json.is_object() && json.contains("template") && json.at("template").is_string())
            unnamed = (parentPath.empty() ? std::string() : parentPath + "/") + "(template " +
                      json.at("template").get<std::string>().substr(0, 64) + ")";
        if (!json.is_object())
            return Fail(file, unnamed, "a node must be an object");
        // The name handed in wins over the one in the JSON. With templates in a chain, the
        // outermost template node that gives a name therefore decides what the node is called.
        std::optional<std::string> name = nameOverride;
        if (const auto found = json.find("name"); found != json.end() && !name)
        {
            if (!found->is_string())
                return Fail(file, unnamed, "name: expected a text");
            name = found->get<std::string>();
        }
        // A template node may leave out its name, as the template's root then brings its own. Any
        // other node needs one.
        const bool isTemplate = json.contains("template");
        if (!name && !isTemplate)
            return Fail(file, unnamed, "name: missing");
        // The '/' is refused because it separates the steps of link paths; a node with one in its
        // name could not be reached by a link.
        if (name &&
            (name->empty() || name->size() > LayoutDocument::kMaxStringBytes || name->find('/') != std::string::npos))
            return Fail(file, unnamed,
                        "name: expected a text of 1 to " + std::to_string(LayoutDocument::kMaxStringBytes) +
                            " bytes without '/'");
        const std::string path = name ? (parentPath.empty() ? *name : parentPath + "/" + *name) : unnamed;
        // Unknown keys are errors, so a misspelt "childern" fails the load instead of quietly
        // dropping part of the tree.
        for (const auto& [key, value] : json.items())
            if (key != "name" && key != "active" && key != "components" && key != "children" && key != "template")
                return Fail(file, path, "field '" + key.substr(0, 64) + "' is unknown");
        // Works like the name: an outer value wins, even a true over the template root's own
        // false. Without either, the node is active.
        std::optional<bool> active = activeOverride;
        if (const auto found = json.find("active"); found != json.end() && !active)
        {
            if (!found->is_boolean())
                return Fail(file, path, "active: expected true or false");
            active = found->get<bool>();
        }
        // Depth starts at 1 for the outermost root, and a template's root takes the depth of the
        // node it replaces, so the limit covers the whole expanded tree and bounds this recursion.
        if (depth > LayoutDocument::kMaxDepth)
            return Fail(file, path, "nested deeper than " + std::to_string(LayoutDocument::kMaxDepth) + " nodes");
        // Returns before a node is added: the template's root takes this node's place, so a
        // template node leaves no extra level behind.
        if (isTemplate)
            return ReadTemplate(json, file, parent, depth, parentPath, path, name, active);

        if (m_nodes.size() >= LayoutDocument::kMaxNodes)
            return Fail(file, path, "more than " + std::to_string(LayoutDocument::kMaxNodes) + " nodes");
        const int index = static_cast<int>(m_nodes.size());
        // Added before its components and children are read, which gives the parent-first order
        // the rest depends on. Below, the node is addressed by index, since reading children can
        // move the list.
        m_nodes.push_back({*name, path, active.value_or(true), parent, {}});
        if (!ReadComponents(json, file, index, path, docRoot))
            return false;
        const auto children = json.find("children");
        if (children == json.end())
            return true;
        if (!children->is_array())
            return Fail(file, path, "children: expected a list of nodes");
        std::set<std::string, std::less<>> names;
        for (const auto& child : *children)
        {
            // The child's own node will land at this index, ahead of its descendants. That lets
            // the duplicate test below see its final name even if it came from inside a template.
            const std::size_t before = m_nodes.size();
            if (!ReadNode(child, file, index, depth + 1, path, std::nullopt, std::nullopt, docRoot))
                return false;
            // Tested after the child is read, as a template's root may supply the name. Unique
            // names among siblings are what make link paths unambiguous.
            if (before < m_nodes.size() && !names.insert(m_nodes[before].Name).second)
                return Fail(file, m_nodes[before].Path, "name: another child of " + path + " has it");
        }
        return true;
    }

    bool ReadTemplate(const Json& json, const std::string& file, int parent, int depth, const std::string& parentPath,
                      const std::string& path, const std::optional<std::string>& name, std::optional<bool> active)
    {
        // A template is placed whole; a document can rename it or set its active flag but cannot
        // add to it or change it from outside.
        if (json.contains("components") || json.contains("children"))
            return Fail(file, path, "a template node takes only name, active and template");
        const auto& key = json.at("template");
        if (!key.is_string() || key.get<std::string>().empty() ||
            key.get<std::string>().size() > LayoutDocument::kMaxStringBytes)
            return Fail(file, path, "template: expected a content key");
        const std::string templateKey = key.get<std::string>();
        // Compares with all documents open at the moment, not just the innermost, so A -> B -> A
        // is caught as well. Using one template twice side by side is fine, because the first use
        // has been closed by then.
        for (const std::string& open : m_files)
            if (SameDocument(open, templateKey))
            {
                std::string chain;
                for (const std::string& each : m_files)
                    chain += each + " -> ";
                return Fail(file, path,
                            "template '" + templateKey + "' refers back to itself (" + chain + templateKey + ")");
            }
        // The outermost document counts in m_files too, so up to kMaxTemplateDepth templates can
        // be open below it.
        if (static_cast<int>(m_files.size()) > LayoutDocument::kMaxTemplateDepth)
            return Fail(file, path,
                        "template '" + templateKey + "' nests templates deeper than " +
                            std::to_string(LayoutDocument::kMaxTemplateDepth));
        std::string error;
        // A source that was not given acts like one that fails: the message then says that there
        // are no templates here. A source may explain its failure through `error`.
        const auto text = m_templates ? m_templates(templateKey, error) : std::nullopt;
        if (!text)
            return Fail(file, path,
                        "template '" + templateKey + "' cannot be read (" +
                            (error.empty() ? std::string("no templates here") : error) + ")");
        return ReadDocument(*text, templateKey, parent, depth, parentPath, name, active);
    }

    bool ReadComponents(const Json& json, const std::string& file, int index, const std::string& path, int docRoot)
    {
        const auto components = json.find("components");
        if (components == json.end())
            return true;
        if (!components->is_array())
            return Fail(file, path, "components: expected a list");
        bool hasGraphic = false;
        for (const auto& component : *components)
        {
            if (!component.is_object() || !component.contains("type") || !component.at("type").is_string())
                return Fail(file, path, "components: each needs a \"type\" text");
            const std::string type = component.at("type").get<std::string>();
            const ComponentRule* rule = FindRule(type);
            if (rule == nullptr)
                return Fail(file, path, "component '" + type.substr(0, 64) + "' is unknown");
            auto& node = m_nodes[static_cast<std::size_t>(index)];
            // Rules are compared by address, which is enough because each type has a single rule.
            for (const auto& part : node.Components)
                if (part.Rule == rule)
                    return Fail(file, path, type + ": given twice");
            if (rule->IsGraphic && hasGraphic)
                return Fail(file, path, type + ": a node shows at most one graphic");
            hasGraphic = hasGraphic || rule->IsGraphic;
            LayoutDocument::Node::Part part{rule, {}};
            const bool isText = std::string_view(rule->Type) == "Text";
            // Checked ahead of the values, since the loop over the table further down looks up
            // known names and would pass over a misspelt one without a word.
            for (const auto& [key, value] : component.items())
                if (key != "type" && !(isText && key == kTextStyleField) && FindField(*rule, key) == nullptr)
                    return Fail(file, path, type + ": field '" + key.substr(0, 64) + "' is unknown");
            const LayoutTheme::TextStyle* style = nullptr;
            if (const auto named = component.find(kTextStyleField); isText && named != component.end())
            {
                if (!named->is_string())
                    return Fail(file, path, type + "." + kTextStyleField + ": expected a theme's text style name");
                // An unknown style, or a style without a theme, fails the document just as an
                // unknown colour or spacing does.
                style = m_theme != nullptr ? m_theme->FindTextStyle(named->get_ref<const std::string&>()) : nullptr;
                if (style == nullptr)
                    return Fail(file, path,
                                type + "." + kTextStyleField + ": " +
                                    (m_theme == nullptr ? std::string("this folder has no theme")
                                                        : "the theme has no text style '" +
                                                              named->get<std::string>().substr(0, 64) + "'"));
            }
            // In the table's order, which is the order the values are applied in.
            for (const auto fields : {rule->BaseFields, rule->Fields})
                for (const Field& field : fields)
                {
                    const auto found = component.find(field.Name);
                    if (found == component.end())
                    {
                        // The style fills in just what the text leaves out. If the style has font
                        // size 24 and the text gives 30, the text keeps 30; without a size of its
                        // own it gets 24. The values land in table order like written ones, so
                        // Build cannot tell them apart.
                        if (style != nullptr)
                            if (auto styled = StyleValue(*style, field.Name))
                                part.Fields.push_back({&field, std::move(*styled)});
                        continue;
                    }
                    Value value;
                    if (const auto wrong = ReadValue(field, *found, m_theme, value))
                        return Fail(file, path, type + "." + field.Name + ": " + *wrong);
                    // Must come before both push_backs: the two sizes are the indices that this
                    // component and this field are about to get. Pushing first would make
                    // ResolveLinks write to the wrong place.
                    if (field.Kind == ValueKind::Link)
                        m_links.push_back({index, node.Components.size(), part.Fields.size(), docRoot, value.Text,
                                           field.Link, file, path, rule->Type, field.Name});
                    part.Fields.push_back({&field, std::move(value)});
                }
            node.Components.push_back(std::move(part));
        }
        return true;
    }

    const LayoutDocument::TemplateSource& m_templates;
    const LayoutTheme* m_theme = nullptr;
    std::vector<LayoutDocument::Node> m_nodes;
    std::vector<PendingLink> m_links;
    std::vector<std::string> m_files; // the documents being read, outermost first
    std::string m_error;
};

} // namespace

LayoutDocument::LayoutDocument(std::string file, std::vector<Node> nodes)
    : m_file(std::move(file)), m_nodes(std::move(nodes))
{
}

// Defined here and not in the header, because destroying the list needs the full definition of
// Node, which only this source has.
LayoutDocument::~LayoutDocument() = default;

const std::string& LayoutDocument::RootName() const
{
    // Needs at least one node. Parse guarantees it: a document read without error has added its
    // root.
    return m_nodes.front().Name;
}

std::size_t LayoutDocument::NodeCount() const
{
    return m_nodes.size();
}

bool LayoutDocument::AddComponentType(ComponentType type)
{
    // Reports the reason in the log and returns false. It reads the type's name, so all refusals
    // must come before the type is moved into its entry.
    const auto refuse = [&type](const std::string& why)
    {
        EngineLog::Write(LogType::Error, "layout component type '" + type.Type.substr(0, 64) + "': " + why);
        return false;
    };
    if (type.Type.empty() || type.Type.size() > kMaxStringBytes)
        return refuse("needs a name of 1 to " + std::to_string(kMaxStringBytes) + " bytes");
    if (!type.Make)
        return refuse("has no way to make one");
    std::set<std::string> names;
    for (const ComponentType::Field& field : type.Fields)
    {
        // "type" is taken: in a document's component it holds the type's name, so a field called
        // that could not be set.
        if (field.Name.empty() || field.Name == "type")
            return refuse("a field needs a name other than 'type'");
        if (!names.insert(field.Name).second)
            return refuse("field '" + field.Name.substr(0, 64) + "' is given twice");
        if (!field.Apply)
            return refuse("field '" + field.Name.substr(0, 64) + "' has no way to be set");
    }
    for (const ComponentRule& rule : kRules)
        if (type.Type == rule.Type)
            return refuse("documents know that type already");
    // The lock is held from the check for duplicates to the end, so two libraries adding the same
    // name cannot both pass, and no search sees a half-filled entry.
    AddedTypes& added = Added();
    const std::lock_guard lock(added.Lock);
    for (const AddedType& each : added.Types)
        if (type.Type == each.Type.Type)
            return refuse("documents know that type already");
    AddedType& entry = added.Types.emplace_back();
    // Moved into its final place first; the pointers taken below would be wrong if they were taken
    // from the parameter, since moving a short string copies its characters to another address.
    entry.Type = std::move(type);
    // The fields and the rule point into the entry's own strings, which stay where they are from here on.
    entry.Fields.reserve(entry.Type.Fields.size());
    for (const ComponentType::Field& field : entry.Type.Fields)
        entry.Fields.push_back({field.Name.c_str(), KindOf(field.Is), nullptr, {}, LinkKind::None, false, &field});
    // Made last, because it holds a span over the finished Fields list. Add stays null and Added
    // is set, which is how Build recognises such a part.
    entry.Rule = {entry.Type.Type.c_str(), nullptr, false, entry.Fields, {}, &entry.Type};
    return true;
}

bool LayoutDocument::KnowsComponentType(std::string_view type)
{
    return FindRule(type) != nullptr;
}

LayoutDocument::Read LayoutDocument::Parse(std::string_view text, std::string file, const TemplateSource& templates,
                                           const LayoutTheme* theme)
{
    Reader reader(templates, theme);
    // Links are resolved only when the whole tree was read. On any error the result has no
    // document and carries the reader's message; on success the message is empty.
    if (!reader.ReadDocument(text, file, -1, 1, {}, std::nullopt, std::nullopt) || !reader.ResolveLinks())
        return {nullptr, reader.Error()};
    return {std::make_shared<const LayoutDocument>(std::move(file), reader.TakeNodes()), {}};
}

std::shared_ptr<ObjectTemplate> LayoutDocument::AsTemplate(std::shared_ptr<const LayoutDocument> document)
{
    // The name is copied out before the document is moved into the lambda. Inside the one call the
    // order of the two arguments is not fixed, so reading it there could meet an emptied pointer.
    // The lambda then keeps the document alive as long as the template.
    std::string name = document->RootName();
    return std::make_shared<ObjectTemplate>(std::move(name),
                                            [document = std::move(document)](Runtime& runtime) -> GameObject&
                                            { return document->Build(runtime); });
}

namespace
{
// Makes a component of an added type, sets its fields and lets it join its object; a type that throws is warned
// about and left out, so that building still cannot fail.
void JoinAdded(Building& building, GameObject& object, const std::string& path, const LayoutDocument::Node::Part& part)
{
    building.NodePath = &path;
    try
    {
        // The component is not attached yet, so if Make or a setter throws, the unfinished
        // component is simply dropped and the object stays as it was.
        std::shared_ptr<Component> component = part.Rule->Added->Make();
        if (component == nullptr)
            return Warn(building.Where() + ": " + part.Rule->Type + ": made nothing");
        // Passes on all four plain members, of which the one for the field's kind is filled. The
        // setters run in the order the type lists its fields, before the component joins its
        // object.
        for (const auto& set : part.Fields)
            set.What->Added->Apply(*component, {set.Is.Bool, set.Is.Int, set.Is.Float, set.Is.Text});
        object.Attach(std::move(component));
    }
    catch (const std::exception& e)
    {
        Warn(building.Where() + ": " + part.Rule->Type + ": " + e.what() + "; left out");
    }
}
} // namespace

GameObject& LayoutDocument::Build(Runtime& runtime) const
{
    Building building{runtime, *this, {}, nullptr, nullptr};
    building.Objects.reserve(m_nodes.size());
    // The components with values applied once every node stands (links), in node and component order.
    struct LatePart
    {
        Component* Made = nullptr;
        const Node::Part* Part = nullptr;
        const std::string* NodePath = nullptr;
    };
    std::vector<LatePart> late;
    for (const Node& node : m_nodes)
    {
        GameObject& object = runtime.CreateObject(node.Name);
        // The parent's object is already in Objects, because a parent has a lower index than its
        // children.
        if (node.Parent >= 0)
            object.GetTransform().SetParent(&building.Objects[static_cast<std::size_t>(node.Parent)]->GetTransform());
        object.AddComponent<RectTransform>();
        // Must happen before the components are set: the first picture asks for Objects.front(),
        // and for a picture on the root that is this very object.
        building.Objects.push_back(&object);
        building.NodePath = &node.Path;
        for (const auto& part : node.Components)
        {
            // These parts have neither an Add nor an Apply to call, so the skip is required as
            // well as a matter of order.
            if (part.Rule->Added != nullptr)
                continue; // joins once the tree stands
            Component& component = part.Rule->Add(object);
            bool hasLate = false;
            for (const auto& set : part.Fields)
            {
                if (set.What->Late)
                    hasLate = true;
                else
                    set.What->Apply(component, set.Is, building);
            }
            // Entered once per component, however many late values it has. The pointers lead into
            // the document, which does not change during the build.
            if (hasLate)
                late.push_back({&component, &part, &node.Path});
        }
    }
    // By now each table component of the tree exists, so a link to a node further down works.
    // NodePath is set again because the first pass left it at the last node.
    for (const LatePart& each : late)
    {
        building.NodePath = each.NodePath;
        for (const auto& set : each.Part->Fields)
            if (set.What->Late)
                set.What->Apply(*each.Made, set.Is, building);
    }
    // Objects are switched off after the links and late values are set, so those steps work on a
    // tree that is still fully active.
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (!m_nodes[i].Active)
            building.Objects[i]->SetActive(false);
    // Last of all, so code in an added component finds its neighbours, links and active flags in
    // their final state when it joins.
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        for (const auto& part : m_nodes[i].Components)
            if (part.Rule->Added != nullptr)
                JoinAdded(building, *building.Objects[i], m_nodes[i].Path, part);
    return *building.Objects.front();
}

bool LayoutDocument::AwaitsPicture(const Component& graphic)
{
    // Tested first, because the walk starts from the graphic's owner, which a destroyed component
    // may no longer be asked for.
    if (graphic.IsDestroyed())
        return false;
    // The loads of a tree sit on its root; a tree built inside another has its own.
    for (const Transform* t = &graphic.Owner().GetTransform(); t != nullptr; t = t->Parent())
    {
        // The walk does not stop at the first holder found: a tree nested in another has its own,
        // and the graphic may be listed in either, so all roots up to the top are looked at.
        const auto* loads = t->Owner().GetComponent<LayoutContentLoads>();
        if (loads == nullptr)
            continue;
        for (const auto& picture : loads->Held().Pictures)
            if (!picture->Done)
                for (const auto& waiting : picture->Waiting)
                    if (waiting.Get() == &graphic)
                        return true;
    }
    return false;
}

} // namespace Ruvadi::Engine

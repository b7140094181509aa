/*
 * A layout document becomes a flat vector of nodes, which one builder turns into live objects and
 * one comparer checks against another tree. PlainTreeReader recurses through the JSON and appends
 * each node before its children, so a parent's index is lower than its children's; the builder
 * relies on that order to find parents already made. An optional left empty means its setter is
 * not called and the component keeps its own default. Links between nodes wait on both sides: the
 * reader turns paths into indices after the last node is read, and the builder turns indices into
 * pointers after the last object exists. SameTrees lists both trees depth first and compares them
 * position by position, so links are matched by index and not by address.
 */
#pragma once
// A screen's tree as plain data and its builder through the engine's C++ API, for the layout benchmarks: the nodes
// in depth-first order, each with its name, parent, active flag and components, every value already decoded (theme
// names resolved, enumerations as the engine's enums, links as node indices), so that building it is what a screen
// written out by hand does: create the objects, add the components, call their setters in the order a document
// applies them, and wire the links once every node stands. PlainTreeReader reads a layout document of a content folder
// (its templates and the folder's theme) into the description before any timing; it knows the components and fields the
// game's big screens use and refuses the rest, so that a description never silently leaves out a value. SameTrees
// checks that two built trees are alike: names, active flags, components and their key settings, links by node.

#include "engine/AssetTable.h"
#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutTheme.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Ruvadi::Bench
{

using namespace Ruvadi::Engine;

// --- The description

struct RectSet
{
    // All of these go to the RectTransform that the builder gives each node, so this set adds no
    // component of its own.
    std::optional<Vector2> AnchorMin, AnchorMax, Pivot, SizeDelta, AnchoredPosition, OffsetMin, OffsetMax;
};
struct CanvasSet
{
    std::optional<RenderMode> Mode;
    std::optional<int> SortingOrder;
};
struct ScalerSet
{
    std::optional<ScaleMode> Mode;
    std::optional<Vector2> ReferenceResolution;
    std::optional<ScreenMatchMode> MatchMode;
    std::optional<float> Match;
};
// It holds nothing to set: its presence among a node's parts is what asks for the component.
struct RaycasterSet
{
};
struct ImageSet
{
    std::optional<Color> Tint;
    std::optional<bool> RaycastTarget;
    std::optional<std::string> Sprite; // a content key, loaded as a document loads it
    std::optional<bool> PreserveAspect;
};
struct RawImageSet
{
    std::optional<Color> Tint;
    std::optional<bool> RaycastTarget;
};
struct TextSet
{
    std::optional<std::string> Words;
    std::optional<float> Size;
    std::optional<FontStyles> Style;
    std::optional<Color> Tint;
    std::optional<TextAnchor> Alignment;
    std::optional<TextWrap> Wrapping;
    std::optional<TextOverflow> Overflow;
    std::optional<bool> RichText;
    std::optional<float> LineSpacing;
    std::optional<bool> RaycastTarget;
};
struct LineSet
{
    // Chooses between the two layout group classes at build time; the remaining fields are set
    // through their common base.
    bool Vertical = false;
    std::optional<RectOffset> Padding;
    std::optional<float> Spacing;
    std::optional<TextAnchor> Alignment;
    std::optional<bool> ControlWidth, ControlHeight, ExpandWidth, ExpandHeight;
};
struct GridSet
{
    std::optional<RectOffset> Padding;
    std::optional<TextAnchor> Alignment;
    std::optional<Vector2> CellSize, Spacing;
    std::optional<GridLayoutGroup::Constraint> Constraint;
    std::optional<int> ConstraintCount;
};
struct ElementSet
{
    std::optional<float> MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight;
    std::optional<bool> IgnoreLayout;
};
struct AspectSet
{
    std::optional<AspectRatioFitter::AspectMode> Mode;
    std::optional<float> Ratio;
};
struct FitterSet
{
    std::optional<ContentSizeFitter::FitMode> Horizontal, Vertical;
};
// Links are node indices (-1: not set).
struct ButtonSet
{
    int TargetGraphic = -1;
};
struct InputSet
{
    int TargetGraphic = -1;
    int TextComponent = -1;
    int Placeholder = -1;
};

using PlainPart = std::variant<RectSet, CanvasSet, ScalerSet, RaycasterSet, ImageSet, RawImageSet, TextSet, LineSet,
                               GridSet, ElementSet, AspectSet, FitterSet, ButtonSet, InputSet>;

// One object of the tree. Parent is an index into the same list and must be lower than the node's
// own, with -1 for the root. Parts are applied in list order, which is therefore also the order of
// the added components.
struct PlainNode
{
    std::string Name;
    int Parent = -1;
    bool Active = true;
    std::vector<PlainPart> Parts;
};

// --- Building

// Holds the sprite loads of one built tree and gives them up with its root (as a document's tree does).
class PlainSpriteLoads final : public Component
{
public:
    // Takes the handle by value, so the caller keeps a copy to attach its completion callback to
    // while this component keeps the one it will release.
    void Hold(AsyncOperationHandle<Object> load) { m_loads.push_back(std::move(load)); }

protected:
    void OnDestroy() override
    {
        // Handles that are no longer valid are skipped, and the list is emptied so that no handle
        // is released twice from here.
        for (const auto& load : m_loads)
            if (load.IsValid())
                load.Release();
        m_loads.clear();
    }

private:
    std::vector<AsyncOperationHandle<Object>> m_loads;
};

// Builds a single tree: the object list, graphic list and waiting links are filled by Build and
// not reset, so each tree needs its own builder. It only views the nodes, and the waiting links
// point into them, so the list must stay alive and unchanged until Build returns.
class PlainTreeBuilder
{
public:
    PlainTreeBuilder(Runtime& runtime, std::span<const PlainNode> nodes) : m_runtime(runtime), m_nodes(nodes)
    {
        m_objects.reserve(nodes.size());
        m_graphics.reserve(nodes.size());
    }

    // Works in three passes: make objects and components, wire links, then switch nodes off. The
    // list must not be empty, since the first node's object is returned as the root.
    GameObject& Build()
    {
        for (const PlainNode& node : m_nodes)
        {
            GameObject& object = m_runtime.CreateObject(node.Name);
            // The parent is looked up among objects already made. For node 3 with Parent 1,
            // m_objects holds entries 0 to 2 at this point, so entry 1 is there; a parent listed
            // later would index past the end.
            if (node.Parent >= 0)
                object.GetTransform().SetParent(&m_objects[static_cast<std::size_t>(node.Parent)]->GetTransform());
            // Each node gets a RectTransform whether or not it has a RectSet, and it comes before
            // the other components. The pointer is kept because Add for a RectSet fills this one.
            m_rect = &object.AddComponent<RectTransform>();
            // Both lists grow before the parts are visited: the graphic parts write to
            // m_graphics.back() as this node's slot, and LoadSprite needs m_objects.front() even
            // when the root itself carries the image.
            m_objects.push_back(&object);
            m_graphics.push_back(nullptr);
            for (const PlainPart& part : node.Parts)
            {
                // The visitor receives only the unpacked set, so the address of the whole variant
                // is remembered here for links that must find it again later.
                m_part = &part;
                // The type held by the variant picks the Add overload, so a new alternative in
                // PlainPart does not compile until it has one.
                std::visit([this, &object](const auto& set) { Add(object, set); }, part);
            }
        }
        // A link may point to a node further down the list, so none is wired until all objects and
        // graphics stand.
        for (const Late& link : m_late)
            link.Wire(*this, *link.Control, *link.Set);
        // Nodes are switched off last, so this builder adds the components and wires the links
        // before it makes any object inactive.
        for (std::size_t i = 0; i < m_nodes.size(); ++i)
            if (!m_nodes[i].Active)
                m_objects[i]->SetActive(false);
        return *m_objects.front();
    }

private:
    // A link waiting for the end of the first pass. Wire is a plain function pointer, which the
    // capture-free lambdas below convert to; what they need comes in through the builder, the
    // component and the part, so nothing is allocated for each closure.
    struct Late
    {
        void (*Wire)(const PlainTreeBuilder&, Component&, const PlainPart&) = nullptr;
        Component* Control = nullptr;
        const PlainPart* Set = nullptr;
    };

    // Gives null for a node without a graphic. The index is not checked, so callers rule out -1
    // first.
    [[nodiscard]] Graphic* GraphicAt(int node) const { return m_graphics[static_cast<std::size_t>(node)]; }

    void Add(GameObject&, const RectSet& set)
    {
        // Anchors and pivot are set before size and position, and the offsets after those. Where a
        // description gives both a size and offsets, the offset calls are therefore the last to
        // act.
        RectTransform& rect = *m_rect;
        if (set.AnchorMin)
            rect.SetAnchorMin(*set.AnchorMin);
        if (set.AnchorMax)
            rect.SetAnchorMax(*set.AnchorMax);
        if (set.Pivot)
            rect.SetPivot(*set.Pivot);
        if (set.SizeDelta)
            rect.SetSizeDelta(*set.SizeDelta);
        if (set.AnchoredPosition)
            rect.SetAnchoredPosition(*set.AnchoredPosition);
        if (set.OffsetMin)
            rect.SetOffsetMin(*set.OffsetMin);
        if (set.OffsetMax)
            rect.SetOffsetMax(*set.OffsetMax);
    }
    void Add(GameObject& object, const CanvasSet& set)
    {
        auto& canvas = object.AddComponent<Canvas>();
        if (set.Mode)
            canvas.SetRenderMode(*set.Mode);
        if (set.SortingOrder)
            canvas.SetSortingOrder(*set.SortingOrder);
    }
    void Add(GameObject& object, const ScalerSet& set)
    {
        auto& scaler = object.AddComponent<CanvasScaler>();
        if (set.Mode)
            scaler.SetScaleMode(*set.Mode);
        if (set.ReferenceResolution)
            scaler.SetReferenceResolution(*set.ReferenceResolution);
        if (set.MatchMode)
            scaler.SetScreenMatchMode(*set.MatchMode);
        if (set.Match)
            scaler.SetMatchWidthOrHeight(*set.Match);
    }
    void Add(GameObject& object, const RaycasterSet&) { object.AddComponent<GraphicRaycaster>(); }
    void Add(GameObject& object, const ImageSet& set)
    {
        auto& image = object.AddComponent<Image>();
        // The last slot belongs to the node being built. If a node had two graphics, the later one
        // would take the slot and be the one links reach.
        m_graphics.back() = &image;
        if (set.Tint)
            image.SetColor(*set.Tint);
        if (set.RaycastTarget)
            image.SetRaycastTarget(*set.RaycastTarget);
        // Loading switches the image off until its sprite arrives, so the component's enabled
        // state depends on whether a sprite key was given.
        if (set.Sprite)
            LoadSprite(image, *set.Sprite);
        if (set.PreserveAspect)
            image.SetPreserveAspect(*set.PreserveAspect);
    }
    void Add(GameObject& object, const RawImageSet& set)
    {
        auto& image = object.AddComponent<RawImage>();
        m_graphics.back() = &image;
        if (set.Tint)
            image.SetColor(*set.Tint);
        if (set.RaycastTarget)
            image.SetRaycastTarget(*set.RaycastTarget);
    }
    void Add(GameObject& object, const TextSet& set)
    {
        auto& text = object.AddComponent<Text>();
        m_graphics.back() = &text;
        if (set.Words)
            text.SetText(*set.Words);
        // The cast to void drops the setter's return value on purpose; building goes on whatever
        // it says. The same holds for the other casts of this kind below.
        if (set.Size)
            (void)text.SetFontSize(*set.Size);
        if (set.Style)
            text.SetFontStyle(*set.Style);
        if (set.Tint)
            text.SetColor(*set.Tint);
        if (set.Alignment)
            text.SetAlignment(*set.Alignment);
        if (set.Wrapping)
            text.SetWrapping(*set.Wrapping);
        if (set.Overflow)
            text.SetOverflow(*set.Overflow);
        if (set.RichText)
            text.SetRichText(*set.RichText);
        if (set.LineSpacing)
            (void)text.SetLineSpacing(*set.LineSpacing);
        if (set.RaycastTarget)
            text.SetRaycastTarget(*set.RaycastTarget);
    }
    void Add(GameObject& object, const LineSet& set)
    {
        // The two branches yield unrelated derived types, which the conditional operator cannot
        // join. Casting one of them to the base lets the other convert to it, so a single
        // reference serves both directions.
        HorizontalOrVerticalLayoutGroup& line =
            set.Vertical ? static_cast<HorizontalOrVerticalLayoutGroup&>(object.AddComponent<VerticalLayoutGroup>())
                         : object.AddComponent<HorizontalLayoutGroup>();
        if (set.Padding)
            (void)line.SetPadding(*set.Padding);
        if (set.Spacing)
            (void)line.SetSpacing(*set.Spacing);
        if (set.Alignment)
            line.SetChildAlignment(*set.Alignment);
        if (set.ControlWidth)
            line.SetChildControlWidth(*set.ControlWidth);
        if (set.ControlHeight)
            line.SetChildControlHeight(*set.ControlHeight);
        if (set.ExpandWidth)
            line.SetChildForceExpandWidth(*set.ExpandWidth);
        if (set.ExpandHeight)
            line.SetChildForceExpandHeight(*set.ExpandHeight);
    }
    void Add(GameObject& object, const GridSet& set)
    {
        auto& grid = object.AddComponent<GridLayoutGroup>();
        if (set.Padding)
            (void)grid.SetPadding(*set.Padding);
        if (set.Alignment)
            grid.SetChildAlignment(*set.Alignment);
        if (set.CellSize)
            (void)grid.SetCellSize(*set.CellSize);
        if (set.Spacing)
            (void)grid.SetSpacing(*set.Spacing);
        // The constraint kind is set before its count, and either may be given alone.
        if (set.Constraint)
            grid.SetConstraint(*set.Constraint);
        if (set.ConstraintCount)
            (void)grid.SetConstraintCount(*set.ConstraintCount);
    }
    void Add(GameObject& object, const ElementSet& set)
    {
        auto& element = object.AddComponent<LayoutElement>();
        if (set.MinWidth)
            (void)element.SetMinWidth(*set.MinWidth);
        if (set.MinHeight)
            (void)element.SetMinHeight(*set.MinHeight);
        if (set.PreferredWidth)
            (void)element.SetPreferredWidth(*set.PreferredWidth);
        if (set.PreferredHeight)
            (void)element.SetPreferredHeight(*set.PreferredHeight);
        if (set.FlexibleWidth)
            (void)element.SetFlexibleWidth(*set.FlexibleWidth);
        if (set.FlexibleHeight)
            (void)element.SetFlexibleHeight(*set.FlexibleHeight);
        if (set.IgnoreLayout)
            element.SetIgnoreLayout(*set.IgnoreLayout);
    }
    void Add(GameObject& object, const AspectSet& set)
    {
        auto& fitter = object.AddComponent<AspectRatioFitter>();
        if (set.Mode)
            fitter.SetAspectMode(*set.Mode);
        if (set.Ratio)
            (void)fitter.SetAspectRatio(*set.Ratio);
    }
    void Add(GameObject& object, const FitterSet& set)
    {
        auto& fitter = object.AddComponent<ContentSizeFitter>();
        if (set.Horizontal)
            fitter.SetHorizontalFit(*set.Horizontal);
        if (set.Vertical)
            fitter.SetVerticalFit(*set.Vertical);
    }
    void Add(GameObject& object, const ButtonSet& set)
    {
        auto& button = object.AddComponent<Button>();
        // For a button on node 2 aiming at node 5, node 5 has no object yet, so the wiring is
        // queued with the button and its part. With -1 nothing is queued and SetTargetGraphic is
        // not called.
        if (set.TargetGraphic >= 0)
            m_late.push_back(
                {[](const PlainTreeBuilder& b, Component& c, const PlainPart& p)
                 { static_cast<Button&>(c).SetTargetGraphic(b.GraphicAt(std::get<ButtonSet>(p).TargetGraphic)); },
                 &button, m_part});
    }
    void Add(GameObject& object, const InputSet& set)
    {
        auto& input = object.AddComponent<InputField>();
        // One queued entry covers up to three links; the function checks each index again because
        // any of them may be unset.
        if (set.TargetGraphic >= 0 || set.TextComponent >= 0 || set.Placeholder >= 0)
            m_late.push_back({[](const PlainTreeBuilder& b, Component& c, const PlainPart& p)
                              {
                                  // The cast needs no check, since the entry is queued together
                                  // with the InputField created just above.
                                  auto& field = static_cast<InputField&>(c);
                                  const auto& links = std::get<InputSet>(p);
                                  if (links.TargetGraphic >= 0)
                                      field.SetTargetGraphic(b.GraphicAt(links.TargetGraphic));
                                  // The graphic list holds base pointers, so the text is recovered
                                  // with a dynamic cast; a node whose graphic is not a Text gives
                                  // null here.
                                  if (links.TextComponent >= 0)
                                      field.SetTextComponent(dynamic_cast<Text*>(b.GraphicAt(links.TextComponent)));
                                  if (links.Placeholder >= 0)
                                      field.SetPlaceholder(b.GraphicAt(links.Placeholder));
                              },
                              &input, m_part});
    }

    // The picture shows once its load completes on a later frame; until then the graphic draws nothing.
    void LoadSprite(Image& image, const std::string& key)
    {
        // Switched off at once and not on completion, so the image is not drawn without its
        // picture while the load runs.
        image.SetEnabled(false);
        // The holder is made at the first sprite and sits on the root, so a tree without sprites
        // has no such component. It counts as a component of the root when two trees are compared.
        if (m_loads == nullptr)
            m_loads = &m_objects.front()->AddComponent<PlainSpriteLoads>();
        auto load = m_runtime.Content().LoadObjectAsync(key);
        // The handle is stored before the callback is attached, so the tree already owns the load
        // however soon it completes.
        m_loads->Hold(load);
        // The callback can run after the builder is gone, so it captures neither the builder nor a
        // raw pointer. The weak reference comes back null if the image was destroyed in the
        // meantime.
        load.OnCompleted(
            [target = MakeWeakRef(&image)](const AsyncOperationHandle<Object>& done)
            {
                Image* live = target.Get();
                // On a failed load the image simply stays disabled, and so it does when the loaded
                // object turns out not to be a Sprite.
                if (live == nullptr || done.Status() != AsyncOperationStatus::Succeeded)
                    return;
                if (auto* sprite = dynamic_cast<Sprite*>(done.Result()))
                {
                    live->SetSprite(sprite);
                    live->SetEnabled(true);
                }
            });
    }

    Runtime& m_runtime;
    std::span<const PlainNode> m_nodes;
    // Runs parallel to m_nodes: entry i is the object of node i.
    std::vector<GameObject*> m_objects;
    // Null where the node has no graphic, so that indices still match m_nodes.
    std::vector<Graphic*> m_graphics; // each node's graphic, for links
    std::vector<Late> m_late;
    RectTransform* m_rect = nullptr;   // the node being built
    const PlainPart* m_part = nullptr; // the part being added
    // Null until the first sprite of the tree is loaded.
    PlainSpriteLoads* m_loads = nullptr;
};

inline GameObject& BuildPlainTree(Runtime& runtime, std::span<const PlainNode> nodes)
{
    // The builder is a temporary, so its pointers into the nodes end with this statement and the
    // caller may drop the list afterwards. The returned object is not owned by the builder.
    return PlainTreeBuilder(runtime, nodes).Build();
}

// --- Extracting a document's description (before any timing)

class PlainTreeReader
{
public:
    using Json = nlohmann::json;

    explicit PlainTreeReader(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        // The theme is read once and kept for every later Extract. Failure throws, so a
        // constructed reader always has a theme.
        const auto text = ReadFile("theme.json");
        // The callback serves further files the theme asks for from the same folder. It never
        // returns an empty optional: a file that cannot be read throws from ReadFile instead.
        auto read = LayoutTheme::Parse(text, "theme.json",
                                       [this](std::string_view key, std::string&) -> std::optional<std::string>
                                       { return ReadFile(std::string(key)); });
        if (read.Theme == nullptr)
            throw std::runtime_error(read.Error);
        m_theme = std::move(read.Theme);
    }

    // The nodes of the document at a key (without ".json"), templates included where they are used.
    std::vector<PlainNode> Extract(const std::string& key)
    {
        // Clearing first lets one reader extract several documents in turn, also after an earlier
        // call threw halfway and left nodes or links behind.
        m_nodes.clear();
        m_links.clear();
        // The top node has no parent and no names or flags from outside; the last -1 tells
        // ReadNode to make it the root from which this document's links are walked. Malformed JSON
        // throws the JSON library's own exception type, which is not a runtime_error.
        ReadNode(Json::parse(ReadFile(key + ".json")), -1, std::nullopt, std::nullopt, -1);
        // Links name nodes anywhere in their document, so they resolve once every node is read.
        for (const PendingLink& link : m_links)
        {
            // The part is found by two indices because both vectors may have moved their elements
            // since the link was noted.
            PlainPart& part = m_nodes[static_cast<std::size_t>(link.NodeIndex)].Parts[link.PartIndex];
            const int target = Walk(link.Path, link.Root);
            // A button has only one link, so its slot number is not looked at; an input field uses
            // it to choose among its three.
            if (auto* button = std::get_if<ButtonSet>(&part))
                button->TargetGraphic = target;
            else if (auto* input = std::get_if<InputSet>(&part))
                (link.Slot == 0   ? input->TargetGraphic
                 : link.Slot == 1 ? input->TextComponent
                                  : input->Placeholder) = target;
        }
        // The list is moved out, and the next call clears whatever the move left in the member.
        return std::move(m_nodes);
    }

private:
    // Marked as not returning, which is what lets functions with a result end in a call to it
    // without a return statement.
    [[noreturn]] static void Refuse(const std::string& what) { throw std::runtime_error("plain tree: " + what); }

    std::string ReadFile(const std::string& key) const
    {
        // The key is joined to the folder as it stands, so callers must already have put the
        // extension on.
        auto read = FileStore::ReadContent(m_folder / key, 1024 * 1024);
        if (!read.Result.Ok())
            Refuse(key + " does not read");
        return std::move(read.Bytes);
    }

    void ReadNode(const Json& json, int parent, std::optional<std::string> name, std::optional<bool> active,
                  int docRoot)
    {
        if (json.contains("template"))
        {
            // The root of the template's file takes the place of this node under the same parent.
            // Passing -1 starts a new document root, so links written in a template are walked
            // from the template's own root and work wherever it is used.
            const std::string key = json.at("template").get<std::string>();
            const auto own = json.find("name");
            // A name or active flag written beside the template key is handed down and wins over
            // the one on a plain root node in that file. This is how two uses of one template get
            // different names.
            ReadNode(Json::parse(ReadFile(key + ".json")), parent,
                     own != json.end() ? std::optional(own->get<std::string>()) : std::nullopt,
                     json.contains("active") ? std::optional(json.at("active").get<bool>()) : active, -1);
            return;
        }
        // The index is taken before the node is appended. If seven nodes are already read, this
        // one becomes 7, and its children are given 7 as their parent.
        const int index = static_cast<int>(m_nodes.size());
        // The first plain node reached in a file is that file's root. Its descendants inherit the
        // index until another template starts its own.
        if (docRoot < 0)
            docRoot = index;
        PlainNode node;
        // Without a name from outside, the name is required and a missing one throws; a missing
        // active flag means true.
        node.Name = name ? *name : json.at("name").get<std::string>();
        node.Parent = parent;
        node.Active = active ? *active : json.value("active", true);
        // Appended before components and children are read, which gives the depth-first order.
        // From here on the node is reached through its index, because appending children can move
        // the vector's storage.
        m_nodes.push_back(std::move(node));
        // A misspelt or new field stops the extraction here instead of being dropped from the
        // benchmark unnoticed.
        for (const auto& [key, value] : json.items())
            if (key != "name" && key != "active" && key != "components" && key != "children")
                Refuse("node field " + key);
        if (const auto components = json.find("components"); components != json.end())
            for (const Json& component : *components)
            {
                // The part is read completely before it is appended: a link noted during the read
                // takes the current size of Parts as the index this part is about to get.
                PlainPart part = ReadPart(component, docRoot, index);
                m_nodes[static_cast<std::size_t>(index)].Parts.push_back(std::move(part));
            }
        if (const auto children = json.find("children"); children != json.end())
            for (const Json& child : *children)
                ReadNode(child, index, std::nullopt, std::nullopt, docRoot);
    }

    // --- Values

    [[nodiscard]] float Number(const Json& value) const
    {
        // A string must be a theme reference: "@gap" looks up the spacing "gap". An unknown name
        // is refused, and so is a string without the @, even one that spells a number.
        if (value.is_string())
        {
            const std::string& text = value.get_ref<const std::string&>();
            const float* spacing = text.starts_with('@') ? m_theme->FindSpacing(text.substr(1)) : nullptr;
            if (spacing == nullptr)
                Refuse("number " + text);
            return *spacing;
        }
        return static_cast<float>(value.get<double>());
    }
    // Each half goes through Number, so it may be a theme spacing too; an array with fewer than
    // two values throws.
    [[nodiscard]] Vector2 Pair(const Json& value) const { return {Number(value.at(0)), Number(value.at(1))}; }
    [[nodiscard]] RectOffset Padding(const Json& value) const
    {
        // A single value stands for all four sides, so 8 gives {8, 8, 8, 8}. An array is passed on
        // in the order of RectOffset's members and needs four values.
        if (!value.is_array())
        {
            const float all = Number(value);
            return {all, all, all, all};
        }
        return {Number(value.at(0)), Number(value.at(1)), Number(value.at(2)), Number(value.at(3))};
    }
    [[nodiscard]] Color Colour(const Json& value) const
    {
        // Anything but a string throws here. With a leading @ the rest is a theme colour name;
        // otherwise the text must parse as a hex colour.
        const std::string& text = value.get_ref<const std::string&>();
        if (text.starts_with('@'))
        {
            const Color* named = m_theme->FindColor(text.substr(1));
            if (named == nullptr)
                Refuse("colour " + text);
            return *named;
        }
        const auto colour = Color::FromHex(text);
        if (!colour)
            Refuse("colour " + text);
        return *colour;
    }
    // The position of a name in the array becomes the enumerator's value, so each array must list
    // its names in the order of the enum, counted from 0. "Shrink" in kMatchModes, for instance,
    // gives ScreenMatchMode value 2. The match is exact, including case.
    template <typename E, std::size_t N> static E Enum(const Json& value, const char* const (&names)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            if (value.get_ref<const std::string&>() == names[i])
                return static_cast<E>(i);
        Refuse("enumeration value " + value.get<std::string>());
    }
    static FontStyles Styles(const Json& value)
    {
        static constexpr const char* kNames[] = {"Bold",          "Italic",    "Underline",
                                                 "Strikethrough", "UpperCase", "LowerCase"};
        // Name i sets bit i, so ["Bold", "Underline"] gives 1 | 4 = 5; the array must follow the
        // bits of FontStyles. Repeated names change nothing. An empty list gives 0, which still
        // counts as a style that was set.
        std::uint32_t bits = 0;
        for (const Json& each : value)
        {
            bool known = false;
            for (std::size_t i = 0; i < std::size(kNames); ++i)
                if (each.get_ref<const std::string&>() == kNames[i])
                {
                    bits |= 1u << i;
                    known = true;
                }
            if (!known)
                Refuse("style " + each.get<std::string>());
        }
        return static_cast<FontStyles>(bits);
    }
    // The node at a path below the document's root.
    [[nodiscard]] int Walk(const std::string& written, int docRoot) const
    {
        // An empty path or "." names the document root itself.
        std::string_view path = written;
        int at = docRoot;
        while (!path.empty() && path != ".")
        {
            const std::size_t slash = path.find('/');
            // For "Panel/Label" the first step is "Panel" and "Label" remains; the next round
            // finds no slash, takes the whole rest as its step and leaves the path empty, which
            // ends the loop.
            const std::string_view step = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            int next = -1;
            // Children stand after their parent in the list, so the search can start just past it.
            // Among siblings with the same name the first one is taken. Nodes that came from a
            // template are in the list as well, so a page's link can lead into one.
            for (std::size_t i = static_cast<std::size_t>(at) + 1; i < m_nodes.size() && next < 0; ++i)
                if (m_nodes[i].Parent == at && m_nodes[i].Name == step)
                    next = static_cast<int>(i);
            // The message carries the path as written, not just the step that failed.
            if (next < 0)
                Refuse("link " + written);
            at = next;
        }
        return at;
    }

    // Three to a row, so the index is row * 3 + column: "MiddleRight" is 1 * 3 + 2 = 5.
    static constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};

    // --- Components: each field the description knows is taken; any other is refused.

    PlainPart ReadPart(const Json& json, int docRoot, int node)
    {
        const std::string type = json.at("type").get<std::string>();
        std::vector<std::string> seen{"type"};
        // Looking a field up also marks it as known, whether or not it is present. ReadKnown
        // therefore needs no separate list of allowed fields: reading a new one there is enough to
        // accept it.
        const auto field = [&](const char* name) -> const Json*
        {
            seen.emplace_back(name);
            const auto found = json.find(name);
            return found != json.end() ? &*found : nullptr;
        };
        PlainPart part = ReadKnown(type, field, docRoot, node);
        // Runs after ReadKnown, when the list of known fields is complete. A field that was never
        // asked for is refused by type and name, so an Image with "fillAmount" ends as
        // "Image.fillAmount".
        for (const auto& [key, value] : json.items())
            if (std::find(seen.begin(), seen.end(), key) == seen.end())
                Refuse(type + "." + key);
        return part;
    }

    template <typename Field> PlainPart ReadKnown(const std::string& type, const Field& field, int docRoot, int node)
    {
        constexpr const char* kRenderModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
        constexpr const char* kScaleModes[] = {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"};
        constexpr const char* kMatchModes[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
        constexpr const char* kWraps[] = {"Wrap", "Overflow"};
        constexpr const char* kOverflows[] = {"Overflow", "Truncate", "Ellipsis"};
        constexpr const char* kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
        constexpr const char* kAspectModes[] = {"None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent",
                                                "EnvelopeParent"};
        constexpr const char* kFits[] = {"Unconstrained", "MinSize", "PreferredSize"};
        // This helper and the ones after it leave the optional empty when the field is absent,
        // which later keeps the builder from calling the setter.
        const auto number = [&](const char* name, std::optional<float>& out)
        {
            if (const Json* v = field(name))
                out = Number(*v);
        };
        const auto pair = [&](const char* name, std::optional<Vector2>& out)
        {
            if (const Json* v = field(name))
                out = Pair(*v);
        };
        const auto flag = [&](const char* name, std::optional<bool>& out)
        {
            if (const Json* v = field(name))
                out = v->get<bool>();
        };
        const auto colour = [&](const char* name, std::optional<Color>& out)
        {
            if (const Json* v = field(name))
                out = Colour(*v);
        };
        const auto alignment = [&](const char* name, std::optional<TextAnchor>& out)
        {
            if (const Json* v = field(name))
                out = Enum<TextAnchor>(*v, kAnchors);
        };
        const auto link = [&](const char* name, int slot)
        {
            // Only the written path is kept, as its target may not have been read yet. For a
            // node's third component Parts holds two entries, so the part index noted is 2, the
            // place it takes once appended.
            if (const Json* v = field(name))
                m_links.push_back(
                    {node, m_nodes[static_cast<std::size_t>(node)].Parts.size(), slot, docRoot, v->get<std::string>()});
        };
        if (type == "RectTransform")
        {
            RectSet set;
            pair("anchorMin", set.AnchorMin);
            pair("anchorMax", set.AnchorMax);
            pair("pivot", set.Pivot);
            pair("sizeDelta", set.SizeDelta);
            pair("anchoredPosition", set.AnchoredPosition);
            pair("offsetMin", set.OffsetMin);
            pair("offsetMax", set.OffsetMax);
            return set;
        }
        if (type == "Canvas")
        {
            CanvasSet set;
            if (const Json* v = field("renderMode"))
                set.Mode = Enum<RenderMode>(*v, kRenderModes);
            if (const Json* v = field("sortingOrder"))
                set.SortingOrder = v->get<int>();
            return set;
        }
        if (type == "CanvasScaler")
        {
            ScalerSet set;
            if (const Json* v = field("scaleMode"))
                set.Mode = Enum<ScaleMode>(*v, kScaleModes);
            pair("referenceResolution", set.ReferenceResolution);
            if (const Json* v = field("screenMatchMode"))
                set.MatchMode = Enum<ScreenMatchMode>(*v, kMatchModes);
            number("matchWidthOrHeight", set.Match);
            return set;
        }
        // No field is asked for, so anything beside the type is refused.
        if (type == "GraphicRaycaster")
            return RaycasterSet{};
        if (type == "Image")
        {
            ImageSet set;
            colour("color", set.Tint);
            flag("raycastTarget", set.RaycastTarget);
            if (const Json* v = field("sprite"))
                set.Sprite = v->get<std::string>();
            flag("preserveAspect", set.PreserveAspect);
            return set;
        }
        if (type == "RawImage")
        {
            RawImageSet set;
            colour("color", set.Tint);
            flag("raycastTarget", set.RaycastTarget);
            return set;
        }
        if (type == "Text")
        {
            TextSet set;
            const LayoutTheme::TextStyle* style = nullptr;
            // An unknown style is refused, and so is one that names a font, because TextSet has
            // nowhere to keep a font.
            if (const Json* v = field("textStyle"))
                if ((style = m_theme->FindTextStyle(v->get<std::string>())) == nullptr || style->Font)
                    Refuse("text style " + v->get<std::string>());
            if (const Json* v = field("text"))
                set.Words = v->get<std::string>();
            // Asked for only to refuse it by name; the check on unknown fields would not catch it
            // once it is marked as seen.
            if (field("font") != nullptr)
                Refuse("Text.font");
            number("fontSize", set.Size);
            if (const Json* v = field("style"))
                set.Style = Styles(*v);
            colour("color", set.Tint);
            alignment("alignment", set.Alignment);
            if (const Json* v = field("wrapping"))
                set.Wrapping = Enum<TextWrap>(*v, kWraps);
            if (const Json* v = field("overflow"))
                set.Overflow = Enum<TextOverflow>(*v, kOverflows);
            flag("richText", set.RichText);
            number("lineSpacing", set.LineSpacing);
            flag("raycastTarget", set.RaycastTarget);
            // The style gives what the text does not.
            if (style != nullptr)
            {
                // Runs after the text's own fields are read, so they win: with fontSize 18 on the
                // text and 24 in the style, 18 stays. An explicit empty style list also counts as
                // set and keeps the theme's styles out.
                if (!set.Size && style->FontSize)
                    set.Size = style->FontSize;
                if (!set.Style && style->Styles)
                    set.Style = style->Styles;
                if (!set.LineSpacing && style->LineSpacing)
                    set.LineSpacing = style->LineSpacing;
            }
            return set;
        }
        if (type == "HorizontalLayoutGroup" || type == "VerticalLayoutGroup")
        {
            LineSet set;
            // The two types share their fields and differ only in this flag.
            set.Vertical = type == "VerticalLayoutGroup";
            if (const Json* v = field("padding"))
                set.Padding = Padding(*v);
            number("spacing", set.Spacing);
            alignment("childAlignment", set.Alignment);
            flag("childControlWidth", set.ControlWidth);
            flag("childControlHeight", set.ControlHeight);
            flag("childForceExpandWidth", set.ExpandWidth);
            flag("childForceExpandHeight", set.ExpandHeight);
            return set;
        }
        if (type == "GridLayoutGroup")
        {
            GridSet set;
            if (const Json* v = field("padding"))
                set.Padding = Padding(*v);
            alignment("childAlignment", set.Alignment);
            pair("cellSize", set.CellSize);
            // A grid's spacing is a pair, one value for each axis, whereas the line groups above
            // take a single number.
            pair("spacing", set.Spacing);
            if (const Json* v = field("constraint"))
                set.Constraint = Enum<GridLayoutGroup::Constraint>(*v, kConstraints);
            if (const Json* v = field("constraintCount"))
                set.ConstraintCount = v->get<int>();
            return set;
        }
        if (type == "LayoutElement")
        {
            ElementSet set;
            number("minWidth", set.MinWidth);
            number("minHeight", set.MinHeight);
            number("preferredWidth", set.PreferredWidth);
            number("preferredHeight", set.PreferredHeight);
            number("flexibleWidth", set.FlexibleWidth);
            number("flexibleHeight", set.FlexibleHeight);
            flag("ignoreLayout", set.IgnoreLayout);
            return set;
        }
        if (type == "AspectRatioFitter")
        {
            AspectSet set;
            if (const Json* v = field("aspectMode"))
                set.Mode = Enum<AspectRatioFitter::AspectMode>(*v, kAspectModes);
            number("aspectRatio", set.Ratio);
            return set;
        }
        if (type == "ContentSizeFitter")
        {
            FitterSet set;
            if (const Json* v = field("horizontalFit"))
                set.Horizontal = Enum<ContentSizeFitter::FitMode>(*v, kFits);
            if (const Json* v = field("verticalFit"))
                set.Vertical = Enum<ContentSizeFitter::FitMode>(*v, kFits);
            return set;
        }
        if (type == "Button")
        {
            ButtonSet set;
            // The slot numbers here and for the input field must agree with the mapping in
            // Extract, which sends 0, 1 and 2 to the target graphic, the text component and the
            // placeholder.
            link("targetGraphic", 0);
            return set;
        }
        if (type == "InputField")
        {
            InputSet set;
            link("targetGraphic", 0);
            link("textComponent", 1);
            link("placeholder", 2);
            return set;
        }
        Refuse("component " + type);
    }

    std::filesystem::path m_folder;
    // A link as written, with where to put its result. It holds indices and not pointers, because
    // the node and part vectors still grow while links are collected.
    struct PendingLink
    {
        int NodeIndex = -1;
        std::size_t PartIndex = 0;
        int Slot = 0; // a control's first, second or third link
        // Index of the root of the file the link was written in, where its path starts.
        int Root = -1;
        std::string Path;
    };

    std::shared_ptr<const LayoutTheme> m_theme;
    std::vector<PlainNode> m_nodes;
    std::vector<PendingLink> m_links;
};

// --- Comparing two built trees

// What kind a component is, by the types a screen uses; anything else (a tree's holder of content loads) is "other".
inline const char* ComponentKind(const Component& c)
{
// Gives the type's name when the cast succeeds. The cast also accepts derived classes and the
// first match returns, so a type that derives from another in the list would have to stand before
// it.
#define RUVADI_KIND(T)                                                                                                 \
    if (dynamic_cast<const T*>(&c) != nullptr)                                                                         \
        return #T;
    RUVADI_KIND(RectTransform)
    RUVADI_KIND(Canvas)
    RUVADI_KIND(CanvasScaler)
    RUVADI_KIND(GraphicRaycaster)
    RUVADI_KIND(Image)
    RUVADI_KIND(RawImage)
    RUVADI_KIND(Text)
    RUVADI_KIND(VerticalLayoutGroup)
    RUVADI_KIND(HorizontalLayoutGroup)
    RUVADI_KIND(GridLayoutGroup)
    RUVADI_KIND(LayoutElement)
    RUVADI_KIND(AspectRatioFitter)
    RUVADI_KIND(ContentSizeFitter)
    RUVADI_KIND(Button)
    RUVADI_KIND(InputField)
#undef RUVADI_KIND
    return "other";
}

// Made for one comparison: Compare appends to both lists and adds to the component count without
// clearing them. Objects and Components have meaningful values only after it has run.
class SameTrees
{
public:
    // Empty when the trees under a and b are alike; else where they first differ.
    std::string Compare(const GameObject& a, const GameObject& b)
    {
        // Both trees are listed in full before any node is compared, since links may point forward
        // and are matched by position in these lists. The size check then makes the shared index
        // valid for both.
        Index(a, m_a);
        Index(b, m_b);
        if (m_a.size() != m_b.size())
            return "object counts " + std::to_string(m_a.size()) + " and " + std::to_string(m_b.size());
        for (std::size_t i = 0; i < m_a.size(); ++i)
            if (auto why = CompareNode(*m_a[i], *m_b[i]); !why.empty())
                return m_a[i]->Name() + ": " + why;
        return {};
    }

    [[nodiscard]] std::size_t Objects() const { return m_a.size(); }
    // Counts the components reached, so it is the tree's full number only when no difference
    // stopped the comparison early.
    [[nodiscard]] std::size_t Components() const { return m_components; }

private:
    static void Index(const GameObject& root, std::vector<const GameObject*>& out)
    {
        // The object comes before its children, the same order as a description's nodes.
        out.push_back(&root);
        for (const Transform* child : root.GetTransform().Children())
            Index(child->Owner(), out);
    }

    // The node index of an object of a tree, -1 for none.
    static int At(const std::vector<const GameObject*>& tree, const Component* c)
    {
        // Scans for the component's owner, as the link is compared by the node it points to. Null
        // skips the loop and gives -1, so two unset links compare as equal.
        for (std::size_t i = 0; c != nullptr && i < tree.size(); ++i)
            if (tree[i] == &c->Owner())
                return static_cast<int>(i);
        return -1;
    }

    std::string CompareNode(const GameObject& a, const GameObject& b)
    {
        if (a.Name() != b.Name())
            return "named " + b.Name();
        if (a.ActiveSelf() != b.ActiveSelf())
            return "active flag";
        const auto& ca = a.Components();
        const auto& cb = b.Components();
        // Checked before the loop, which then walks both lists with one index; components must
        // also come in the same order.
        if (ca.size() != cb.size())
            return "component counts";
        for (std::size_t i = 0; i < ca.size(); ++i)
        {
            ++m_components;
            // Held as a string so that the comparison below looks at the text and not at the
            // addresses of two literals.
            const std::string kind = ComponentKind(*ca[i]);
            if (kind != ComponentKind(*cb[i]))
                return "component " + std::to_string(i) + " " + kind + " against " + ComponentKind(*cb[i]);
            // An image with a sprite stays disabled until its load completes, so both trees should
            // have their loads at the same stage when they are compared.
            if (ca[i]->Enabled() != cb[i]->Enabled())
                return kind + " enabled";
            // Called only once the kinds agree, which is what lets Settings cast the second
            // component without a check for the kinds listed.
            if (!Settings(*ca[i], *cb[i]))
                return kind + " settings";
        }
        return {};
    }

    // Exact equality without a tolerance, so 0.1f and 0.1000001f differ. The one addition is that
    // two NaNs count as equal, which == alone would deny.
    static bool Near(float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); }
    static bool Near(Vector2 x, Vector2 y) { return Near(x.x, y.x) && Near(x.y, y.y); }
    static bool Near(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

    // Tests the first component's type step by step and casts the second to match. Most branches
    // return their verdict; the one for Graphic returns only on a difference, so the checks for
    // the derived types still follow.
    bool Settings(const Component& x, const Component& y) const
    {
        if (const auto* r = dynamic_cast<const RectTransform*>(&x))
        {
            const auto& s = static_cast<const RectTransform&>(y);
            return Near(r->AnchorMin(), s.AnchorMin()) && Near(r->AnchorMax(), s.AnchorMax()) &&
                   Near(r->Pivot(), s.Pivot()) && Near(r->SizeDelta(), s.SizeDelta()) &&
                   Near(r->AnchoredPosition(), s.AnchoredPosition());
        }
        // Covers what images, raw images and texts share. A RawImage has no branch of its own
        // further down, so this is its whole comparison.
        if (const auto* g = dynamic_cast<const Graphic*>(&x))
        {
            const auto& h = static_cast<const Graphic&>(y);
            if (!Near(g->Color(), h.Color()) || g->RaycastTarget() != h.RaycastTarget())
                return false;
        }
        if (const auto* t = dynamic_cast<const Text*>(&x))
        {
            const auto& u = static_cast<const Text&>(y);
            return t->GetText() == u.GetText() && t->FontName() == u.FontName() && t->FontSize() == u.FontSize() &&
                   t->FontStyle() == u.FontStyle() && t->Alignment() == u.Alignment() &&
                   t->Wrapping() == u.Wrapping() && t->Overflow() == u.Overflow() &&
                   t->LineSpacing() == u.LineSpacing() && t->RichText() == u.RichText();
        }
        // Compares how the picture is shown; which sprite it has plays no part in the result.
        if (const auto* i = dynamic_cast<const Image*>(&x))
            return i->PreserveAspect() == static_cast<const Image&>(y).PreserveAspect() &&
                   i->GetType() == static_cast<const Image&>(y).GetType();
        // One branch serves both directions, because CompareNode has already told a vertical group
        // from a horizontal one by kind.
        if (const auto* l = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&x))
        {
            const auto& m = static_cast<const HorizontalOrVerticalLayoutGroup&>(y);
            return l->Padding() == m.Padding() && l->Spacing() == m.Spacing() &&
                   l->ChildAlignment() == m.ChildAlignment() && l->ChildControlWidth() == m.ChildControlWidth() &&
                   l->ChildControlHeight() == m.ChildControlHeight() &&
                   l->ChildForceExpandWidth() == m.ChildForceExpandWidth() &&
                   l->ChildForceExpandHeight() == m.ChildForceExpandHeight();
        }
        if (const auto* g = dynamic_cast<const GridLayoutGroup*>(&x))
        {
            const auto& h = static_cast<const GridLayoutGroup&>(y);
            return g->Padding() == h.Padding() && g->ChildAlignment() == h.ChildAlignment() &&
                   Near(g->CellSize(), h.CellSize()) && Near(g->Spacing(), h.Spacing()) &&
                   g->GetConstraint() == h.GetConstraint() && g->ConstraintCount() == h.ConstraintCount();
        }
        if (const auto* e = dynamic_cast<const LayoutElement*>(&x))
        {
            const auto& f = static_cast<const LayoutElement&>(y);
            return Near(e->MinWidth(), f.MinWidth()) && Near(e->MinHeight(), f.MinHeight()) &&
                   Near(e->PreferredWidth(), f.PreferredWidth()) && Near(e->PreferredHeight(), f.PreferredHeight()) &&
                   Near(e->FlexibleWidth(), f.FlexibleWidth()) && Near(e->FlexibleHeight(), f.FlexibleHeight()) &&
                   e->IgnoreLayout() == f.IgnoreLayout();
        }
        if (const auto* a = dynamic_cast<const AspectRatioFitter*>(&x))
            return a->GetAspectMode() == static_cast<const AspectRatioFitter&>(y).GetAspectMode() &&
                   a->AspectRatio() == static_cast<const AspectRatioFitter&>(y).AspectRatio();
        // Buttons and input fields meet here through their common base. The two trees hold
        // different objects, so pointers would never match; instead both targets must sit at the
        // same index, say 4, in their own lists.
        if (const auto* s = dynamic_cast<const Selectable*>(&x))
        {
            const auto& t = static_cast<const Selectable&>(y);
            if (At(m_a, s->TargetGraphic()) != At(m_b, t.TargetGraphic()))
                return false;
            // An input field has two more links to check; for a button the target graphic was the
            // only one.
            if (const auto* i = dynamic_cast<const InputField*>(&x))
            {
                const auto& j = static_cast<const InputField&>(y);
                return At(m_a, i->TextComponent()) == At(m_b, j.TextComponent()) &&
                       At(m_a, i->Placeholder()) == At(m_b, j.Placeholder());
            }
            return true;
        }
        if (const auto* c = dynamic_cast<const CanvasScaler*>(&x))
        {
            const auto& d = static_cast<const CanvasScaler&>(y);
            return c->ScaleMode() == d.ScaleMode() && Near(c->ReferenceResolution(), d.ReferenceResolution()) &&
                   c->ScreenMatchMode() == d.ScreenMatchMode() && c->MatchWidthOrHeight() == d.MatchWidthOrHeight();
        }
        if (const auto* c = dynamic_cast<const Canvas*>(&x))
            return c->RenderMode() == static_cast<const Canvas&>(y).RenderMode() &&
                   c->SortingOrder() == static_cast<const Canvas&>(y).SortingOrder();
        // Reached by a GraphicRaycaster, a RawImage that passed the shared checks, and components
        // of kind "other": nothing more is compared for them.
        return true;
    }

    // Position i here and in m_b stands for the same node of the two trees, which is what makes
    // the indices from At comparable.
    std::vector<const GameObject*> m_a;
    std::vector<const GameObject*> m_b;
    std::size_t m_components = 0;
};

} // namespace Ruvadi::Bench

#pragma once
// A layout document: an object tree of the UI toolkit described as JSON ("NAME.layout.json" in a content folder),
// read once and built as often as asked. Each node has a name, an active flag, components with their settings and
// children; a node may instead name another document as its template. Everything unknown, of the wrong type or
// beyond the bounds below is an error naming the file, the node path and the field; a document that reads is
// complete, so building it cannot fail. The format is in docs/EngineUI.md. Main thread only.
//
//     auto read = LayoutDocument::Parse(text, "Login.layout.json");
//     if (read.Document == nullptr) { report(read.Error); return; }
//     GameObject& screen = read.Document->Build(runtime);   // or AsTemplate(read.Document)->Instantiate(...)

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class Component;
class GameObject;
class LayoutTheme;
class ObjectTemplate;
class Runtime;

class LayoutDocument
{
public:
    // A document's text, before it is parsed.
    static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;
    // Nodes in one document, templates counted where they are used.
    static constexpr std::size_t kMaxNodes = 4096;
    // Node levels from the root (templates counted where they are used).
    static constexpr int kMaxDepth = 32;
    // Bytes of any text: names, texts, keys, paths.
    static constexpr std::size_t kMaxStringBytes = 4096;
    // Documents one inside the other through templates.
    static constexpr int kMaxTemplateDepth = 8;
    // Bracket nesting of the JSON text: a node level takes two (the node and its children), the components three
    // more, the deepest value one.
    static constexpr int kMaxJsonNesting = 2 * kMaxDepth + 6;

    // The text of the document at a content key, for templates; none, with the reason in error, when it has none.
    using TemplateSource = std::function<std::optional<std::string>(std::string_view key, std::string& error)>;

    struct Read
    {
        std::shared_ptr<const LayoutDocument> Document; // null on error
        std::string Error;                              // "layout FILE: PATH: reason"
    };
    // Reads a document; `file` names it in errors. Templates are read through `templates` (none: a template is an
    // error) and kept inside the document, so it needs nothing more to be built. Theme names ("@primary",
    // "textStyle") resolve in `theme` (none: a theme name is an error); the document keeps their values.
    [[nodiscard]] static Read Parse(std::string_view text, std::string file, const TemplateSource& templates = {},
                                    const LayoutTheme* theme = nullptr);

    // A component type that a library above the engine lets documents place (the view components of the UI
    // controls): its name, how one is made, and its fields, each a bool, a whole number, a number (a theme spacing
    // by "@name" too) or a text. A new component gets its fields before it joins its node's object, and joins once
    // the whole tree is built and the nodes' active flags are set, so that it wakes with its values and its
    // children in place (a component on an inactive node waits for the node to activate).
    struct ComponentType
    {
        enum class Kind
        {
            Bool,
            Int,
            Float,
            Text,
        };
        struct Value
        {
            bool Bool = false;
            int Int = 0;
            float Float = 0.0f;
            std::string Text;
        };
        struct Field
        {
            std::string Name;
            Kind Is = Kind::Float;
            std::function<void(Component&, const Value&)> Apply;
        };
        std::string Type;
        std::function<std::shared_ptr<Component>()> Make;
        std::vector<Field> Fields;
    };
    // Adds a type for every document read after the call, for the whole process. Refused (false, one error): a
    // type the reader knows already (its own or one added before), a name or a field name that is empty, a field
    // name given twice, a type without Make or a field without Apply.
    static bool AddComponentType(ComponentType type);
    // Whether documents know the type (the reader's own or an added one).
    [[nodiscard]] static bool KnowsComponentType(std::string_view type);

    // An object template that builds the document, named after its root.
    [[nodiscard]] static std::shared_ptr<ObjectTemplate> AsTemplate(std::shared_ptr<const LayoutDocument> document);

    // Builds the tree as a root object of the runtime's active scene and returns its root. Sprites and textures by
    // key load through the runtime's content and show on a later frame; one that does not load leaves its graphic
    // drawing nothing, with one warning naming the key, as does a font the runtime's font registry does not know.
    GameObject& Build(Runtime& runtime) const;
    // Whether a graphic of a built tree (or of a copy of one) still waits for the picture its document names: off
    // until the load completes, then on with the picture. False for a graphic no document built, one whose picture
    // has arrived, and one whose picture did not load (it stays off).
    [[nodiscard]] static bool AwaitsPicture(const Component& graphic);

    [[nodiscard]] const std::string& File() const { return m_file; }
    [[nodiscard]] const std::string& RootName() const;
    [[nodiscard]] std::size_t NodeCount() const;

    // Made by Parse; public for std::make_shared only.
    struct Node;
    LayoutDocument(std::string file, std::vector<Node> nodes);
    ~LayoutDocument();
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

private:
    std::string m_file;
    std::vector<Node> m_nodes; // in depth-first order, the root first; a node's parent comes before it
};

} // namespace Ruvadi::Engine

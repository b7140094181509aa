/*
 * Reads an approved list from an XML file into a table that maps an event name to its property
 * paths. Both public loaders run the same routine and differ only in the XPath expression they
 * pass. The bytes go from the file store through a quiet libxml2 parse and an XPath query to the
 * node texts, which are split at underscores into name and path. The libxml2 objects sit in owning
 * pointers, so an early return frees them. Faults and standard exceptions come back as failed
 * results.
 */
#include "telemetry/PlexoFileLoader.h"

#include "core/Format.h"
#include "engine/FileStore.h"

#include <filesystem>
#include <iterator>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <limits>
#include <memory>
#include <mutex>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Ruvadi::Core::ErrorCode;

// Frees the parser context only; a document it has returned belongs to the caller and needs
// DocFree.
struct ContextFree
{
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct XPathContextFree
{
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectFree
{
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};
// For text that libxml2 allocates for the caller, which must go back through xmlFree rather than
// delete or free.
struct TextFree
{
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// No network, no DTD loading or defaulting, no entity substitution, no XInclude; nothing printed to stderr.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOXINCNODE;

// libxml2 reports a few faults of the input outside the parser's context (bytes the declared encoding cannot
// convert), through the thread's own error handler, which prints to stderr unless a structured handler is set. This
// keeps a silent one for the reading on this thread and puts back whatever was set before; the result still carries
// the parser's own error.
class QuietLibraryErrors
{
public:
    QuietLibraryErrors() : m_handler(xmlStructuredError), m_context(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, &Ignore);
    }
    ~QuietLibraryErrors() { xmlSetStructuredErrorFunc(m_context, m_handler); }
    QuietLibraryErrors(const QuietLibraryErrors&) = delete;
    QuietLibraryErrors& operator=(const QuietLibraryErrors&) = delete;

private:
#if LIBXML_VERSION >= 21200
    // The error parameter is const from the tested version on; the signature must match
    // xmlStructuredErrorFunc, or the registration does not compile.
    static void Ignore(void*, const xmlError*) {}
#else
    static void Ignore(void*, xmlErrorPtr) {}
#endif
    xmlStructuredErrorFunc m_handler;
    void* m_context;
};

PropertyPathResult Fail(ErrorCode code, std::string message)
{
    return PropertyPathResult::Fail(code, std::move(message));
}

// Gives at least one piece, so front() is valid even for empty text. Empty pieces are kept: "a__b"
// gives "a", "" and "b".
std::vector<std::string> SplitAtUnderscores(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true)
    {
        const auto at = text.find('_', start);
        if (at == std::string_view::npos)
        {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The whole file, through the engine's file store (a plain file only, never a link or a FIFO, and bounded); none
// when there is no file; an error when it cannot be read or is too large.
Ruvadi::Core::Result<std::optional<std::string>> ReadWhole(const std::filesystem::path& path)
{
    using ReadResult = Ruvadi::Core::Result<std::optional<std::string>>;
    auto read = Ruvadi::Engine::FileStore::Read(path, PlexoFileLoader::kMaxFileBytes);
    switch (read.Result.Status)
    {
    case Ruvadi::Engine::FileStatus::Ok:
        return ReadResult::Ok(std::move(read.Bytes));
    // A missing file is a success without a value, which the loader passes on as "no list" and not
    // as a failure.
    case Ruvadi::Engine::FileStatus::Missing:
        return ReadResult::Ok(std::nullopt);
    case Ruvadi::Engine::FileStatus::NotRegular:
        return ReadResult::Fail(ErrorCode::Io, "the approved list is not a regular file");
    case Ruvadi::Engine::FileStatus::TooLarge:
        return ReadResult::Fail(ErrorCode::InvalidInput, "the approved list is too large");
    default:
        return ReadResult::Fail(ErrorCode::Io, "the approved list cannot be read");
    }
}

} // namespace

PlexoFileLoader::PlexoFileLoader(const Logging::LogService* logService)
    : m_plexoLogger(Logging::LogOptions::Plexo, logService)
{
}

PropertyPathResult PlexoFileLoader::LoadPlexoApprovedAttributes(std::string_view filePath) const
{
    return LoadPropertyPathsFromXml(filePath, ATTRIBUTES_PATH);
}

PropertyPathResult PlexoFileLoader::LoadPlexoApprovedEvents(std::string_view filePath) const
{
    return LoadPropertyPathsFromXml(filePath, EVENTS_PATH);
}

// A success has two forms: no value for an empty path or a missing file, and a table otherwise,
// which is empty when the expression selects nothing.
PropertyPathResult PlexoFileLoader::LoadPropertyPathsFromXml(std::string_view filePath,
                                                             std::string_view xmlNodeName) const
{
    try
    {
        if (filePath.empty())
            return PropertyPathResult::Ok(std::nullopt);
        auto whole = ReadWhole(std::filesystem::path{std::string(filePath)});
        if (!whole)
            return Fail(whole.Error().Code, whole.Error().Message);
        if (!whole->has_value())
            return PropertyPathResult::Ok(std::nullopt);
        // Refers into the result held by whole, which must therefore stay alive until the parse is
        // done.
        const auto& bytes = *whole;
        // The parser takes the length as an int, so a larger size would not survive the cast
        // below.
        if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return Fail(ErrorCode::InvalidInput, "the approved list is too large");

        static std::once_flag s_init;
        std::call_once(s_init, [] { xmlInitParser(); });
        // Declared before the parser objects so that it is destroyed after them and errors stay
        // silent during their release too.
        const QuietLibraryErrors quiet;
        const std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
        if (!context)
            return Fail(ErrorCode::Internal, "the XML parser could not be made");
        // The two null arguments are the base URL and the encoding; without the latter the parser
        // finds the encoding from the document itself.
        const std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
            context.get(), bytes->data(), static_cast<int>(bytes->size()), nullptr, nullptr, kParseOptions));
        if (!doc)
        {
            // The error belongs to the context, so its message is copied into a string before the
            // context is freed.
            const xmlError* last = xmlCtxtGetLastError(context.get());
            std::string why = last != nullptr && last->message != nullptr ? last->message : "not well-formed";
            // libxml2 ends its messages with a newline, which would break the one-line error text.
            while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
                why.pop_back();
            const int line = last != nullptr ? last->line : 0;
            return Fail(ErrorCode::InvalidInput,
                        Ruvadi::Core::Format("the approved list is not well-formed XML (line {0}): {1}", line, why));
        }
        // A list has no use for a document type; refusing it keeps every entity, internal or external, out.
        if (doc->intSubset != nullptr || doc->extSubset != nullptr)
            return Fail(ErrorCode::InvalidInput, "the approved list declares a document type, which is not accepted");

        // The XPath context and the selected nodes point into the document. Declaring them after
        // doc makes them go first.
        const std::unique_ptr<xmlXPathContext, XPathContextFree> xpath(xmlXPathNewContext(doc.get()));
        if (!xpath)
            return Fail(ErrorCode::Internal, "the XPath context could not be made");
        // A string_view need not end in a null character, which the XPath call requires.
        const std::string expression(xmlNodeName);
        const std::unique_ptr<xmlXPathObject, XPathObjectFree> selected(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), xpath.get()));
        PropertyPathTable table;
        if (!selected || selected->type != XPATH_NODESET || selected->nodesetval == nullptr)
            return PropertyPathResult::Ok(std::move(table));

        std::string logText = "Loading Plexo PropertyPaths:\n";
        const xmlNodeSet* nodes = selected->nodesetval;
        for (int i = 0; i < nodes->nodeNr; ++i)
        {
            const std::unique_ptr<xmlChar, TextFree> content(xmlNodeGetContent(nodes->nodeTab[i]));
            // An element without text would otherwise add an entry under an empty event name.
            if (!content || content.get()[0] == '\0')
                continue;
            const std::string text(reinterpret_cast<const char*>(content.get()));
            // The first piece is the event and the rest is its path: "match_end_score" gives
            // "match" with the path "end", "score". A text without an underscore gives an event
            // with an empty path.
            auto pieces = SplitAtUnderscores(text);
            std::string eventName = std::move(pieces.front());
            std::vector<std::string> propertyPath(std::make_move_iterator(pieces.begin() + 1),
                                                  std::make_move_iterator(pieces.end()));
            // Later texts of a known event add to its paths: "shop_open_id" and "shop_open_name"
            // leave one "shop" entry with two paths. A repeated text is stored twice.
            if (const auto found = table.find(eventName); found != table.end())
            {
                found->second.push_back(std::move(propertyPath));
                logText += Ruvadi::Core::Format("Adding {0} event with {1} property path", eventName, text) + "\n";
            }
            else
            {
                // Logged before the emplace, as the move there takes the name away.
                logText += Ruvadi::Core::Format("Adding {0} event", eventName) + "\n";
                table.emplace(std::move(eventName), std::vector<std::vector<std::string>>{std::move(propertyPath)});
            }
        }
        m_plexoLogger.Info(logText);
        return PropertyPathResult::Ok(std::move(table));
    }
    catch (const std::exception& e)
    {
        return Fail(ErrorCode::Internal, Ruvadi::Core::Format("the approved list could not be loaded: {0}", e.what()));
    }
}

} // namespace Corvane::Platform::Analytics::Telemetry

#pragma once
// The approved-list reader on libxml2: "/ApprovedList/PlexoApprovedEvent" and "/ApprovedList/PlexoApprovedAttribute"
// elements, each text an event name and its property path joined by "_". The file is untrusted input: the parser
// never reaches the network, loads no DTD and substitutes no entity, and a document that declares a document type
// is refused, so no entity of any kind is expanded. Failures come back as error results, never as exceptions. Any
// thread.
//
//     PlexoFileLoader loader(logService);
//     const auto events = loader.LoadPlexoApprovedEvents(path);   // error, none (no file), or the table

#include "telemetry/IPlexoFileLoader.h"
#include "telemetry/InternalLogHandler.h"

#include <cstddef>

namespace Corvane::Platform::Analytics::Telemetry
{

class PlexoFileLoader final : public IPlexoFileLoader
{
public:
    static constexpr std::string_view EVENTS_PATH = "/ApprovedList/PlexoApprovedEvent";
    static constexpr std::string_view ATTRIBUTES_PATH = "/ApprovedList/PlexoApprovedAttribute";
    // A list larger than this is refused unread.
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;

    // The log is borrowed and must outlive the loader.
    explicit PlexoFileLoader(const Logging::LogService* logService);

    [[nodiscard]] PropertyPathResult LoadPlexoApprovedAttributes(std::string_view filePath) const override;
    [[nodiscard]] PropertyPathResult LoadPlexoApprovedEvents(std::string_view filePath) const override;

private:
    [[nodiscard]] PropertyPathResult LoadPropertyPathsFromXml(std::string_view filePath,
                                                              std::string_view xmlNodeName) const;

    Logging::InternalLogHandler m_plexoLogger;
};

} // namespace Corvane::Platform::Analytics::Telemetry

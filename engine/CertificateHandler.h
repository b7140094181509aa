#pragma once
// How a web request checks the server's certificate, set on requests by the party that knows whom to trust (the
// content system for its bundle fetches): the certificates of one PEM file only (pinning), in place of the
// request's own trust. Shared by every request it is set on and never owned by one. Plain value.

#include <string>
#include <utility>

namespace Ruvadi::Engine
{

class CertificateHandler
{
public:
    explicit CertificateHandler(std::string caFile) : m_caFile(std::move(caFile)) {}
    [[nodiscard]] const std::string& CaFile() const { return m_caFile; }

private:
    std::string m_caFile;
};

} // namespace Ruvadi::Engine

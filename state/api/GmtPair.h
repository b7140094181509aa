#pragma once
// The message of a template kind's channel: a template's id and its payload, announced by the template manager
// for every template it receives (GmtChannels).

#include <string>

namespace Ruvadi::State
{

template <class T> struct GmtPair
{
    std::string TemplateId;
    T Payload;
};

} // namespace Ruvadi::State

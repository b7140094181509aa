#pragma once
// Sent on its StaticCh by the template manager for every answer to a template download request, before it is
// applied. A report for the road and developer tools.

#include "protocol/platform/GameMasterRpc.msg.h"

#include <cstddef>

namespace Ruvadi::State
{

struct EvtTemplatePage
{
    std::size_t Templates = 0; // templates the page carries
    std::size_t Deleted = 0;   // template ids it deletes
    Corvane::Platform::Internal::Protos::DownloadGmTemplatesResponseProto_Result Result =
        Corvane::Platform::Internal::Protos::DownloadGmTemplatesResponseProto_Result::UNSET;
};

} // namespace Ruvadi::State

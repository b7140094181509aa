/*
 * Assembles the upload request by moving the template list into it and copying both flags.
 */
#include "protocol/gmt/TemplateUpload.h"

#include <utility>

namespace Ruvadi::Protos::Gmt
{

UploadGameMasterTemplateRequest MakeUploadGameMasterTemplateRequest(std::vector<RuvadiGMTProto> templates,
                                                                    TemplateUploadFlags flags)
{
    UploadGameMasterTemplateRequest request;
    // The list arrives by value, so callers avoid a copy by passing an rvalue.
    request.Template = std::move(templates);
    request.PromoteLive = flags.PromoteLive;
    request.AppendOnly = flags.AppendOnly;
    return request;
}

} // namespace Ruvadi::Protos::Gmt

#pragma once
// Building the administration request that uploads game-master templates: the list to upload and the two flags.
// The client sends no administration request; tools and tests build them. Pure; any thread.
//
//     auto request = MakeUploadGameMasterTemplateRequest(std::move(templates), {.PromoteLive = true});
//     request.Template.push_back(late);   // the request owns the list: later templates go in through it

#include "protocol/gmt/GameMasterTemplate.msg.h"

#include <vector>

namespace Ruvadi::Protos::Gmt
{

// How the uploaded templates are taken: promoted to live, and in append-only mode.
struct TemplateUploadFlags
{
    bool PromoteLive = false;
    bool AppendOnly = false;
};

// A request whose Template list is the given list itself, moved in without a copy, in order; the flags set from
// flags and Owner left empty. The request holds its list by value, so it cannot share a list its caller keeps
// changing; changes made after building go through the request's Template member.
[[nodiscard]] UploadGameMasterTemplateRequest MakeUploadGameMasterTemplateRequest(std::vector<RuvadiGMTProto> templates,
                                                                                  TemplateUploadFlags flags);

} // namespace Ruvadi::Protos::Gmt

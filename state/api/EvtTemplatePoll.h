#pragma once
// Sent on its StaticCh by the template manager when its poll starts a download (the interval of the client
// settings template has passed), before the download's first request. No fields; a report for the road and
// developer tools.

namespace Ruvadi::State
{

struct EvtTemplatePoll
{
};

} // namespace Ruvadi::State

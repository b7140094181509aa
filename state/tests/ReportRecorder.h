/*
 * Turns report events into strings by subscribing to their static channels on construction. Each
 * handler appends to one shared list, so the order holds across event types as well as within one.
 * A test creates the recorder before the actions it wants to see, then compares the whole list or
 * picks the texts of one kind by their first word.
 */
#pragma once
// Every report event of the state managers as one short text, in the order they were sent, for tests to compare
// whole sequences: "player fake-player-1 new Hero7", "codename Hero7 ASSIGNED", "warp 5000", "cache Read 6 7001" (or
// "cache Dropped: why"),
// "request 0 7001 2", "page 2 0 MORE_RESULTS", "written 6 7001", "poll", "delta 0 -> 1000, 5 first",
// "location 51.5 -0.12" or "location skipped".

#include "core/ChList.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtCodenameTried.h"
#include "state/api/EvtGmtCacheRead.h"
#include "state/api/EvtGmtCacheWritten.h"
#include "state/api/EvtInventoryDelta.h"
#include "state/api/EvtLocationReport.h"
#include "state/api/EvtPlayerReport.h"
#include "state/api/EvtTemplatePage.h"
#include "state/api/EvtTemplatePoll.h"
#include "state/api/EvtTemplateRequest.h"
#include "state/api/EvtTimeWarp.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::State::Testing
{

class ReportRecorder
{
public:
    ReportRecorder()
    {
        Record<EvtPlayerReport>(
            [](const auto& r)
            { return Core::Format("player {0} {1} {2}", r.PlayerId, r.WasCreated ? "new" : "existing", r.Codename); });
        Record<EvtCodenameTried>(
            [](const auto& r) { return Core::Format("codename {0} {1}", r.Codename, Protocol::EnumName(r.Status)); });
        Record<EvtTimeWarp>([](const auto& r) { return Core::Format("warp {0}", r.TimeWarpMs); });
        Record<EvtGmtCacheRead>(
            [](const auto& r)
            {
                // The outcome's number is the index, so this list has to keep the enum's order and
                // grow with it.
                static constexpr std::array<std::string_view, 4> kOutcomes = {"Read", "Missing", "Dropped",
                                                                              "NoDataFolder"};
                const auto outcome = kOutcomes[static_cast<std::size_t>(r.What)];
                // The detail depends on the outcome: a read gives its template count and batch, a
                // drop its reason, and the other outcomes only their name.
                if (r.What == EvtGmtCacheRead::Outcome::Read)
                    return Core::Format("cache {0} {1} {2}", outcome, r.Templates, r.BasisBatchId);
                if (r.What == EvtGmtCacheRead::Outcome::Dropped)
                    return Core::Format("cache {0}: {1}", outcome, r.Reason);
                return Core::Format("cache {0}", outcome);
            });
        Record<EvtTemplateRequest>(
            [](const auto& r) { return Core::Format("request {0} {1} {2}", r.BasisBatchId, r.BatchId, r.PageOffset); });
        Record<EvtTemplatePage>(
            [](const auto& r)
            { return Core::Format("page {0} {1} {2}", r.Templates, r.Deleted, Protocol::EnumName(r.Result)); });
        Record<EvtGmtCacheWritten>([](const auto& r)
                                   { return Core::Format("written {0} {1}", r.Templates, r.BasisBatchId); });
        Record<EvtTemplatePoll>([](const auto&) { return std::string("poll"); });
        Record<EvtInventoryDelta>(
            [](const auto& r)
            {
                // The last placeholder brings its own leading blank, so a delta that is not the
                // first ends right after the record count.
                return Core::Format("delta {0} -> {1}, {2}{3}", r.OriginalTimestamp, r.NewTimestamp, r.Records,
                                    r.First ? " first" : "");
            });
        Record<EvtLocationReport>(
            [](const auto& r) {
                return r.Sent ? Core::Format("location {0} {1}", r.LatDegrees, r.LngDegrees)
                              : std::string("location skipped");
            });
    }

    // The texts that begin with the word, in order.
    [[nodiscard]] std::vector<std::string> Of(std::string_view word) const
    {
        std::vector<std::string> out;
        // The word must fill the text or be followed by a blank. So "cache" finds "cache Read 6
        // 7001" and "poll" finds the bare "poll", but "cache" would not find a text starting with
        // "cached".
        for (const auto& text : Texts)
            if (text.starts_with(word) && (text.size() == word.size() || text[word.size()] == ' '))
                out.push_back(text);
        return out;
    }

    std::vector<std::string> Texts;

private:
    // The event type is named by the caller and the lambda's type is deduced. The handler keeps a
    // copy of the lambda and the address of this recorder, so the recorder must stay in place
    // while it is subscribed.
    template <typename E, typename F> void Record(F describe)
    {
        m_subs.Move(
            Core::StaticCh<E>::Subscribe([this, describe](const E& report) { Texts.push_back(describe(report)); }));
    }

    // Declared after Texts and therefore destroyed before it, so the handles go while the list
    // they write to still exists.
    Core::ChList m_subs;
};

} // namespace Ruvadi::State::Testing

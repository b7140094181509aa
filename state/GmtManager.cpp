/*
 * Holds templates by id, fills the set from a cache file and keeps it level with the server
 * through a paged download. Startup repeats until a download completes: it loads the cache, sends
 * the basis found there, and OnBatch merges each page and asks for the next. A refused basis
 * gathers a complete set in m_replacement instead, which takes over m_all after its last page. A
 * completed download ends in Finish, a failed one in OnDownloadFailed, which arms m_retry.
 * OnUpdate later drives retries and polls, and m_downloadInFlight keeps downloads from
 * overlapping.
 */
#include "state/GmtManager.h"

#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/Runtime.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gmt/ClientSettings.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/GmtCache.h"
#include "state/api/EvtGmtCacheRead.h"
#include "state/api/EvtGmtCacheWritten.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtTemplatePage.h"
#include "state/api/EvtTemplatePoll.h"
#include "state/api/EvtTemplateRequest.h"
#include "state/api/IClockManager.h"
#include "state/api/StateChannels.h"
#include "state/rules/GmtStore.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace Ruvadi::State
{
namespace
{
using ResultCode = Corvane::Platform::Internal::Protos::DownloadGmTemplatesResponseProto_Result;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.gmt_manager", Core::LogLevel::Error);
    return s_log;
}

// Only a successful read passes a template count and a basis, and only a dropped cache passes a
// reason; the other outcomes leave the defaults.
void ReportCacheRead(EvtGmtCacheRead::Outcome what, std::size_t templates = 0, std::int64_t basis = 0,
                     std::string reason = {})
{
    Core::StaticCh<EvtGmtCacheRead>::Send(EvtGmtCacheRead{what, templates, basis, std::move(reason)});
}

// An empty result ends up in m_dataFolder, where CachePath turns it into no path, so without an
// engine nothing is read from disk or written to it.
std::string RuntimeDataFolder()
{
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: tests build the manager without an engine
    return runtime == nullptr ? std::string() : runtime->App().PersistentDataPath;
}
} // namespace

GmtManager::GmtManager() : GmtManager(RuntimeDataFolder()) {}

// Construction only registers the system and its dependencies. The cache is not touched and
// nothing is requested until Startup runs.
GmtManager::GmtManager(std::string dataFolder) : m_dataFolder(std::move(dataFolder))
{
    Core::SystemHelper::Register(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "auth_manager");
    Core::SystemHelper::AddDependency(*this, "player_manager");
}

// The registered callback is bound to this object, so it has to leave the frame loop before the
// object goes, also when neither BeforeShutdown nor Dispose ran.
GmtManager::~GmtManager()
{
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&GmtManager::OnUpdate>(*this));
}

void GmtManager::Create()
{
    Core::Singleton<IGmtManager>::Set(std::make_shared<GmtManager>());
}

// With the folder "/data" the result is "/data/gmt.dat". Load, delete and save all go through
// here, so an empty folder switches off all three alike.
std::optional<std::filesystem::path> GmtManager::CachePath() const
{
    if (m_dataFolder.empty())
        return std::nullopt;
    return std::filesystem::path(Core::Format("{0}/{1}", m_dataFolder, CACHE_FILE));
}

// The pointer is borrowed from the held set. A download may replace or delete the entry, so
// callers look it up again rather than keep the pointer.
const Protos::Gmt::RuvadiGMTProto* GmtManager::FindTemplate(std::string_view templateId) const
{
    const auto found = m_all.find(templateId);
    return found == m_all.end() ? nullptr : found->second.get();
}

// Finds the id made of prefix, underscore and name without building that string: a key with the
// parts "A" and "B" finds the entry "A_B". The map's hash and comparison accept both forms, and
// they must keep agreeing or this lookup misses entries that are held.
const Protos::Gmt::RuvadiGMTProto* GmtManager::FindTemplate(TemplateKey key) const
{
    const auto found = m_all.find(key);
    return found == m_all.end() ? nullptr : found->second.get();
}

// Lists are cached under the address of the type's descriptor. Every change to m_all must clear
// m_perType, or this would go on returning the list from before the change. A list already handed
// out stays alive through its shared pointer, but keeps showing the older set.
std::shared_ptr<const GmtEnvelopeList> GmtManager::GetAllOf(const Protocol::MessageInfo& type) const
{
    if (const auto cached = m_perType.find(&type); cached != m_perType.end())
        return cached->second;
    auto shared = Rules::GmtStore::ListOfType(m_all, type);
    m_perType.emplace(&type, shared);
    return shared;
}

// Falls back from the clock manager to the engine's clock, whose milliseconds are cut to whole
// seconds (1999 becomes 1), and to 0 when neither exists. With a constant 0 the gap measured in
// OnUpdate stays 0 and no poll comes due.
std::uint64_t GmtManager::NowSeconds() const
{
    if (const auto* clock = Core::Singleton<IClockManager>::Get()) // Get: installed after this manager
        return clock->GetNowUtcInSeconds();
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: tests run without an engine
    return runtime == nullptr ? 0 : static_cast<std::uint64_t>(runtime->Clock().UnixMillis() / 1000);
}

// The first call loads and sends, and later calls only wait. A retry is ticked only while no
// request is running, so the time spent waiting for an answer does not count towards the pause.
// m_started stays set until Dispose, which is what lets a later start load the cache again.
Core::RepeatCall GmtManager::Startup(float deltaTime)
{
    // A stop ends the wait for the templates: the systems it depends on (the login's auth service among them) must
    // be able to stop after it.
    if (Core::SystemHelper::StopRequested())
        return Core::RepeatCall::Done;
    if (!m_started)
    {
        m_started = true;
        m_gotAll = false;
        m_retry.Reset();
        // The cache must be loaded before the download starts, because the request carries the
        // basis that loading sets.
        LoadCachedData();
        DownloadGmtsFromServer();
    }
    else if (!m_gotAll && !m_downloadInFlight && m_retry.Tick(deltaTime))
        DownloadGmtsFromServer();
    return m_gotAll ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

// A missing file leaves the state as it is. A file that cannot be loaded is deleted together with
// the basis, so the following download starts from basis 0. A good file replaces the set and the
// basis together, as the basis is only true for exactly these templates.
void GmtManager::LoadCachedData()
{
    const auto path = CachePath();
    if (!path)
    {
        if (!m_saidNoFolder)
            Log().Warning("no data folder: the templates are kept in memory only and no cache is written");
        m_saidNoFolder = true;
        ReportCacheRead(EvtGmtCacheRead::Outcome::NoDataFolder);
        return;
    }
    auto cache = GmtCache::Load(*path);
    if (!cache)
    {
        if (cache.Error().Code == Core::ErrorCode::NotFound)
        {
            Log().Trace("Cache '{0}' not found", path->string());
            ReportCacheRead(EvtGmtCacheRead::Outcome::Missing);
            return;
        }
        // An unusable file is removed here so that the next start does not fail on it again.
        Log().Log(Core::LogLevel::Exception, Core::Format("Error loading cached GMTs. {0}", cache.Error().Message));
        DeleteCachedData();
        ReportCacheRead(EvtGmtCacheRead::Outcome::Dropped, 0, 0, cache.Error().Message);
        return;
    }
    m_all.clear();
    m_perType.clear();
    m_unchanged.clear();
    m_basisBatchId = cache->BasisBatchId;
    m_basisExperiments = std::move(cache->Experiments);
    m_all.reserve(cache->Templates.size());
    for (auto& envelope : cache->Templates)
    {
        // Loaded templates are not announced yet, since the server may still change or delete
        // them. Their ids wait in m_unchanged: Store and deletions take ids out, and OnBatch
        // announces what is left when the download completes.
        m_unchanged.insert(envelope.TemplateId);
        // The id is copied first because the envelope is moved in the same call that inserts it.
        auto id = envelope.TemplateId;
        m_all.emplace(std::move(id), std::make_shared<const Envelope>(std::move(envelope)));
    }
    // Memory now equals the file, so a download that brings no change writes nothing.
    m_dirty = false;
    Log().Info("gmt.dat read: {0} templates, basis {1}", m_all.size(), m_basisBatchId);
    ReportCacheRead(EvtGmtCacheRead::Outcome::Read, m_all.size(), m_basisBatchId);
}

// Drops the file, the held set and the basis together, because a basis without its templates would
// make the server leave out templates that are no longer held. Setting m_dirty makes the next
// completed download write a new file.
void GmtManager::DeleteCachedData()
{
    if (const auto path = CachePath())
    {
        std::error_code ignored; // a missing file is no error
        std::filesystem::remove(*path, ignored);
    }
    m_basisBatchId = 0;
    m_dirty = true;
    m_all.clear();
    m_perType.clear();
    m_basisExperiments.clear();
    m_unchanged.clear();
}

// Writes the held templates together with the basis they belong to, so it may run only once both
// match. Without a data folder it returns early and m_dirty stays set, which costs no more than
// this check after each download.
void GmtManager::SaveCachedData()
{
    const auto path = CachePath();
    if (!path)
        return;
    Log().Trace("Saving cache to '{0}'", path->string());
    std::vector<const Envelope*> order;
    order.reserve(m_all.size());
    for (const auto& [id, envelope] : m_all)
        order.push_back(envelope.get());
    // In id order, so the same set always gives the same bytes.
    std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->TemplateId < b->TemplateId; });
    const auto bytes = GmtCache::Serialize(m_basisBatchId, m_basisExperiments, order);
    if (const auto saved = GmtCache::Save(*path, bytes); !saved)
    {
        // The old file stays whole (the write is atomic) and still matches its own basis; m_dirty stays set, so
        // the next completed download saves again.
        Log().Log(Core::LogLevel::Exception, Core::Format("Error saving GMTs to cache. {0}", saved.Error().Message));
        return;
    }
    m_dirty = false;
    Log().Info("gmt.dat written: {0} templates, basis {1}", m_all.size(), m_basisBatchId);
    Core::StaticCh<EvtGmtCacheWritten>::Send(EvtGmtCacheWritten{m_all.size(), m_basisBatchId});
}

// Starts an incremental download from the current basis and clears what an earlier attempt left in
// the replacement and the skip list. m_downloadInFlight then stays set across all pages, and
// across a switch to a full download, until Finish or OnDownloadFailed clears it.
void GmtManager::DownloadGmtsFromServer()
{
    if (m_downloadInFlight)
        return;
    // Taken when the request starts, not when it completes, so the poll interval runs from one
    // request to the next.
    m_gmtUpdateTimeStamp = NowSeconds();
    m_requestingAllNew = false;
    m_replacement.reset();
    m_skipped.clear();
    m_skippedEntry = false;
    Request request;
    request.BasisBatchId = m_basisBatchId;
    request.ApplyExperiments = true;
    request.BasisExperimentId = m_basisExperiments;
    m_downloadInFlight = true;
    Send(request);
}

// Sends a request without a basis and creates an empty m_replacement. From then on the presence of
// m_replacement tells OnBatch to gather entries there instead of changing m_all.
void GmtManager::RequestAllNew(std::string_view failure)
{
    Log().Trace("Got RPC exception {0}, requesting all new", failure);
    // The held set and its cache stay in use until the whole new set has arrived: a failure on the way must not
    // leave the game without templates.
    m_requestingAllNew = true;
    m_replacement.emplace();
    m_skipped.clear();
    m_skippedEntry = false;
    Request request;
    request.ApplyExperiments = true;
    Send(request);
}

// Sends the first request as well as the following pages. A missing client and a send that is
// refused at once both take the same path as a failed reply, so the download is never left marked
// as running without a request behind it.
void GmtManager::Send(const Request& request)
{
    Log().Info("template request: basis {0}, batch {1}, page {2}", request.BasisBatchId, request.BatchId,
               request.PageOffset);
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client is a failed download, retried
    if (rpc == nullptr)
    {
        OnDownloadFailed("no game RPC client");
        return;
    }
    Core::StaticCh<EvtTemplateRequest>::Send(
        EvtTemplateRequest{request.BasisBatchId, request.BatchId, request.PageOffset});
    // The weak pointer covers a manager that is gone by the time the reply comes. The generation
    // covers one that still exists but was disposed in between: a request sent under generation 0
    // is ignored once the number is 1.
    const std::weak_ptr<GmtManager*> self = m_self;
    const auto generation = m_generation;
    const auto sent = rpc->Send<Response>(
        request,
        [self, generation](const Response& response)
        {
            if (const auto manager = self.lock(); manager && (*manager)->m_generation == generation)
                (*manager)->OnBatch(response);
        },
        [self, generation](const Platform::Network::RpcException& failure)
        {
            if (const auto manager = self.lock(); manager && (*manager)->m_generation == generation)
                (*manager)->OnDownloadFailed(failure.what());
        });
    if (!sent)
        OnDownloadFailed(sent.Error().Message);
}

// Pages already merged into m_all stay there, but the basis has not moved, so the repeated request
// covers the same changes again. A half-gathered replacement is thrown away, as it could not be
// told apart from a complete set.
void GmtManager::OnDownloadFailed(std::string_view failure)
{
    m_downloadInFlight = false;
    m_requestingAllNew = false;
    m_replacement.reset();
    const auto pause = m_retry.Arm();
    Log().Error("template download failed ({0}); the cache and basis {1} are kept, asking again in {2} s", failure,
                m_basisBatchId, pause);
}

void GmtManager::Store(Envelope envelope)
{
    // The id must leave m_unchanged before the envelope is moved from, or OnBatch would announce
    // this template a second time at the end.
    m_unchanged.erase(envelope.TemplateId);
    auto shared = std::make_shared<const Envelope>(std::move(envelope));
    const auto& id = shared->TemplateId;
    if (auto found = m_all.find(id); found != m_all.end())
        found->second = shared;
    else
        m_all.emplace(id, shared);
    m_perType.clear();
    Announce(*shared);
}

// Handles one page in a fixed order: result, templates, deletions, then either the next page or
// the completion. An incremental page changes m_all and announces its templates at once, while a
// replacement page stays out of sight until the set is complete.
void GmtManager::OnBatch(const Response& response)
{
    Log().Info("template page: {0} templates, {1} deleted, {2}", response.Template.size(),
               response.DeletedTemplate.size(), Protocol::EnumName(response.Result));
    Core::StaticCh<EvtTemplatePage>::Send(
        EvtTemplatePage{response.Template.size(), response.DeletedTemplate.size(), response.Result});
    const auto result = response.Result;
    if (result != ResultCode::COMPLETE && result != ResultCode::MORE_RESULTS)
    {
        // Refused even with no basis at all: asking again at once would only loop, so it waits like a failure.
        if (m_requestingAllNew)
        {
            OnDownloadFailed("the server refused a download of everything");
            return;
        }
        RequestAllNew("");
        return;
    }
    for (const auto& entry : response.Template)
    {
        // Set even when the entry is about to be skipped or goes into the replacement; the flag
        // only says that a save is due after completion.
        m_dirty = true;
        auto envelope = Envelope::ParseFrom(entry.Data);
        if (!envelope)
        {
            Log().Error("template '{0}' of the page does not parse ({1}); skipped, and the batch is asked for again",
                        entry.TemplateId, Protocol::DescribeParseError(envelope.Error()));
            m_skippedEntry = true;
            // The id comes from the page's entry, since an envelope that did not parse has none to
            // offer. AdoptReplacement uses it to find the version held so far.
            m_skipped.push_back(entry.TemplateId);
            continue;
        }
        if (m_replacement)
        {
            auto id = envelope->TemplateId;
            m_replacement->insert_or_assign(std::move(id), std::make_shared<const Envelope>(std::move(*envelope)));
        }
        else
            Store(std::move(*envelope));
    }
    // Deletions come after the page's templates, so an id named in both lists ends up deleted.
    for (const auto& id : response.DeletedTemplate)
    {
        m_dirty = true;
        if (m_replacement)
        {
            m_replacement->erase(id);
            continue;
        }
        m_unchanged.erase(id);
        if (const auto found = m_all.find(id); found != m_all.end())
        {
            m_all.erase(found);
            m_perType.clear();
        }
    }
    // No basis is adopted and nothing is saved before the last page. A file written now would hold
    // only part of the batch.
    if (result == ResultCode::MORE_RESULTS)
    {
        Request page;
        // A replacement's pages continue a request without a basis.
        if (!m_replacement)
        {
            page.BasisBatchId = m_basisBatchId;
            page.BasisExperimentId = m_basisExperiments;
        }
        // Batch id, offset and experiments are taken from the answer, so the next page continues
        // the same batch where this one ended.
        page.BatchId = static_cast<std::int64_t>(response.BatchId);
        page.PageOffset = response.PageOffset;
        page.ApplyExperiments = true;
        page.ExperimentId = response.ExperimentId;
        Send(page);
        return;
    }
    if (m_replacement)
    {
        AdoptReplacement(response);
        return;
    }
    // Past a skipped entry the held set does not match the answer's batch: the old basis stays, so asking again
    // brings that entry once more.
    if (!m_skippedEntry)
    {
        // An answer may bring a new batch id without any template. The file is then written as
        // well, so that the next start asks from the newer batch.
        if (static_cast<std::int64_t>(response.BatchId) != m_basisBatchId)
        {
            m_basisBatchId = static_cast<std::int64_t>(response.BatchId);
            m_dirty = true;
        }
        if (m_basisExperiments != response.ExperimentId)
        {
            m_basisExperiments = response.ExperimentId;
            m_dirty = true;
        }
    }
    if (m_dirty)
        SaveCachedData();
    // Announces the cached templates this download left alone. If the cache held A, B and C, and
    // the server changed B and deleted C, then B was announced by Store and only A is announced
    // here. After a later poll the set is empty, so nothing is announced twice. Sorting gives a
    // steady order.
    std::vector<std::string> unchanged(m_unchanged.begin(), m_unchanged.end());
    std::sort(unchanged.begin(), unchanged.end());
    for (const auto& id : unchanged)
    {
        if (const auto found = m_all.find(id); found != m_all.end())
            Announce(*found->second);
        else
            Log().Trace("Could not load GMT {0}", id);
    }
    m_unchanged.clear();
    Finish();
}

// Swaps the complete new set in at once, then saves, then announces every template. Held templates
// that are neither in the new set nor among the skipped ids disappear here, without a deletion
// having named them.
void GmtManager::AdoptReplacement(const Response& response)
{
    auto replacement = std::move(*m_replacement);
    m_replacement.reset();
    // A template whose new version did not parse keeps the version held so far, and the set then claims no basis,
    // so the next download asks for everything again.
    for (const auto& id : m_skipped)
        if (const auto held = m_all.find(id); held != m_all.end() && !replacement.contains(id))
            replacement.emplace(id, held->second);
    m_all = std::move(replacement);
    m_perType.clear();
    // Every template is announced below, so none may remain marked as waiting from the cache.
    m_unchanged.clear();
    if (m_skippedEntry)
    {
        m_basisBatchId = 0;
        m_basisExperiments.clear();
    }
    else
    {
        m_basisBatchId = static_cast<std::int64_t>(response.BatchId);
        m_basisExperiments = response.ExperimentId;
    }
    m_dirty = true;
    SaveCachedData();
    std::vector<const Envelope*> order;
    order.reserve(m_all.size());
    for (const auto& [id, envelope] : m_all)
        order.push_back(envelope.get());
    std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->TemplateId < b->TemplateId; });
    for (const auto* envelope : order)
        Announce(*envelope);
    Finish();
}

// Common end of a completed download. m_gotAll is set even if entries were skipped, so an
// unreadable template does not hold up the start; the armed pause makes OnUpdate ask again later.
// The event goes out last, when the flags already show the download as finished.
void GmtManager::Finish()
{
    Log().Info("Have {0} GMT entries total", m_all.size());
    m_downloadInFlight = false;
    m_requestingAllNew = false;
    m_gotAll = true;
    if (m_skippedEntry)
    {
        // Not reset: a server that keeps sending an entry this client cannot read is asked ever less often.
        const auto pause = m_retry.Arm();
        Log().Error("{0} template(s) of the download did not parse; basis {1} is kept and asked from again in {2} s",
                    m_skipped.size(), m_basisBatchId, pause);
    }
    else
        m_retry.Reset();
    m_skipped.clear();
    m_skippedEntry = false;
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
}

// Sends one template on the channel of its payload's type. An envelope without a payload stays in
// the set but is not announced.
void GmtManager::Announce(const Envelope& envelope)
{
    const auto payload = Protos::Gmt::OneofMessage(envelope);
    if (!payload)
    {
        Log().Warning("Data.OneofMessage is null. Template : {0}", envelope.TemplateId);
        return;
    }
    if (m_typeExceptions.contains(payload->Type))
        return;
    try
    {
        (void)StateChannels::SendTemplate(envelope.TemplateId, *payload);
    }
    catch (const std::exception& e)
    {
        // A type whose send threw once is not announced again until Dispose clears this set. The
        // exception ends here, so the remaining templates still go out.
        m_typeExceptions.insert(payload->Type);
        Log().Error("{0}", e.what());
    }
}

// Nothing is saved here, and the basis keeps its value. Taking the current time as the last
// request makes the first poll wait a full interval.
void GmtManager::SetTemplates(std::vector<Envelope> envelopes)
{
    m_all.clear();
    m_perType.clear();
    m_unchanged.clear();
    m_all.reserve(envelopes.size());
    for (auto& envelope : envelopes)
    {
        auto shared = std::make_shared<const Envelope>(std::move(envelope));
        const auto& id = shared->TemplateId;
        m_all.insert_or_assign(id, shared);
    }
    for (const auto& [id, envelope] : m_all)
        Announce(*envelope);
    m_gmtUpdateTimeStamp = NowSeconds();
    Finish();
}

// Read from the held templates at each check, so a downloaded change of the interval takes effect
// without a restart. An unreadable settings template and one that is not held both give the
// default of 3600 seconds, but only the first is logged.
std::uint64_t GmtManager::PollIntervalSeconds() const
{
    const auto settings = Find<Protos::Gmt::ClientSettingsProto>("ClientSettings");
    if (!settings)
        Log().Warning("the client settings template is unreadable ({0}); polling every {1} s", settings.Error().Message,
                      DEFAULT_GMT_UPDATE_FREQUENCY);
    else if (*settings != nullptr)
        return (*settings)->UpdateGmtPollFrequency;
    return DEFAULT_GMT_UPDATE_FREQUENCY;
}

// An armed retry takes precedence over the poll, so a failed download is repeated after its pause
// and not after the whole interval. The poll needs more than the interval: with the last request
// at 1000 and 3600 seconds, 4600 does nothing and 4601 asks.
Core::RepeatCall GmtManager::OnUpdate(float deltaTime)
{
    if (m_downloadInFlight)
        return Core::RepeatCall::Again;
    if (m_retry.Armed())
    {
        if (m_retry.Tick(deltaTime))
            DownloadGmtsFromServer();
        return Core::RepeatCall::Again;
    }
    // Unsigned on purpose: a clock moved back reads as a huge gap and starts a download at once.
    if (NowSeconds() - m_gmtUpdateTimeStamp > PollIntervalSeconds())
    {
        Log().Info("template poll");
        Core::StaticCh<EvtTemplatePoll>::Send(EvtTemplatePoll{});
        DownloadGmtsFromServer();
    }
    return Core::RepeatCall::Again;
}

// Polling begins only after the startup phase; until then Startup itself drives the retries.
void GmtManager::AfterStartup()
{
    Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&GmtManager::OnUpdate>(*this));
}

void GmtManager::BeforeShutdown()
{
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&GmtManager::OnUpdate>(*this));
}

Core::RepeatCall GmtManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

// Returns the manager to its state before Startup, so it can be started again. The cache file is
// left in place for the next start.
void GmtManager::Dispose()
{
    // Raised so that replies still under way fail the comparison in Send's callbacks and cannot
    // fill the emptied set.
    ++m_generation;
    m_basisBatchId = 0;
    m_basisExperiments.clear();
    m_all.clear();
    m_unchanged.clear();
    m_perType.clear();
    m_replacement.reset();
    m_skipped.clear();
    m_skippedEntry = false;
    m_typeExceptions.clear();
    m_dirty = false;
    m_gotAll = false;
    m_started = false;
    m_downloadInFlight = false;
    m_requestingAllNew = false;
    m_gmtUpdateTimeStamp = 0;
    m_retry.Reset();
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the frame loop may go first
        updates->Remove(Core::UpdateFunc::Of<&GmtManager::OnUpdate>(*this));
}

} // namespace Ruvadi::State

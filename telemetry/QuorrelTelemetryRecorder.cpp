#include "telemetry/QuorrelTelemetryRecorder.h"

#include "protocol/runtime/EnumNames.h"

namespace Corvane::Platform::Analytics::Telemetry::Quorrel
{
namespace
{
template <typename E> std::string Name(E value)
{
    return Ruvadi::Protocol::EnumNameOrNumber(value);
}
} // namespace

QuorrelTelemetryRecorder::QuorrelTelemetryRecorder(RecorderServices services, const Logging::LogService* logService)
    : BaseTelemetryRecorder(services, ScopeId::COMMON,
                            Logging::InternalLogHandler(Logging::LogOptions::Quorrel, logService),
                            ApprovedCommonTelemetrySetters())
{
    Logger().Info("Initialized Quorrel TelemetryRecorder");
}

std::string QuorrelTelemetryRecorder::ConvertToStringForLogging(std::span<const std::string> ids)
{
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        if (i > 0)
            text += ' ';
        text += ids[i];
    }
    return text;
}

void QuorrelTelemetryRecorder::LogGenericPoiSubmissionTelemetry(GuiEventId eventId)
{
    if (Logger().AreLogOptionsEnabled())
        Logger().Info("Quorrel Submission Event: {0}", Name(eventId));
    PoiSubmissionTelemetry event;
    event.GuiEventId = eventId;
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPoiSubmissionMapPoiSelectedEvent(GuiEventId eventId, std::string_view guid)
{
    PoiSubmissionTelemetry event;
    event.GuiEventId = eventId;
    event.PoiId = std::string(guid);
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPoiSubmissionImageStepTelemetryEvent(GuiEventId eventId, PoiImageType type,
                                                                       CameraStepId cameraStepId)
{
    if (Logger().AreLogOptionsEnabled())
        Logger().Info("Quorrel {0} Image type {1} camera step Id {2}", Name(eventId), Name(type), Name(cameraStepId));
    PoiSubmissionTelemetry event;
    event.GuiEventId = eventId;
    event.ImageType = type;
    event.CameraStepId = cameraStepId;
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPoiSubmissionPhotoUploadErrorTelemetryEvent(PhotoUploadErrorId errorId,
                                                                              PoiImageType imageType,
                                                                              std::string_view error)
{
    if (Logger().AreLogOptionsEnabled())
        Logger().Info("Quorrel Error Event: {0} {1}", Name(errorId), error);
    PoiSubmissionPhotoUploadErrorTelemetry event;
    event.ErrorId = errorId;
    event.ImageType = imageType;
    event.ErrorMessage = std::string(error);
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPlinthorOnboardingFlowTelemetryEvent(OnboardingEventType eventType)
{
    if (Logger().AreLogOptionsEnabled())
        Logger().Info("Quorrel Plinthor Onboarding Flow Event: {0}", Name(eventType));
    PlinthorOnboardingFlowTelemetry event;
    event.EventType = eventType;
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPoiCategorizationEntryEvent(EntryType entryType, std::int64_t sessionStartTime,
                                                              std::string_view langCountryCode)
{
    if (Logger().AreLogOptionsEnabled())
        Logger().Info("Quorrel POI Categorization Entry Flow Event: {0} {1} {2}", Name(entryType), sessionStartTime,
                      langCountryCode);
    PoiCategorizationEntryTelemetry event;
    event.EntryType = entryType;
    event.SessionStartTime = sessionStartTime;
    event.LangCountryCode = std::string(langCountryCode);
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPoiCategorizationOperationEvent(OperationType operationType,
                                                                  std::int64_t sessionStartTime,
                                                                  std::span<const std::string> selectedIds,
                                                                  std::string_view langCountryCode)
{
    const std::string ids = ConvertToStringForLogging(selectedIds);
    Logger().Info("Quorrel POI Categorization Operation Flow Event: {0} {1} selectedIds:[{2}] {3}", Name(operationType),
                  sessionStartTime, ids, langCountryCode);
    PoiCategorizationOperationTelemetry event;
    event.OperationType = operationType;
    event.SessionStartTime = sessionStartTime;
    event.SelectedIds.assign(selectedIds.begin(), selectedIds.end());
    event.LangCountryCode = std::string(langCountryCode);
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPoiCategorizationSelectedEvent(std::int64_t sessionStartTime,
                                                                 std::string_view selectedId,
                                                                 std::int32_t selectedIndex, bool searchEntered,
                                                                 bool parentSelected, std::string_view langCountryCode)
{
    Logger().Info("Quorrel POI Categorization Selected Flow Event: {0} {1} index:{2} searchEntered:{3} "
                  "parentSelected:{4} {5}",
                  sessionStartTime, selectedId, selectedIndex, searchEntered, parentSelected, langCountryCode);
    PoiCategorySelectedTelemetry event;
    event.SessionStartTime = sessionStartTime;
    event.SelectedId = std::string(selectedId);
    event.SelectedIndex = selectedIndex;
    event.SearchEntered = searchEntered;
    event.ParentSelected = parentSelected;
    event.LangCountryCode = std::string(langCountryCode);
    RecordEvent(event);
}

void QuorrelTelemetryRecorder::LogPoiCategorizationRemovedEvent(std::int64_t sessionStartTime,
                                                                std::string_view removedId,
                                                                std::span<const std::string> remainingIds,
                                                                std::string_view langCountryCode)
{
    const std::string ids = ConvertToStringForLogging(remainingIds);
    Logger().Info("Quorrel POI Categorization Removed Flow Event: {0} {1} remainingIds:[{2}] {3}", sessionStartTime,
                  removedId, ids, langCountryCode);
    PoiCategoryRemovedTelemetry event;
    event.SessionStartTime = sessionStartTime;
    event.RemovedId = std::string(removedId);
    event.RemainingIds.assign(remainingIds.begin(), remainingIds.end());
    event.LangCountryCode = std::string(langCountryCode);
    RecordEvent(event);
}

} // namespace Corvane::Platform::Analytics::Telemetry::Quorrel

#include "roads/combat/EncounterStartRoad.h"

#include "boot/ISceneManager.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/world/Encounter.msg.h"
#include "roads/base/KnownNames.h"
#include "state/api/EncounterSourceWrapper.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::App
{

void EncounterStartRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.Encounter.empty())
        return;
    auto& road = runtime.CreateObject("[encounter]", &runtime.PersistentScene()).AddComponent<EncounterStartRoad>();
    road.m_encounterId = options.Encounter;
}

void EncounterStartRoad::LateUpdate()
{
    if (Finished() || !Landed())
        return;
    auto& runtime = GetRuntime();
    // The encounter's character select is a screen of its own: it starts once the landing's map scene is up, so that
    // the map's load does not replace the screen's.
    if (const auto* scenes = Core::Singleton<Boot::ISceneManager>::Get();
        m_startedAtFrame < 0 && scenes != nullptr && !scenes->IsSceneActive("map"))
        return;
    if (m_startedAtFrame < 0)
    {
        auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get(); // none: reported
        if (encounters == nullptr)
            return Finish("no encounter manager");
        m_startedAtFrame = runtime.FrameCount();
        encounters->StartEncounter(
            m_encounterId, State::EncounterSourceWrapper{},
            [resolved = m_resolved](const Combat::Presentation::EvtEncounterResolved&) { *resolved = true; },
            [refusal = m_refusal](const std::string& reason) { *refusal = reason; }, false, {});
        return;
    }
    if (*m_refusal)
    {
        std::string why = Core::Format("encounter {0} refused: {1}", m_encounterId, **m_refusal);
        using Protos::Gmt::EncounterProto;
        if (const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no names to offer
            templates != nullptr && templates->TryGet<EncounterProto>(m_encounterId) == nullptr)
            why += "; " + KnownNames("encounters", templates->NamesOf<EncounterProto>());
        return Finish(why);
    }
    if (*m_resolved)
        return Finish();
    // A refused start leaves nothing active; one that started stays active until it resolves.
    const auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get(); // gone: shutdown
    if (encounters == nullptr || encounters->ActiveEncounter() == nullptr)
        return Finish(Core::Format("encounter {0} did not start", Core::Echo(m_encounterId)));
    if (runtime.FrameCount() - m_startedAtFrame >= kGiveUpAfterFrames)
        Finish(Core::Format("encounter {0} did not resolve {1} frames after its start", Core::Echo(m_encounterId),
                            kGiveUpAfterFrames));
}

} // namespace Ruvadi::App

#!/usr/bin/env python3
"""The locator's two rules (core/Singleton.h): a slot holds an interface, and a slot is read with Require().

1. Every `Singleton<T>` outside tests names an interface (`IName`), or a type the allow-list below names with its
   reason (the engine's runtime, and the few classes the game's design keeps under their own class).
2. Every `Singleton<T>::Get()` or `::GetShared()` outside tests says on its line why an empty slot is legal there: a
   `//` comment on the same line, or a comment line directly above. A reader without a reason uses Require(), which
   names the missing interface instead of handing out null.

Tests, fuzz targets and benchmarks are not read; nor are comments and literals (an example in a comment is no use).

    SlotCheck.py --root SOURCE_DIR [--no-allow-list] [--allow TYPE] [--pending-type TYPE] [--pending-file PATH]

Exits 1 naming every file, line and type that break a rule.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
from TreeCheck import StripCode  # noqa: E402  (comments, literals and directives blanked, lines kept)

# Concrete types that may fill a slot, each with the reason; matched on the type's last name.
ALLOWED = [
    ("Runtime", "the engine's runtime: the one object the platform hands the game, under its own class"),
]

# Files whose Get() calls are being given their reasons, and the concrete slot types being made interfaces, while the
# work is under way. The check fails on an entry that no longer matches anything, so none is left behind.
PENDING_GET_FILES = [
    "activities/RewardPreviewRows.cpp",
    "activities/SpawnEncounter.cpp",
    "activities/altrealities/AltRealitiesSelectController.cpp",
    "activities/heroicchoice/HeroicChoiceController.cpp",
    "activities/heroicchoice/HeroicChoiceCostSubController.cpp",
    "activities/heroicchoice/HeroicChoiceHelper.cpp",
    "activities/heroicchoice/HeroicChoiceOptionSubController.cpp",
    "activities/questgiver/QuestGiverController.cpp",
    "activities/riftrescue/RiftRescueAudio.cpp",
    "activities/riftrescue/RiftRescueCollisionHandlers.cpp",
    "activities/riftrescue/RiftRescueMovers.cpp",
    "activities/riftrescue/RiftRescueRemovers.cpp",
    "activities/riftrescue/RiftRescueScene.cpp",
    "activities/riftrescue/ui/RiftRescueShotSubController.cpp",
    "avatar/AvatarInstance.cpp",
    "avatar/AvatarManager.cpp",
    "avatar/AvatarMeshAssembler.cpp",
    "avatar/Part.cpp",
    "avatar/PartSet.cpp",
    "avatar/ui/AvatarModelUIControl.cpp",
    "avatar/ui/CharacterController.cpp",
    "avatar/ui/CharacterInfoScreenController.cpp",
    "avatar/ui/CharacterSubController.cpp",
    "cinematics/CinematicHelper.cpp",
    "cinematics/CutscenePlayer.cpp",
    "cinematics/actors/DialogCanvasActor.cpp",
    "cinematics/actors/PlayerAvatarActor.cpp",
    "cinematics/audio/api/BasicAudioActionHandler.h",
    "cinematics/api/Cutscene.h",
    "cinematics/api/CutsceneBases.h",
    "combat/core/DataProtoBuilderImpl.cpp",
    "combat/presentation/CombatEnemySubController.cpp",
    "combat/presentation/CombatPresentationPartsFactory.cpp",
    "combat/presentation/FactionBasePOIMessages.cpp",
    "combat/presentation/api/CombatHelper.h",
    "combat/presentation/encounters/ChallengeRatingSelector.cpp",
    "combat/presentation/encounters/CombatAdapter.cpp",
    "combat/presentation/encounters/EncounterHelper.cpp",
    "combat/presentation/encounters/EncounterManager.cpp",
    "combat/presentation/encounters/EncounterRPCMetadata.cpp",
    "combat/presentation/runner/CombatEventProcessor.cpp",
    "combat/presentation/states/IntroState.cpp",
    "combat/presentation/ui/AbilitySlotHelper.cpp",
    "combat/presentation/ui/CharacterAbilitySubController.cpp",
    "combat/presentation/ui/CombatCharacterEntrySubController.cpp",
    "combat/presentation/ui/CombatLoadoutRecommendationsScreenController.cpp",
    "combat/presentation/ui/CombatViewLoadoutScreenController.cpp",
    "combat/presentation/ui/CombatVisualsUIControl.cpp",
    "combat/presentation/ui/EnemyOverviewScreenController.cpp",
    "combat/presentation/ui/InCombatButtonSubController.cpp",
    "combat/presentation/ui/PlayerAvatarScreenController.cpp",
    "combat/presentation/ui/StartCombatScreenController.cpp",
    "combat/presentation/ui/WavePipSubController.cpp",
    "economy/api/BeaconHelper.h",
    "economy/packopening/CarveTest.cpp",
    "economy/packopening/Stage.cpp",
    "economy/rewards/BriefcaseManager.cpp",
    "economy/rewards/BriefcasesDbgPanel.cpp",
    "economy/storescreens/StoreAssetManager.cpp",
    "economy/storescreens/StoreImageDownload.cpp",
    "economy/storescreens/StoreManager.cpp",
    "economy/vault/ConsumablesController.cpp",
    "map/ar/Meshing.cpp",
    "map/avatar/AudioMapPlayerAvatarPositionFollower.cpp",
    "map/avatar/AvatarMapEntity.cpp",
    "map/avatar/LocationCamera.cpp",
    "map/avatar/LocationPrecisionInterface.cpp",
    "map/avatar/MapAvatarManager.cpp",
    "map/avatar/SpeedManager.cpp",
    "map/avatar/TeamUpMapAvatarManager.cpp",
    "map/cameras/CameraInstance.cpp",
    "map/cameras/CameraManager.cpp",
    "map/cameras/CameraTargets.cpp",
    "map/entities/EntityVisibilityAssetMapHandler.cpp",
    "map/entities/EntityVisibilityAudioHandler.cpp",
    "map/entities/IncidentMapEntity.cpp",
    "map/entities/LocalMapEntityManager.cpp",
    "map/entities/MapEntityBase.cpp",
    "map/entities/MapHelper.cpp",
    "map/entities/PoiMapEntity.cpp",
    "map/screens/FactionBaseLandingScreenController.cpp",
    "map/screens/FactionBaseRoomControllers.cpp",
    "map/screens/FactionBaseSelectFactionController.cpp",
    "map/screens/MapEntityScreenController.cpp",
    "map/screens/MapScreenController.cpp",
    "map/screens/MapStrideLinkEnablePrompt.h",
    "map/screens/UniversalHubController.cpp",
    "map/screens/VillainSpawnOverviewController.cpp",
    "map/tiles/MapManager.cpp",
    "mapskit/KeelmarkMapsSystem.cpp",
    "progression/missions/AwayMissionCharacterSlotSubController.cpp",
    "progression/missions/AwayMissionDetailsController.cpp",
    "progression/missions/DailyMissionScreenController.cpp",
    "progression/questtracker/QuestListItemSubController.cpp",
    "progression/tutorial/TutorialUIControl.cpp",
    "roads/activities/ActivityRoadLines.cpp",
    "roads/activities/IncidentStartRoad.cpp",
    "roads/activities/RiftRescueRoad.cpp",
    "roads/combat/CharInfoRoad.cpp",
    "roads/combat/FightRoad.cpp",
    "roads/combat/RosterRoad.cpp",
    "roads/dev/DevRoads.cpp",
    "roads/dev/ElementDemoRoad.cpp",
    "roads/dev/PopupSampleRoad.cpp",
    "roads/dev/PopupSampleRows.cpp",
    "roads/dev/TextRoad.cpp",
    "roads/dev/TextSampleRoad.cpp",
    "roads/dev/UiBindingDemoRoad.cpp",
    "roads/device/NewsfeedRoad.cpp",
    "roads/economy/RewardSampleRoad.cpp",
    "roads/login/ScriptedPlayer.cpp",
    "roads/map/AvatarRoadLines.cpp",
    "roads/map/KeyPanelRoad.cpp",
    "roads/map/MapLocationView.cpp",
    "roads/map/MapRoadLines.cpp",
    "roads/map/MapTransitionRoad.cpp",
    "roads/map/RealitySelectRoad.cpp",
    "roads/progression/TutorialSampleRoad.cpp",
    "roads/social/FriendsRoad.cpp",
    "roads/social/InboxRoad.cpp",
    "roads/social/NotificationsRoad.cpp",
    "roads/social/ProfileRoad.cpp",
    "roads/social/TeamUpRoad.cpp",
    "social/friends/FriendsListScreenController.cpp",
    "social/inbox/InboxController.cpp",
    "social/inbox/InboxRows.cpp",
    "social/notifications/FirebaseManager.cpp",
    "social/profile/HeroProfileController.cpp",
    "social/profile/HeroProfileData.cpp",
    "social/profile/PlayerProfileAvatarController.cpp",
    "social/profile/PlayerProfileCodenameController.cpp",
    "social/profile/PlayerProfileScreenController.cpp",
    "standin/AvatarAppContent.cpp",
    "standin/MapActorModels.cpp",
    "standin/MapZoomView.cpp",
    "standin/UiSampleScene.cpp",
    "state/KeyManager.cpp",
    "ui/controls/CountDownTimerUIControl.cpp",
    "ui/controls/ScrollingListUIControl.cpp",
    "ui/controls/SliderUIControl.cpp",
    "ui/controls/VFXSpawner.cpp",
    "ui/framework/UILocsHelpers.cpp",
    "ui/framework/controllers/UIManagerExtensions.h",
    "ui/framework/elements/ElementBase.cpp",
    "ui/framework/elements/TweenElement.cpp",
    "ui/framework/manager/UIManager.cpp",
    "ui/framework/text/TextManager.cpp",
    "ui/screens/BadgeDisplayManager.cpp",
    "ui/screens/BadgeSubController.cpp",
    "ui/screens/CharacterEventData.cpp",
    "ui/screens/CharacterEventPopupController.cpp",
    "ui/screens/CharacterSkillSubController.cpp",
    "ui/screens/CommunicationManager.cpp",
    "ui/screens/GearStatsPopupController.cpp",
    "ui/screens/KeyScreenController.cpp",
    "ui/screens/NewsPopupController.cpp",
    "ui/screens/PlaceholderScreenControllers.cpp",
    "ui/screens/PopupManager.cpp",
    "ui/screens/PopupRecall.cpp",
    "ui/screens/RewardListItemSubController.cpp",
    "ui/screens/RewardOverviewController.cpp",
    "ui/screens/RewardOverviewSubControllers.cpp",
    "ui/screens/RosterGearTabController.cpp",
    "ui/screens/RosterScreenController.cpp",
    "ui/screens/RosterSubControllers.cpp",
    "ui/screens/SettingsScreenController.cpp",
    "ui/screens/SliderLoadProgress.cpp",
    "ui/screens/ToastManager.cpp",
    "ui/screens/ToastsController.cpp",
    "ui/screens/TopCharacterSubcontroller.cpp",
    "ui/screens/sandbox/TEST_CHAR_CONTROLLER.cpp",
]
PENDING_CONCRETE = [
    "AliasNameGenerator",
    "AndroidBridge",
    "AnimationComponents",
    "AvatarHelper",
    "AvatarSettings",
    "CharacterDataCache",
    "CharacterParamsLoader",
    "CharacterTransformVisibilityFactory",
    "CombatPresentationParts",
    "CutsceneKinds",
    "FontManager",
    "KeelmarkControl",
    "KeelmarkMapsSystem",
    "LocalMapEntityManager",
    "MapAvatarManager",
    "MapManager",
    "NetworkLogManager",
    "PlexoRunState",
    "SharedScreenParts",
    "SpeedManager",
    "TeamUpMapAvatarManager",
    "UIElementProtoIndex",
    "UIManager",
]

SOURCE_SUFFIXES = (".h", ".cpp")
TEST_FOLDER = "tests"
TOOL_ROOTS = ("fuzz/", "bench/")
NAME = r"[A-Za-z_]\w*"
# Singleton<...> with its type (no nested template arguments in a slot type), then what the code does with it.
SLOT = re.compile(rf"\bSingleton\s*<\s*((?:{NAME}\s*::\s*)*{NAME})\s*>(\s*::\s*(GetShared|Get)\s*\()?")
INTERFACE = re.compile(r"^I[A-Z]\w*$")
# The template itself, and the names it declares for T, are no slot of a type.
TEMPLATE_FILES = ("core/Singleton.h",)


def IsTestOrTool(path):
    return TEST_FOLDER in path.split("/")[:-1] or path.startswith(TOOL_ROOTS)


def Slots(text):
    """(line, type, read) of every slot the code names; read is "Get", "GetShared" or None."""
    code = StripCode(text)
    found = []
    for match in SLOT.finditer(code):
        line = code.count("\n", 0, match.start()) + 1
        found.append((line, re.sub(r"\s+", "", match.group(1)), match.group(3)))
    return found


def HasReason(lines, line):
    """A `//` comment on the line, or a comment line right above it."""
    if "//" in lines[line - 1]:
        return True
    return line >= 2 and lines[line - 2].lstrip().startswith("//")


def Scan(root):
    """(path, concrete hits, unexplained Get hits) per source file of the client."""
    for path in TreeCheck.SourceFiles(root, SOURCE_SUFFIXES):
        if IsTestOrTool(path) or path in TEMPLATE_FILES:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        if "Singleton" not in text:
            continue
        lines = text.split("\n")
        concrete = []
        unexplained = []
        for line, slotType, read in Slots(text):
            if not INTERFACE.match(slotType.split("::")[-1]):
                concrete.append((line, slotType))
            if read is not None and not HasReason(lines, line):
                unexplained.append((line, f"{slotType}>::{read}()"))
        yield path, concrete, unexplained


def Check(root, allowed, pendingConcrete, pendingGetFiles):
    problems = []
    scanned = list(Scan(root))
    excused = set(allowed) | set(pendingConcrete)
    usedPending = set()
    for path, concrete, _ in scanned:
        for line, slotType in concrete:
            last = slotType.split("::")[-1]
            if last in pendingConcrete:
                usedPending.add(last)
            if last not in excused:
                problems.append(f"{path}:{line}: Singleton<{slotType}> holds a concrete type: install it under its "
                                f"interface (or name it with its reason in the allow-list of SlotCheck.py)")
    problems.extend(f"SlotCheck.py: the pending concrete type {name} fills no slot now: delete it"
                    for name in pendingConcrete if name not in usedPending)
    problems.extend(TreeCheck.ExcusedHits(
        ((path, unexplained) for path, _, unexplained in scanned), pendingGetFiles,
        lambda path, line, text: (f"{path}:{line}: Singleton<{text} without a reason: say on the line why an empty "
                                  f"slot is legal here, or use Require()"),
        lambda path: f"SlotCheck.py: the pending file {path} reads every slot with a reason now: delete it"))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--no-allow-list", action="store_true",
                        help="ignore the allow-list and the pending entries (for trees of tests)")
    parser.add_argument("--allow", action="append", default=[], help="a further allowed type (for trees of tests)")
    parser.add_argument("--pending-type", action="append", default=[], help="a further pending concrete type")
    parser.add_argument("--pending-file", action="append", default=[], help="a further pending file of Get() calls")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    listed = not args.no_allow_list
    allowed = ([name for name, _ in ALLOWED] if listed else []) + args.allow
    problems = Check(root, allowed, (PENDING_CONCRETE if listed else []) + args.pending_type,
                     (PENDING_GET_FILES if listed else []) + args.pending_file)
    if problems:
        print("\n".join(problems))
        print(f"slot check: {len(problems)} problem(s); the allow-list is in {__file__}")
        return 1
    print("slot check: every slot holds an interface or an allowed type, and every Get() says why it may be empty")
    return 0


if __name__ == "__main__":
    sys.exit(main())

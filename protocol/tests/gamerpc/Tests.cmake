list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/gamerpc/AccountExtrasCallsTest.cpp
    tests/gamerpc/ActivityCallsTest.cpp
    tests/gamerpc/AllowanceStoreVaultCallsTest.cpp
    tests/gamerpc/CombatCallsTest.cpp
    tests/gamerpc/ItemCallsTest.cpp
    tests/gamerpc/LoadoutCharacterCallsTest.cpp
    tests/gamerpc/PlayerCallsTest.cpp
    tests/gamerpc/PoiMapCallsTest.cpp
    tests/gamerpc/ProgressionCallsTest.cpp
    tests/gamerpc/ReportCallsTest.cpp
    tests/gamerpc/RequestTableTest.cpp
    tests/gamerpc/RewardResultsTest.cpp
    tests/gamerpc/RoundTripTest.cpp
    tests/gamerpc/SocialCallsTest.cpp
)

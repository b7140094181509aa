list(APPEND RUVADI_PROTOCOL_TEST_SOURCES
    tests/inventory/AccountRecordsTest.cpp
    tests/inventory/CharacterStateRecordsTest.cpp
    tests/inventory/InventoryRecordKeysTest.cpp
    tests/inventory/InventoryWireTest.cpp
    tests/inventory/MapEntityTypesTest.cpp
    tests/inventory/MissionRecordsTest.cpp
    tests/inventory/ProgressRecordsTest.cpp
    tests/inventory/RecordOrderTest.cpp
    tests/inventory/StoreSlotRecordsTest.cpp
)

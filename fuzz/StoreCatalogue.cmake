# Store catalogue
ruvadi_add_fuzzer(fuzz_store_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreCatalogueFuzz.cpp
                  LIBS ruvadi_economy_storelibrary)

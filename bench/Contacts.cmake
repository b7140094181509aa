# Contact sync
# 10,000 phone contacts with one to three addresses each through the filter, the pages and an instant social
# service, and the list's sort with one collator, against sorting the same names once.
ruvadi_add_bench(ruvadi_contact_sync_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContactSyncBench.cpp
                 LIBS ruvadi_contacts_import)

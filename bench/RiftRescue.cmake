# Projectile sweeps: 30 projectiles in flight among 200 colliders, one fixed step with and without the handlers'
# work, with the heap allocations per step.
ruvadi_add_bench(ruvadi_riftrescue_sweeps_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RiftRescueProjectilesBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_activities ruvadi_engine)

# Scene movers: 200 mixed movers over 1,000 fixed steps, with the heap allocations per step.
ruvadi_add_bench(ruvadi_riftrescue_movers_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RiftRescueMoversBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_activities ruvadi_engine)

# Spread volleys: 1,000 shots of a five-projectile spread in three volleys from pools of 3, with the heap
# allocations of the first shot (the pool grows) and of each later one.
ruvadi_add_bench(ruvadi_riftrescue_volleys_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RiftRescueVolleysBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_activities ruvadi_boot ruvadi_engine)

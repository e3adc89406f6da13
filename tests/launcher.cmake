# The launcher and the layer's registry read.
lumbrix_test(launcher_tests SOURCES wine/launcher_test.cpp DEPENDS Lumbrix javaw_standin LOCKS registry)
lumbrix_test(registry_tests SOURCES wine/registry_test.cpp LIBS base LOCKS registry)

# The layer's console entry and guard.
add_executable(guard_probe standins/guard_probe.cpp ${CONSOLE_MANIFEST})
target_link_libraries(guard_probe PRIVATE base)
lumbrix_test(entry_tests SOURCES wine/entry_test.cpp DEPENDS guard_probe)

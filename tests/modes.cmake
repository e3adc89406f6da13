# The updater's entry and mode dispatch, its elevated restart and its page-layout script run.
add_executable(layout_server WIN32 standins/layout_server.cpp)
target_link_libraries(layout_server PRIVATE ole32 oleaut32 uuid shell32)

# The script modes end with 10 only while the page-layout classes are unregistered, and the
# script-run tests register them: both hold the registry.
lumbrix_test(updater_modes_tests SOURCES wine/updater_modes_test.cpp DEPENDS updater LOCKS registry)
lumbrix_test(restart_tests SOURCES wine/restart_test.cpp LIBS updater_core DEPENDS javaw_standin)
lumbrix_test(layout_script_tests SOURCES wine/layout_script_test.cpp LIBS updater_core
             DEPENDS updater layout_server LOCKS registry)

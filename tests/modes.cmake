# The updater's entry and mode dispatch, its elevated restart and its page-layout script run.
lumbrix_test(restart_tests SOURCES wine/restart_test.cpp LIBS updater_core DEPENDS javaw_standin)

# Shortcut repair: the text rules run in unit_tests; these run the shell's real link object and
# folder listing. Tests that plant files in the prefix's own shell folders take their lock.
lumbrix_test(fix_link_tests SOURCES wine/fix_link_test.cpp wine/LinkFiles.cpp LIBS updater_core DEPENDS Lumbrix)
lumbrix_test(search_file_tests SOURCES wine/search_file_test.cpp LIBS updater_core)

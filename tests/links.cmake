# Shortcut repair: the text rules run in unit_tests; these run the shell's real link object and
# folder listing. Tests that plant files in the prefix's own shell folders take their lock.
lumbrix_test(fix_link_tests SOURCES wine/fix_link_test.cpp wine/LinkFiles.cpp LIBS updater_core DEPENDS Lumbrix)
lumbrix_test(search_file_tests SOURCES wine/search_file_test.cpp LIBS updater_core)
lumbrix_test(shortcut_locations_tests SOURCES wine/shortcut_locations_test.cpp wine/ShellFolders.cpp
             LIBS updater_core LOCKS shell_folders)
lumbrix_test(check_links_tests SOURCES wine/check_links_test.cpp wine/LinkFiles.cpp wine/ShellFolders.cpp
             DEPENDS updater Lumbrix LOCKS shell_folders)

# The updater's job file and folder jobs, on real folder trees; the end-to-end test starts the
# real updater.exe.
lumbrix_test(jobs_tests
  SOURCES wine/folder_jobs_test.cpp wine/folder_links_test.cpp wine/move_shared_names_test.cpp wine/job_file_test.cpp wine/file_system_test.cpp wine/trees.cpp wine/host.cpp
  LIBS updater_core
  DEPENDS updater)

# Random trees moved and copied with real faults, each case checked for lost or changed files;
# about a minute. The seed and the number of cases come from the environment (see the test).
lumbrix_test(no_loss_tests
  SOURCES wine/no_loss_test.cpp wine/random_cases.cpp wine/trees.cpp wine/host.cpp
  LIBS updater_core)

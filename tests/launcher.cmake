# The launcher and the layer's registry read.
lumbrix_test(launcher_tests SOURCES wine/launcher_test.cpp DEPENDS Lumbrix javaw_standin LOCKS registry)
lumbrix_test(registry_tests SOURCES wine/registry_test.cpp LIBS base LOCKS registry)

# The same commit builds into the same bytes wherever it is checked out and built: no compiled
# file names the folders of the build. The compiler writes the sources' and the build's paths
# (in debug information and __FILE__) relative to them; and the run-time search path of the
# programs and libraries is relative to where they lie (CMAKE_BUILD_RPATH_USE_ORIGIN), the same in
# the build folder as installed, so that installing leaves it as it is.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

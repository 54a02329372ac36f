# The dependencies that the public headers and the static core libraries bring to a consumer.
include(CMakeFindDependencyMacro)
find_dependency(Eigen3 3.3 NO_MODULE)
find_dependency(spdlog)
find_dependency(Boost 1.74 COMPONENTS filesystem)

include(${CMAKE_CURRENT_LIST_DIR}/TessikQelTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TessikTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TessikAddLoadable.cmake)

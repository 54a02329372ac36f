# What `cmake --install` puts under the prefix: libTessik.so, the static core libraries that the
# exported signatures need on the host's side, the public headers with the generated ones, and
# the CMake package that finds them again. Tests, examples, benchmarks and fuzzers install nothing.
include(CMakePackageConfigHelpers)

set(TESSIK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tessik)

# Installed under the names that hosts use in this tree: Qel::CoreUtils, Qel::InternalUtils and
# Qel::Platform in one export set, Tessik::Tessik and Tessik::Headers in the other.
set_target_properties(QelPlatform PROPERTIES EXPORT_NAME Platform)
set_target_properties(QelCoreUtils PROPERTIES EXPORT_NAME CoreUtils)
set_target_properties(QelInternalUtils PROPERTIES EXPORT_NAME InternalUtils)
set_target_properties(TessikHeaders PROPERTIES EXPORT_NAME Headers)

install(TARGETS QelPlatform QelCoreUtils QelInternalUtils EXPORT TessikQelTargets)
install(TARGETS Tessik TessikHeaders EXPORT TessikTargets)
install(EXPORT TessikQelTargets NAMESPACE Qel:: DESTINATION ${TESSIK_PACKAGE_DIR})
install(EXPORT TessikTargets NAMESPACE Tessik:: DESTINATION ${TESSIK_PACKAGE_DIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ ${PROJECT_BINARY_DIR}/generated/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h")

# A request for 2024.2 takes any 2024.2.x: hosts and plug-ins share the core types by layout.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TessikConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES
    ${PROJECT_SOURCE_DIR}/cmake/TessikConfig.cmake
    ${PROJECT_BINARY_DIR}/TessikConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/TessikAddLoadable.cmake
    DESTINATION ${TESSIK_PACKAGE_DIR})

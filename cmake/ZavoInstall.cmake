include(CMakePackageConfigHelpers)

# Two components, as the release packages split them: "runtime" (the shared libraries, what a
# program needs to run) and "dev" (headers, link names, import libraries, the host, the CMake
# package and the pkg-config file).
install(TARGETS ZavoFoundation ostrum zavo_host EXPORT ZavoFoundationTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(DIRECTORY include/zavo include/ostrum host/include/zavo_host
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(EXPORT ZavoFoundationTargets NAMESPACE ZavoFoundation::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZavoFoundation COMPONENT dev)

configure_package_config_file(cmake/ZavoFoundationConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZavoFoundationConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZavoFoundation)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZavoFoundationConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZavoFoundationConfig.cmake
              ${PROJECT_BINARY_DIR}/ZavoFoundationConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZavoFoundation COMPONENT dev)

# The pkg-config file names its prefix relative to its own folder, so that an install with
# `cmake --install --prefix` elsewhere than the configured prefix still finds its files.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(ZAVO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH pc_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(ZAVO_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()
# Two files: the library, and the reference host, which requires the library.
configure_file(cmake/ZavoFoundation.pc.in ${PROJECT_BINARY_DIR}/ZavoFoundation.pc @ONLY)
configure_file(cmake/ZavoFoundationHost.pc.in ${PROJECT_BINARY_DIR}/ZavoFoundationHost.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ZavoFoundation.pc ${PROJECT_BINARY_DIR}/ZavoFoundationHost.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The Windows SDK carries the toolchain file its consumers build with.
if(WIN32)
  install(FILES cmake/sdk/mingw-w64-x86_64.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZavoFoundation COMPONENT dev)
endif()

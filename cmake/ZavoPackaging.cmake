# Release packages with CPack (`cpack --config <build>/CPackConfig.cmake`, from the build folder):
#   native build:   a Debian package pair, libzavofoundation0 (the "runtime" component) and
#                   libzavofoundation-dev (the "dev" component, which depends on the first);
#   windows-x64:    one SDK zip: the DLLs in bin/, their import libraries, the host, headers and
#                   the CMake package in lib/ and include/.
set(CPACK_PACKAGE_NAME ZavoFoundation)
set(CPACK_PACKAGE_VENDOR "ZavoFoundation developers")
set(CPACK_PACKAGE_CONTACT "ZavoFoundation developers <zavo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Foundation library of the media-encoding application")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_STRIP_FILES OFF)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)  # one zip with both components
  set(CPACK_PACKAGE_FILE_NAME ZavoFoundation-${PROJECT_VERSION}-windows-x64-sdk)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzavofoundation${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzavofoundation-dev)
  set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
  # The runtime's dependencies (libc, libstdc++, pugixml) come from what the libraries link.
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
      "libzavofoundation${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
  set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "the shared libraries libZavoFoundation and libostrum")
  set(CPACK_COMPONENT_DEV_DESCRIPTION
      "headers, the CMake package, the pkg-config file and the reference host")
endif()
include(CPack)

# The library proper, one family a folder, from the bottom layer up (see cmake/ZavoFamily.cmake
# for what a family sees). A source file added to a family's folder needs no edit here.
zavo_add_family(frame INTERNAL_HEADERS windows_error_translation.h)
zavo_add_family(messaging)
zavo_add_family(time INTERNAL_HEADERS checked_arithmetic.h fixed_text.h timecode_impl.h)
zavo_add_family(strings USES frame INTERNAL_HEADERS base64_layouts.h)
zavo_add_family(io USES frame strings time PUBLIC_HEADERS zavo/files/path_normalization.h)
zavo_add_family(files USES frame io strings INTERNAL_HEADERS folder_walk.h path_text_rules.h)
zavo_add_family(folders USES frame strings files INTERNAL_HEADERS registrar_lifecycle.h)
zavo_add_family(encoder USES frame strings files)
zavo_add_family(startup USES frame strings folders
                PUBLIC_HEADERS zavo/frame/library.h zavo/frame/dictionary.h)
zavo_add_family(modern USES frame messaging time strings io files encoder)
zavo_check_family_edges()

# The objects go into the library in the order they always have, which keeps the code's layout
# (and so the benchmarks) where it was.
set(zavo_objects)
foreach(family IN ITEMS frame startup messaging time io files strings folders encoder modern)
  list(APPEND zavo_objects $<TARGET_OBJECTS:zavo_${family}>)
endforeach()

add_library(ZavoFoundation SHARED ${zavo_objects})
add_library(ZavoFoundation::ZavoFoundation ALIAS ZavoFoundation)
target_include_directories(ZavoFoundation PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(ZavoFoundation PUBLIC ostrum PRIVATE $<BUILD_INTERFACE:zavo_sys> Threads::Threads)
# The public headers need C++20 (char8_t, std::u8string): a consumer gets it with the target.
target_compile_features(ZavoFoundation PUBLIC cxx_std_20)
set_target_properties(ZavoFoundation PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
  INSTALL_RPATH "${ZAVO_INSTALL_RPATH}")
zavo_add_dll_entry_point(ZavoFoundation)

# Internal pieces (the seam, private headers) for white-box tests: the same objects, linked
# statically into the test program. The private headers themselves are not on its include
# path: a test program asks for them (zavo_add_test_program's INTERNAL).
add_library(zavo_internal STATIC ${zavo_objects})
target_include_directories(zavo_internal PUBLIC ${PROJECT_SOURCE_DIR}/include)
target_compile_definitions(zavo_internal INTERFACE ZAVO_BUILDING_LIBRARY)
target_link_libraries(zavo_internal PUBLIC ostrum zavo_sys Threads::Threads)

zavo_enable_avx2(${PROJECT_SOURCE_DIR}/strings/base64_avx2.cpp)
zavo_enable_avx512(${PROJECT_SOURCE_DIR}/strings/base64_avx512.cpp)
target_link_libraries(zavo_strings PRIVATE ostrum_avx2_helpers)
zavo_compile_as_cxx23(${PROJECT_SOURCE_DIR}/strings/base64.cpp
                      ${PROJECT_SOURCE_DIR}/strings/base64_layouts.cpp)

# A broadcast's walk is a loop of a dozen instructions around two indirect calls. Starting the
# file's functions on 64-byte boundaries keeps that loop (as GCC lays it out) inside one fetch
# block of 64 bytes, whatever code comes before it in the library: when other code moved it
# across a boundary, a broadcast ran 10-12% slower (bench/README.md, "The aligned walk").
if(ZAVO_ALIGN_BROADCAST_WALK AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/messaging/broadcaster.cpp APPEND
               PROPERTY COMPILE_OPTIONS -falign-functions=64)
endif()

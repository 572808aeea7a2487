# The library is built family by family, each family an OBJECT library of its folder's sources.
# A family sees:
#   - the public headers (include/);
#   - its own folder's headers, as "family/header.h";
#   - the internal headers that the families it uses declare, as "provider/header.h";
#   - the seam (platform/) and the core support library, which every family stands on.
# The source root is on no family's include path, so a private header of a family not declared
# as used, or not declared internal by its family, is not found and the build stops there.
# Public headers are one tree that any file can reach; the configure step reads the include
# lines of every family instead and refuses one that names a family's public header across an
# edge the families do not declare (zavo_check_family_edges).
#
# Headers are offered through small forwarding headers generated in the build tree, one for
# each header a view holds: only what is offered can be named.

set(ZAVO_FAMILY_VIEWS ${PROJECT_BINARY_DIR}/family_views)

# zavo_offer_headers(view_folder prefix source_folder header...): makes "prefix/header" found in
# view_folder, forwarding to source_folder/header.
function(zavo_offer_headers view prefix source_folder)
  # A header no longer offered leaves the view with its forwarder.
  file(GLOB_RECURSE offered RELATIVE ${view}/${prefix} ${view}/${prefix}/*)
  list(REMOVE_ITEM offered ${ARGN})
  list(TRANSFORM offered PREPEND ${view}/${prefix}/)
  if(offered)
    file(REMOVE ${offered})
  endif()
  foreach(header IN LISTS ARGN)
    file(CONFIGURE OUTPUT ${view}/${prefix}/${header}
         CONTENT "#pragma once\n#include \"${source_folder}/${header}\"\n" @ONLY)
  endforeach()
endfunction()

# zavo_add_family(name [USES family...] [INTERNAL_HEADERS header...] [PUBLIC_HEADERS header...])
# USES names the families whose public and internal headers this one may include, all of them
# added before this one. INTERNAL_HEADERS are the headers of the folder that the families using
# this one may include. PUBLIC_HEADERS are public headers owned by this family outside
# include/zavo/<name>/ (the ones whose path users already include elsewhere).
function(zavo_add_family name)
  cmake_parse_arguments(arg "" "" "USES;INTERNAL_HEADERS;PUBLIC_HEADERS" ${ARGN})
  # Families are added bottom first, and each may use only the ones already added: the edges
  # cannot close a loop.
  get_property(below GLOBAL PROPERTY ZAVO_FAMILIES)
  foreach(used IN LISTS arg_USES)
    if(NOT used IN_LIST below)
      message(FATAL_ERROR "family '${name}' uses '${used}', which is not a family added below it")
    endif()
  endforeach()
  set(folder ${PROJECT_SOURCE_DIR}/${name})
  set(target zavo_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  file(GLOB own_headers RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*.h)
  add_library(${target} OBJECT ${sources})

  set(private_view ${ZAVO_FAMILY_VIEWS}/${name}/private)
  set(internal_view ${ZAVO_FAMILY_VIEWS}/${name}/internal)
  zavo_offer_headers(${private_view} ${name} ${folder} ${own_headers})
  zavo_offer_headers(${internal_view} ${name} ${folder} ${arg_INTERNAL_HEADERS})
  target_include_directories(${target}
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    PRIVATE ${private_view}
    INTERFACE ${internal_view})

  target_compile_definitions(${target} PRIVATE ZAVO_BUILDING_LIBRARY)
  # Calls between the library's own exported functions go straight to them (and may be inlined)
  # instead of through the dynamic linker's table: nobody replaces the library's symbols.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-fno-semantic-interposition>)
  # PRIVATE: a family sees the internals of the families it names, not of theirs.
  list(TRANSFORM arg_USES PREPEND zavo_ OUTPUT_VARIABLE used_targets)
  target_link_libraries(${target}
    PUBLIC ostrum zavo_sys Threads::Threads
    PRIVATE ${used_targets} zavo_warnings)

  set_property(GLOBAL APPEND PROPERTY ZAVO_FAMILIES ${name})
  set_property(GLOBAL PROPERTY ZAVO_FAMILY_USES_${name} ${arg_USES})
  set_property(GLOBAL PROPERTY ZAVO_FAMILY_PUBLIC_HEADERS_${name} ${arg_PUBLIC_HEADERS})
endfunction()

# The family that owns a public header ("zavo/io/ports.h"): the one that claims it, otherwise
# the one named by its folder; empty for the shared headers (zavo/types.h, the umbrellas).
function(zavo_public_header_owner header out)
  get_property(families GLOBAL PROPERTY ZAVO_FAMILIES)
  foreach(family IN LISTS families)
    get_property(claimed GLOBAL PROPERTY ZAVO_FAMILY_PUBLIC_HEADERS_${family})
    if(header IN_LIST claimed)
      set(${out} ${family} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(owner "")
  if(header MATCHES "^zavo/([a-z_]+)/" AND CMAKE_MATCH_1 IN_LIST families)
    set(owner ${CMAKE_MATCH_1})
  endif()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# zavo_check_family_edges(): after every family is added, stops the configure step at the first
# include line, in a family's sources or in the public headers it owns, that names a public
# header of a family it does not declare.
function(zavo_check_family_edges)
  get_property(families GLOBAL PROPERTY ZAVO_FAMILIES)
  file(GLOB_RECURSE public_headers RELATIVE ${PROJECT_SOURCE_DIR}/include CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/include/zavo/*.h)
  foreach(header IN LISTS public_headers)
    zavo_public_header_owner(${header} owner)
    if(owner)
      list(APPEND public_files_of_${owner} ${PROJECT_SOURCE_DIR}/include/${header})
    endif()
  endforeach()

  foreach(family IN LISTS families)
    get_property(uses GLOBAL PROPERTY ZAVO_FAMILY_USES_${family})
    file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${family}/*.cpp
                                      ${PROJECT_SOURCE_DIR}/${family}/*.h)
    foreach(file IN LISTS files public_files_of_${family})
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"zavo/")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        zavo_public_header_owner(${header} owner)
        if(owner AND NOT owner STREQUAL family AND NOT owner IN_LIST uses)
          file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
          message(FATAL_ERROR "${shown} includes ${header} of family '${owner}', which family "
                              "'${family}' does not declare it uses (USES in cmake/ZavoLibrary.cmake)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

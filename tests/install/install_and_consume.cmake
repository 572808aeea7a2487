# Run by the install_and_consume test (see CMakeLists.txt beside this file for its inputs).
cmake_minimum_required(VERSION 3.25)

function(run_step description)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${description} failed (${result}):\n${output}")
  endif()
  message(STATUS "${description}: done")
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(library_dir ${prefix}/${LIBDIR})
file(REMOVE_RECURSE ${WORK_DIR})

run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# Through the CMake package.
set(consumer_build ${WORK_DIR}/consumer-build)
run_step("configure the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${consumer_build}
  -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step("build the consumer" ${CMAKE_COMMAND} --build ${consumer_build})
run_step("run the consumer" ${consumer_build}/consumer)

# Through pkg-config.
set(ENV{PKG_CONFIG_PATH} ${library_dir}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs ZavoFoundation RESULT_VARIABLE result
                OUTPUT_VARIABLE pkg_flags ERROR_VARIABLE pkg_error
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know ZavoFoundation: ${pkg_error}")
endif()
message(STATUS "pkg-config gives: ${pkg_flags}")
foreach(expected "-lZavoFoundation" "-lostrum" "-I")
  string(FIND "${pkg_flags}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "pkg-config's flags lack ${expected}: ${pkg_flags}")
  endif()
endforeach()
separate_arguments(pkg_arguments UNIX_COMMAND "${pkg_flags}")
separate_arguments(compile_flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")
set(pkg_consumer ${WORK_DIR}/consumer-pkg-config)
run_step("build the consumer with pkg-config's flags" ${CXX_COMPILER} ${compile_flags}
  ${CONSUMER_DIR}/main.cpp ${pkg_arguments} -o ${pkg_consumer})
run_step("run the pkg-config consumer"
  ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${library_dir} ${pkg_consumer})

# One static library per source folder. Sources are globbed, so adding a file
# needs no change here; a folder without sources yet defines an empty target.
function(zg_module name dir)
  cmake_parse_arguments(M "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_PUBLIC})
  endif()
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
function(zg_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZG_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZG_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A library that a target with the property ZG_STATIC_PLATFORM set takes from
# its static archives, and every other target from the shared targets: the
# game's executable links the platform libraries it needs at start statically,
# since each shared object loaded before main costs the start a millisecond or
# more, while tests and benchmarks (whose stand-in servers bring shared OpenSSL
# through cpp-httplib) keep one shared copy.
function(zg_platform_library name)
  cmake_parse_arguments(P "" "" "SHARED;STATIC" ${ARGN})
  add_library(${name} INTERFACE)
  set(static "$<BOOL:$<TARGET_PROPERTY:ZG_STATIC_PLATFORM>>")
  foreach(lib ${P_SHARED})
    target_link_libraries(${name} INTERFACE "$<$<NOT:${static}>:${lib}>")
  endforeach()
  foreach(lib ${P_STATIC})
    target_link_libraries(${name} INTERFACE "$<${static}:${lib}>")
  endforeach()
endfunction()

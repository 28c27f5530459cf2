# Helpers shared by the folders' CMakeLists files.

# kavelo_library(name [STATIC] [DIRS folder...] [SOURCES file...]
# [EXCLUDE file...] [LIBS dep...] [PRIVATE_LIBS dep...]): one library, static
# or shared as BUILD_SHARED_LIBS says (always static with STATIC), from every
# .cpp in the given folders (default: the calling folder) but the EXCLUDE ones,
# or from the SOURCES alone, with the repository root as include root. LIBS
# reach whoever links the library; PRIVATE_LIBS, such as Qt, only the library.
function(kavelo_library name)
  cmake_parse_arguments(ARG "STATIC" "" "LIBS;PRIVATE_LIBS;DIRS;SOURCES;EXCLUDE" ${ARGN})
  set(sources)
  foreach(src ${ARG_SOURCES})
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
  if(NOT ARG_SOURCES)
    set(dirs)
    foreach(d ${ARG_DIRS})
      list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
    endforeach()
    if(NOT dirs)
      set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    foreach(d ${dirs})
      file(GLOB found CONFIGURE_DEPENDS ${d}/*.cpp)
      list(APPEND sources ${found})
    endforeach()
    foreach(src ${ARG_EXCLUDE})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endforeach()
  endif()
  if(sources)
    if(ARG_STATIC)
      add_library(${name} STATIC ${sources})
    else()
      add_library(${name} ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# kavelo_test(name [QT] LIBS dep...): one GoogleTest program from every .cpp
# in the calling folder. QT starts an offscreen application before the tests.
function(kavelo_test name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE kavelo_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE kavelo_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KAVELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kavelo_bench(LIBS dep...): one Google Benchmark program per .cpp in the
# calling folder, named bench_<file>.
function(kavelo_bench)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(bench_${stem} ${src})
    target_link_libraries(bench_${stem} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_compile_definitions(bench_${stem} PRIVATE
      KAVELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# kavelo_add_subfolders(): adds every folder beside the calling CMakeLists.txt
# that has a CMakeLists.txt of its own, so a new area needs no registration.
function(kavelo_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# kavelo_embed_texts(target FUNCTION name TYPE type FILES file...): adds to
# target a source, made at build time, whose function `name` registers each
# file's text as a resource of that type, named by the file's stem.
function(kavelo_embed_texts target)
  cmake_parse_arguments(ARG "" "FUNCTION;TYPE" "FILES" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}.cpp)
  string(REPLACE ";" "|" files "${ARG_FILES}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${ARG_FUNCTION} -DTYPE=${ARG_TYPE}
            "-DFILES=${files}" -P ${PROJECT_SOURCE_DIR}/cmake/embed_texts.cmake
    DEPENDS ${ARG_FILES} ${PROJECT_SOURCE_DIR}/cmake/embed_texts.cmake
    COMMENT "Embedding ${ARG_TYPE} resources" VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# Shared settings for every target of the project: warnings, sanitizers,
# precompiled Qt headers, and one static library per source folder.

add_library(ondalis_options INTERFACE)
target_compile_options(ondalis_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(ONDALIS_WERROR)
  target_compile_options(ondalis_options INTERFACE -Werror)
endif()
target_compile_definitions(ondalis_options INTERFACE QT_NO_KEYWORDS)
# Compressed debug sections: each test program links the libraries it needs, and their debug
# information uncompressed would take a sanitizer build past 20 GB. The normal build compresses
# with zstd, which the linker reads and writes in less time than zlib (a link of a test program
# reads and writes the debug information of the whole system; gdb reads both); the sanitizer
# builds keep zlib, the one their symbolizers read.
if(ONDALIS_SANITIZE STREQUAL "")
  target_compile_options(ondalis_options INTERFACE -Wa,--compress-debug-sections=zstd)
  target_link_options(ondalis_options INTERFACE -Wl,--compress-debug-sections=zstd)
else()
  target_compile_options(ondalis_options INTERFACE -gz)
  target_link_options(ondalis_options INTERFACE -gz)
endif()

# The linker: every test program links the whole system with its debug information, which
# GNU ld took about a minute and 5 GiB for, each; mold links the same in a few seconds.
# -DONDALIS_MOLD=OFF links with the compiler's default linker.
option(ONDALIS_MOLD "Link with mold where it is installed" ON)
find_program(ONDALIS_MOLD_PROGRAM mold)
if(ONDALIS_MOLD AND ONDALIS_MOLD_PROGRAM)
  target_link_options(ondalis_options INTERFACE -fuse-ld=mold)
endif()

# Sanitizer builds keep line tables only: their reports need files and lines, not variables, and
# with full debug information the address-sanitizer build alone took 29 GB of the disk.
if(NOT ONDALIS_SANITIZE STREQUAL "")
  target_compile_options(ondalis_options INTERFACE -g1)
endif()

if(ONDALIS_SANITIZE STREQUAL "thread")
  target_compile_options(ondalis_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(ondalis_options INTERFACE -fsanitize=thread)
elseif(ONDALIS_SANITIZE STREQUAL "address")
  target_compile_options(ondalis_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Executables of fixed addresses: the sanitizers' data of every check holds pointers, which a
  # position-independent executable relocates at its start, and those relocations took over a
  # third of each test program's 1.2 GB, more than the disk of a CI run has room for.
  target_link_options(ondalis_options INTERFACE -fsanitize=address,undefined -no-pie)
elseif(NOT ONDALIS_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ONDALIS_SANITIZE must be '', 'thread' or 'address'")
endif()

# The fuzz build: every library is instrumented for libFuzzer's coverage and checked by the
# address and undefined-behaviour sanitizers; only the fuzz programs link libFuzzer itself.
if(ONDALIS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ONDALIS_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  if(NOT ONDALIS_SANITIZE STREQUAL "")
    message(FATAL_ERROR "ONDALIS_FUZZ brings its own sanitizers: leave ONDALIS_SANITIZE empty")
  endif()
  target_compile_options(ondalis_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # Executables of fixed addresses: the sanitizers' data of every check holds pointers, which a
  # position-independent executable relocates at its start, and those relocations took over a
  # third of each test program's 1.2 GB, more than the disk of a CI run has room for.
  target_link_options(ondalis_options INTERFACE -fsanitize=address,undefined -no-pie)
endif()

# The allocator: every program of a normal build allocates through mimalloc. glibc's
# allocator keeps only seven freed blocks of a size at hand for its thread and sorts the rest
# again on the next allocation that misses them; a request that builds a playlist or a
# long answer and lets it go does that thousands of times, and a third of the database
# backend's time went there. The sanitizers and the fuzz build bring allocators of their own.
if(ONDALIS_SANITIZE STREQUAL "" AND NOT ONDALIS_FUZZ)
  find_package(mimalloc 2.0 REQUIRED)
  target_link_libraries(ondalis_options INTERFACE mimalloc)
  target_compile_definitions(ondalis_options INTERFACE ONDALIS_MIMALLOC)
endif()

# Precompiled header shared by every library and test target.
add_library(ondalis_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(ondalis_pch PUBLIC Qt6::Core ondalis_options)
target_precompile_headers(ondalis_pch PUBLIC
  <QString> <QStringList> <QVariant> <QDateTime> <QHash> <QList> <QByteArray>
  <memory> <functional> <vector> <string> <mutex> <atomic>)

# ondalis_add_library(<name> <folder> [RECURSE] [EXCLUDE sub-folders...] [DEPENDS libs...])
# Collects every .cpp/.h of the folder into one static library; with RECURSE those of its
# sub-folders too (a library whose concepts are grouped in folders), otherwise a sub-folder
# is a library of its own. EXCLUDE names sub-folders that are libraries of their own even
# with RECURSE (DB/GUI beside the folders of DB).
function(ondalis_add_library name folder)
  cmake_parse_arguments(ARG "RECURSE" "" "EXCLUDE;DEPENDS" ${ARGN})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp"
    "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/${excluded}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ondalis_options Qt6::Core Threads::Threads ${ARG_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM ondalis_pch)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# ondalis_add_sanitizer_support(<executable>)
# In a ThreadSanitizer build: child processes the sanitizer can follow, and the reports of
# third-party libraries it skips (cmake/TsanSupport.cpp); in an AddressSanitizer build, the
# leaks of third-party libraries it skips (cmake/LsanSupport.cpp). Every program of that build
# needs them, the program itself too, which the start-up tests run.
function(ondalis_add_sanitizer_support name)
  if(ONDALIS_SANITIZE STREQUAL "thread")
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/TsanSupport.cpp")
  elseif(ONDALIS_SANITIZE STREQUAL "address")
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/LsanSupport.cpp")
  endif()
endfunction()

# ondalis_group_sources(<target> <sources variable>)
# The test files of <target> compile in groups of eight (ONDALIS_UNITY_TESTS), each group a
# file of the build folder that includes them by paths relative to itself: CMake's own unity
# files name them by absolute paths, which would put the clone's place into every group's hash
# and keep another clone's groups out of the compiler cache. A file with a Q_OBJECT of its own
# includes its moc output and compiles alone. The grouped files leave the variable's list and
# the groups take their place (a file's HEADER_FILE_ONLY would hold for every program of the
# folder, the programs that compile a shared fixture file alone too).
function(ondalis_group_sources target sources_variable)
  set(grouped "")
  set(rest "")
  foreach(source IN LISTS ${sources_variable})
    set(moc "")
    if(source MATCHES "\\.cpp$")
      file(STRINGS "${source}" moc REGEX "Q_OBJECT" LIMIT_COUNT 1)
      if(NOT moc)
        list(APPEND grouped "${source}")
        continue()
      endif()
    endif()
    list(APPEND rest "${source}")
  endforeach()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/groups/${target}")
  set(groups "")
  list(LENGTH grouped count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST grouped ${first} 8 members)
    set(content "")
    foreach(source IN LISTS members)
      file(RELATIVE_PATH relative "${folder}" "${source}")
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    list(LENGTH groups index)
    set(group "${folder}/group_${index}.cpp")
    # Written only when it changed: a new time on every configure would compile it again.
    set(old "")
    if(EXISTS "${group}")
      file(READ "${group}" old)
    endif()
    if(NOT old STREQUAL content)
      file(WRITE "${group}" "${content}")
    endif()
    list(APPEND groups "${group}")
    math(EXPR first "${first} + 8")
  endwhile()
  set(${sources_variable} ${rest} ${groups} PARENT_SCOPE)
endfunction()

# ondalis_add_test(<name> <folder> [SERIAL] [MAIN core|gui] [EXCLUDE sub-folders...] DEPENDS libs...)
# One GoogleTest executable per test folder. MAIN core or gui gives it a main() with a
# QCoreApplication (tests/TestMain.cpp) or a QApplication on the offscreen platform
# (tests/GUITestMain.cpp); otherwise GTest::gtest_main provides it. SERIAL runs its tests
# alone: tests that play or record in real time must not compete with a loaded machine.
# Each test is labelled with the program's name, so that the tests of some programs can run
# alone (ctest --label-regex; SUITES of scripts/test.sh).
function(ondalis_add_test name folder)
  cmake_parse_arguments(ARG "SERIAL" "MAIN;LOCK" "EXCLUDE;DEPENDS" ${ARGN})
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  # A test folder mirrors its library, sub-folders included.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp"
    "${PROJECT_SOURCE_DIR}/tests/${folder}/*.h")
  # EXCLUDE names sub-folders that are test folders of their own (DB/GUI beside DB).
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${folder}/${excluded}/")
  endforeach()
  if(ONDALIS_UNITY_TESTS)
    ondalis_group_sources(${name} sources)
  endif()
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/TestWatchdog.cpp")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  ondalis_add_sanitizer_support(${name})
  if(ARG_MAIN STREQUAL "core")
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/TestMain.cpp")
  elseif(ARG_MAIN STREQUAL "gui")
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/GUITestMain.cpp")
  elseif(ARG_MAIN)
    message(FATAL_ERROR "ondalis_add_test(${name}): MAIN is core or gui, not ${ARG_MAIN}")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_precompile_headers(${name} REUSE_FROM ondalis_pch)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(ONDALIS_UNITY_TESTS)
    # A fixture class in an anonymous namespace is the base of its tests' classes; included by
    # a group, its file counts as a header, and the compiler warns of that for headers only.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # LOCK names a resource that the program's tests take one at a time with every other test of
  # that LOCK (the JACK servers: a machine runs only a few at once).
  set(lock "")
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL ${serial} LABELS ${name} ${lock}
    DISCOVERY_TIMEOUT 60)
endfunction()

# ondalis_target_paths(<target> <NAME> <value> [<NAME> <value>...])
# Paths of this build that a test or benchmark program needs (its data folders, the child
# programs it starts) as macros of a header of its own, "TargetPaths.h", which only the files
# that need them include. Each macro is a QString made when it is used, of the path relative
# to the program's own folder: the header is then the same in every clone whose build folder
# lies at the same depth, and the files that include it (whole groups of test files) come from
# the compiler cache there too; as absolute paths, or as compile definitions, the clone's place
# would keep them out of it. Values may hold generator expressions ($<TARGET_FILE:...>).
function(ondalis_target_paths target)
  set(lines "")
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "ondalis_target_paths(${target}): give pairs of a name and a value")
  endif()
  while(args)
    list(POP_FRONT args name value)
    set_property(TARGET ${target} APPEND PROPERTY ONDALIS_TARGET_PATHS
      "#define ${name} OndalisTargetPath(\"$<PATH:RELATIVE_PATH,${value},$<TARGET_FILE_DIR:${target}>>\")")
  endwhile()
  get_target_property(generated ${target} ONDALIS_TARGET_PATHS_HEADER)
  if(NOT generated)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/target_paths/${target}")
    string(CONCAT content
      "// Made by CMake: the paths of this build for ${target}.\n#pragma once\n"
      "#include <QDir>\n#include <QFileInfo>\n#include <QString>\n"
      "// A path of this build, given relative to the folder of the running program.\n"
      "inline QString OndalisTargetPath(const char* iRelative) {\n"
      "    const QString folder = QFileInfo(QStringLiteral(\"/proc/self/exe\")).canonicalPath();\n"
      "    return QDir::cleanPath(folder + QLatin1Char('/') + QString::fromUtf8(iRelative));\n"
      "}\n"
      "$<JOIN:$<TARGET_GENEX_EVAL:${target},$<TARGET_PROPERTY:${target},ONDALIS_TARGET_PATHS>>,\n>\n")
    # Read when the build is generated, so later calls for the same target land in it too.
    file(GENERATE OUTPUT "${folder}/TargetPaths.h" CONTENT "${content}")
    target_include_directories(${target} PRIVATE "${folder}")
    set_property(TARGET ${target} PROPERTY ONDALIS_TARGET_PATHS_HEADER "${folder}/TargetPaths.h")
  endif()
endfunction()

# Build helpers shared by every folder: declaring a DLL with its exports, and a test program.

# The thirteen files that ship. A DLL declared DELIVERABLE must be one of them.
set(PW_DELIVERABLES
  Padwright
  fpw_bga fpw_stbga fpw_pga fpw_stpga fpw_quad fpw_lcc
  fpw_dip fpw_so fpw_econn fpw_cap fpw_diode fpw_res)

# The shipping tree builds the thirteen files and their export and resource checks, nothing else:
# its code cannot run here, so test programs, stand-ins and doubles would only cost build time.
option(PW_SHIP_ONLY "Build only the deliverables and their checks" OFF)

# What ships is laid out for a small, quickly loaded file: every function and object in a section
# of its own, so that the link of a deliverable drops whatever nothing reaches.
add_compile_options(-ffunction-sections -fdata-sections)

# The files a user copies, stripped, and beside them their debug information (one file per DLL,
# named inside the DLL through its debug link, so a crash address still finds its source line).
set(PW_SHIP_DIR ${CMAKE_BINARY_DIR}/System)
set(PW_SHIP_DEBUG_DIR ${CMAKE_BINARY_DIR}/System-debug)

set(PW_CHECK_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/check_exports.py)

# System holds exactly the thirteen, stripped and aligned, each naming its debug file beside.
add_test(NAME shipped
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_shipped.py --objdump ${CMAKE_OBJDUMP}
          --system ${PW_SHIP_DIR} --debug ${PW_SHIP_DEBUG_DIR} ${PW_DELIVERABLES})
set_tests_properties(shipped PROPERTIES LABELS exports)
set(PW_ORDER_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/order_resources.py)

# pw_add_dll(<name> [DELIVERABLE]
#            DEF <file.def>
#            EXPORTS <name>...          exact export names expected in the built file
#            SOURCES <file>...          C/C++ sources and .rc resource scripts
#            [SIGNATURES <file.cpp>]    the exports as their callers declare them
#            [LIBS <target>...])
#
# The file is <name>.dll (no "lib" prefix); stdcall exports lose their @N decoration through
# --kill-at, so the 32-bit file exports "RunWizard", not "RunWizard@20". A CTest labelled
# "exports" compares the built file's export table with EXPORTS; it runs natively with objdump.
#
# In the 32-bit tree the same test also compares each stdcall export's argument size: the @N that
# the linker saw on the defining object's symbol (from the link map) against the @N of the
# signature its callers use. SIGNATURES is a source that declares every export through the
# callers' own types (PW_EXPORT_SIGNATURE in cmake/ExportSignature.h); it is compiled on its
# own, never linked. Only the 64-bit build runs, where __stdcall is ignored: a caller and callee
# that disagree on the arguments would corrupt the target's stack unseen, so they fail here.
function(pw_add_dll name)
  cmake_parse_arguments(PARSE_ARGV 1 A "DELIVERABLE" "DEF;SIGNATURES" "EXPORTS;SOURCES;LIBS")
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pw_add_dll(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT A_DEF)
    message(FATAL_ERROR "pw_add_dll(${name}): every DLL needs a DEF file")
  endif()
  if(NOT A_EXPORTS)
    message(FATAL_ERROR "pw_add_dll(${name}): list the expected EXPORTS")
  endif()
  if(A_DELIVERABLE AND NOT name IN_LIST PW_DELIVERABLES)
    message(FATAL_ERROR "pw_add_dll(${name}): not one of the deliverables: ${PW_DELIVERABLES}")
  endif()

  add_library(${name} SHARED ${A_SOURCES} ${A_DEF})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name} IMPORT_PREFIX "")
  # --enable-stdcall-fixup lets the .def name the undecorated symbol on both targets. The link
  # map keeps the decorated names the objects defined, for the argument-size check.
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  target_link_options(${name} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup -Wl,-Map=${map})
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
  if(A_DELIVERABLE)
    set_property(GLOBAL APPEND PROPERTY PW_BUILT_DELIVERABLES ${name})
    # Unreached sections dropped; sections aligned in the file as in memory (4 KB), so the loader
    # maps the file as it stands instead of copying each section into place.
    target_link_options(${name} PRIVATE -Wl,--gc-sections
                        -Wl,--file-alignment=0x1000 -Wl,--section-alignment=0x1000)
  endif()
  # The linker orders merged resource names in a way the loader's search does not share
  # (cmake/order_resources.py); before anything copies the file, its tables are put right.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${PW_ORDER_RESOURCES} $<TARGET_FILE:${name}>
    VERBATIM)
  set(checked $<TARGET_FILE:${name}>)
  if(A_DELIVERABLE)
    # The shipped copy: debug information into System-debug/<name>.dll.debug, the DLL stripped
    # into System/ with a link naming that file. bin/ keeps the linked file whole for the tests.
    set(debug ${PW_SHIP_DEBUG_DIR}/${name}.dll.debug)
    set(checked ${PW_SHIP_DIR}/${name}.dll)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PW_SHIP_DIR} ${PW_SHIP_DEBUG_DIR}
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> ${debug}
      COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug} $<TARGET_FILE:${name}> ${checked}
      VERBATIM)
  endif()

  set(signatures)
  if(A_SIGNATURES)
    add_library(${name}_signatures OBJECT ${A_SIGNATURES})
    target_include_directories(${name}_signatures PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    if(A_LIBS)
      target_link_libraries(${name}_signatures PRIVATE ${A_LIBS})
    endif()
    add_dependencies(${name} ${name}_signatures)
    set(signatures --signatures $<TARGET_OBJECTS:${name}_signatures>)
  endif()

  if(PW_SHIP_ONLY AND NOT A_DELIVERABLE)
    return()  # not built in the shipping tree, so nothing to check
  endif()
  add_test(NAME exports.${name}
    COMMAND ${Python3_EXECUTABLE} ${PW_CHECK_EXPORTS}
            --objdump ${CMAKE_OBJDUMP} --nm ${CMAKE_NM} --format ${PW_PE_FORMAT} --map ${map} ${signatures}
            ${checked} ${A_EXPORTS})
  set_tests_properties(exports.${name} PROPERTIES LABELS exports)
  # Every picture and form the file carries can be found by name (both trees).
  add_test(NAME resources.${name}
    COMMAND ${Python3_EXECUTABLE} ${PW_ORDER_RESOURCES} --check ${checked})
  set_tests_properties(resources.${name} PROPERTIES LABELS exports)
endfunction()

# pw_add_gtest(<name>
#              SOURCES <file>...
#              [LIBS <target>...]
#              [DEPENDS <target>...]       DLLs the program loads at run time
#              [LOCKS <resource>...]       shared machine state the program touches: registry,
#                                          desktop (it shows a window: the focus and front window)
#              [TIMEOUT <seconds>])
#
# One GoogleTest program per area, run whole by CTest under Wine (start-up is the cost, so no
# per-test discovery). It runs in the tree's bin folder, beside every DLL of the build.
function(pw_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "TIMEOUT" "SOURCES;LIBS;DEPENDS;LOCKS")
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pw_add_gtest(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest_main)
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  if(NOT PW_WINE_TESTS)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no
           WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT ${A_TIMEOUT})
  if(A_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${A_LOCKS}")
  endif()
endfunction()

# Test programs run through the tree's Wine wrapper, which keeps a private prefix in the tree.
if(PW_WINE_TESTS)
  find_program(PW_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(PW_WINESERVER NAMES wineserver PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(PW_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Forms.cmake)

# In the shipping tree every target but the deliverables leaves the default build; whatever a
# deliverable needs (its libraries, artwork, signature objects) is still built as its dependency.
function(pw_ship_only_prune dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT target IN_LIST PW_DELIVERABLES AND NOT type STREQUAL "INTERFACE_LIBRARY")
      set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    pw_ship_only_prune(${subdir})
  endforeach()
endfunction()
if(PW_SHIP_ONLY)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pw_ship_only_prune ${CMAKE_SOURCE_DIR})
endif()

# pw_compile_for_size(TARGETS <target>... [SOURCES <folder> <file>...])
#
# Code off the per-pad road (the user interface, the class-library stand-in, the dialogs of the
# framework) is compiled for size (-Os, after the build type's -O2, so it wins): the dialogs are
# as quick to the eye either way, and each library carries its own copy of that code. The road
# of the pads (generators, PCB wrappers, host calls) keeps -O2: the whole product at -Os makes the
# 50 x 50 BGA's own side markedly slower (README, "Build and test").
# SOURCES names single files of a target that is otherwise on the road, relative to <folder>.
function(pw_compile_for_size)
  cmake_parse_arguments(PARSE_ARGV 0 A "" "" "TARGETS;SOURCES")
  foreach(target IN LISTS A_TARGETS)
    target_compile_options(${target} PRIVATE -Os)
  endforeach()
  if(A_SOURCES)
    list(POP_FRONT A_SOURCES folder)
    list(TRANSFORM A_SOURCES PREPEND ${folder}/)
    set_source_files_properties(${A_SOURCES} DIRECTORY ${folder} PROPERTIES COMPILE_OPTIONS -Os)
  endif()
endfunction()

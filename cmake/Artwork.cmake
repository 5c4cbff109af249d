# Artwork: every picture a library carries as a resource is drawn at build time by art/draw.py
# from art/manifest; nothing drawn is committed.
#
# pw_draw_artwork(SCRIPT <draw.py> MANIFEST <manifest>)
#   Called once (art/CMakeLists.txt). Draws into <build>/art/out with one command whose outputs
#   are every picture, one resource script per group, the colour header and the contact sheet,
#   so a second build does nothing. Creates:
#     pw_artwork            builds everything above (part of the default build)
#     pw_art_<group>        OBJECT library: the group's compiled resource script
#     pw_art_colours        INTERFACE library: include path of art_colours.h
#
# pw_add_artwork(<dll> [GROUPS <group>...])
#   Puts the resources of the groups (default: controls, the skins every library needs) into a
#   DLL or EXE. Resources in a static library would be dropped by the linker (nothing refers to
#   them), so the target must be the module itself.

set(PW_ART_OUT ${CMAKE_BINARY_DIR}/art/out)

function(pw_draw_artwork)
  cmake_parse_arguments(PARSE_ARGV 0 A "" "SCRIPT;MANIFEST" "")
  if(NOT A_SCRIPT OR NOT A_MANIFEST)
    message(FATAL_ERROR "pw_draw_artwork: SCRIPT and MANIFEST are needed")
  endif()
  get_filename_component(art_dir ${A_SCRIPT} DIRECTORY)
  # The family drawers live beside the script: any change to them redraws.
  file(GLOB drawers CONFIGURE_DEPENDS ${art_dir}/*.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${A_MANIFEST} ${A_SCRIPT})

  foreach(what outputs groups)
    execute_process(
      COMMAND ${Python3_EXECUTABLE} ${A_SCRIPT} --manifest ${A_MANIFEST} --list-${what}
      OUTPUT_VARIABLE listed ERROR_VARIABLE err RESULT_VARIABLE rc
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "art/draw.py cannot read the manifest:\n${err}")
    endif()
    string(REPLACE "\n" ";" ${what} "${listed}")
  endforeach()

  set(files)
  foreach(f IN LISTS outputs)
    list(APPEND files ${PW_ART_OUT}/${f})
  endforeach()

  add_custom_command(
    OUTPUT ${files}
    COMMAND ${Python3_EXECUTABLE} ${A_SCRIPT} --manifest ${A_MANIFEST} --out ${PW_ART_OUT}
    DEPENDS ${A_SCRIPT} ${A_MANIFEST} ${drawers}
    COMMENT "Drawing the artwork (contact sheet: ${PW_ART_OUT}/contact-sheet.png)"
    VERBATIM)
  add_custom_target(pw_artwork ALL DEPENDS ${files})

  foreach(group IN LISTS groups)
    set(rc ${PW_ART_OUT}/${group}.rc)
    set(pictures)
    foreach(f IN LISTS outputs)
      if(f MATCHES "^${group}/")
        list(APPEND pictures ${PW_ART_OUT}/${f})
      endif()
    endforeach()
    add_library(pw_art_${group} OBJECT ${rc})
    # The script names the pictures by path; recompile it whenever one is redrawn.
    set_source_files_properties(${rc} PROPERTIES GENERATED TRUE OBJECT_DEPENDS "${pictures}")
    add_dependencies(pw_art_${group} pw_artwork)
  endforeach()

  add_library(pw_art_colours INTERFACE)
  target_include_directories(pw_art_colours INTERFACE ${PW_ART_OUT}/include)
  add_dependencies(pw_art_colours pw_artwork)

  set_property(GLOBAL PROPERTY PW_ART_GROUPS ${groups})
endfunction()

function(pw_add_artwork target)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "GROUPS")
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pw_add_artwork(${target}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT A_GROUPS)
    set(A_GROUPS controls)
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
    message(FATAL_ERROR "pw_add_artwork(${target}): resources go into the DLL or EXE itself; "
                        "in a ${type} the linker would drop them")
  endif()
  foreach(group IN LISTS A_GROUPS)
    # An OBJECT library's objects are linked straight into the module, resources included.
    target_link_libraries(${target} PRIVATE pw_art_${group})
  endforeach()
endfunction()

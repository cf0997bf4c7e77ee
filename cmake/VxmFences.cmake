# Include fences on the include path. No target sees the project root: each gets one folder
# in the build tree, ${CMAKE_BINARY_DIR}/fence/<target>, that links to exactly the folders
# (and single files) the layer table of docs/ARCHITECTURE.md lets it include, so an include
# against the table is not found by the compiler. Includes keep their spelling from the
# root ("comm/CKTVCommand.h"). scripts/check-layers reads the table and fills the folder;
# it also refuses a link to a library that shows its users more than the target's own set,
# so a higher layer sees at least what its libraries show and a lower one never sees a
# higher one's folder.

# The table and the script decide every fence: editing either configures again.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/docs/ARCHITECTURE.md ${PROJECT_SOURCE_DIR}/scripts/check-layers)

# vxm_fence(TARGET SCOPE [SOURCES path...] [ENTRIES path...] [ALL])
# Stages the target's fence and puts it on the target's include path with SCOPE (PUBLIC
# for a library, INTERFACE for a header-only one, PRIVATE for a program). SOURCES (paths
# relative to the current folder) give their folders of the table and those folders' rows;
# ENTRIES adds folders or files relative to the project root; ALL adds every folder of the
# table. The libraries the target links at this point must show nothing outside the set.
# Sets the target's VXM_FENCE property to what it shows its users: the set, without the
# entries its rows keep "(inside only)".
function(vxm_fence target scope)
  cmake_parse_arguments(ARG "ALL" "" "SOURCES;ENTRIES" ${ARGN})
  set(sources)
  foreach(src IN LISTS ARG_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    list(APPEND sources ${rel})
  endforeach()
  set(within)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  get_target_property(private_links ${target} LINK_LIBRARIES)
  foreach(dep IN LISTS links private_links)
    if(TARGET "${dep}")
      get_target_property(shown ${dep} VXM_FENCE)
      if(shown)
        list(APPEND within ${shown})
      endif()
    endif()
  endforeach()
  set(all_flag)
  if(ARG_ALL)
    set(all_flag --all)
  endif()
  set(dir ${CMAKE_BINARY_DIR}/fence/${target})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-layers
            --root ${PROJECT_SOURCE_DIR} --stage ${dir} --stage-shown ${dir}.shown ${all_flag}
            --sources ${sources} --entries ${ARG_ENTRIES} --within ${within}
    RESULT_VARIABLE failed
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "Include fence of ${target}: ${err}")
  endif()
  string(REGEX MATCH "fence=([^\n]*)" _ "${out}")
  set(fence "${CMAKE_MATCH_1}")
  string(REGEX MATCH "listed=([^\n]*)" _ "${out}")
  set(listed "${CMAKE_MATCH_1}")
  string(REGEX MATCH "shown=([^\n]*)" _ "${out}")
  set(shown "${CMAKE_MATCH_1}")
  # A folder linked file by file takes a new file only when configured again.
  foreach(folder IN LISTS listed)
    file(GLOB _ CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*)
  endforeach()
  # A library whose row keeps an entry inside only sees its whole set itself and shows its
  # users the rest (the set printed as "shown").
  set_property(TARGET ${target} PROPERTY VXM_FENCE ${shown})
  if("${shown}" STREQUAL "${fence}" OR NOT scope STREQUAL "PUBLIC")
    target_include_directories(${target} ${scope} ${dir})
  else()
    target_include_directories(${target} PRIVATE ${dir} INTERFACE ${dir}.shown)
  endif()
endfunction()

# The fence of the top: programs, tests and benchmarks may include every folder of the
# table, and tests/ and bench/. Link vxm_top_fence, or put VXM_TOP_FENCE_DIR on a folder's
# include path.
function(vxm_top_fence)
  add_library(vxm_top_fence INTERFACE)
  vxm_fence(vxm_top_fence INTERFACE ALL ENTRIES tests bench)
  set(VXM_TOP_FENCE_DIR ${CMAKE_BINARY_DIR}/fence/vxm_top_fence PARENT_SCOPE)
endfunction()

# orvane_add_resources(target [rc]): gives a Windows build of `target` the
# program's icon, manifest and version information (orvane.rc, or the named
# file of this folder). Does nothing elsewhere,
# so the same app/CMakeLists.txt serves every configuration.
set(ORVANE_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(orvane_add_resources target)
  if(NOT WIN32)
    return()
  endif()
  get_property(_languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT "RC" IN_LIST _languages)
    enable_language(RC)
  endif()
  set(_rc "${ORVANE_RESOURCES_DIR}/orvane.rc")
  if(ARGC GREATER 1)
    set(_rc "${ORVANE_RESOURCES_DIR}/${ARGV1}")
  endif()
  target_sources(${target} PRIVATE "${_rc}")
  # The .rc names the icon and manifest by relative path; a change to either
  # must rebuild the resource object.
  set_source_files_properties("${_rc}" PROPERTIES
    OBJECT_DEPENDS "${ORVANE_RESOURCES_DIR}/orvane.ico;${ORVANE_RESOURCES_DIR}/orvane.manifest")
  if(MSVC)
    # The manifest comes from the resource; the linker must not add its own.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()

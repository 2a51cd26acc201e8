# Writes a header with one hash per generator: of every source file that makes
# the pictures or the sounds (path and contents) and of the build flavour.
# Run by the build (cmake -P) whenever one of those files changes.
#
#   -DOUT=header  -DROOT=source dir  -DFLAVOUR=compiler, build type and flags
#   -DART_LIST=file listing the art sources  -DSOUND_LIST=file listing the sound sources

function(hash_list list_file out_var)
  file(STRINGS "${list_file}" _files)
  list(SORT _files)
  set(_all "")
  foreach(_f IN LISTS _files)
    if(_f STREQUAL "")
      continue()
    endif()
    file(SHA256 "${_f}" _h)
    file(RELATIVE_PATH _rel "${ROOT}" "${_f}")
    string(APPEND _all "${_rel} ${_h}\n")
  endforeach()
  string(SHA256 _sum "${FLAVOUR}\n${_all}")
  set(${out_var} "${_sum}" PARENT_SCOPE)
endfunction()

hash_list("${ART_LIST}" _art)
hash_list("${SOUND_LIST}" _sound)
string(SHA256 _flavour "${FLAVOUR}")
string(SUBSTRING "${_flavour}" 0 8 _flavour)

set(_text "#pragma once
// Made by the build (cmake/GeneratorHash.cmake); do not edit.
namespace Vellmora::content {
inline constexpr const char* ART_GENERATOR_HASH = \"${_art}\";
inline constexpr const char* SOUND_GENERATOR_HASH = \"${_sound}\";
// Short tag of the compiler, build type and flags, for the cache file names.
inline constexpr const char* BUILD_FLAVOUR_TAG = \"${_flavour}\";
}  // namespace Vellmora::content
")

# Unchanged text leaves the file alone, so nothing that includes it rebuilds.
set(_old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" _old)
endif()
if(NOT _old STREQUAL _text)
  file(WRITE "${OUT}" "${_text}")
endif()

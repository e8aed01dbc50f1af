# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for the project's own targets: call wordkit_warnings(target).
function(wordkit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
  # GCC 12 at -O2 and above reports overlapping copies inside std::u16string concatenations
  # that cannot overlap (a known false alarm of its -Wrestrict); later compilers keep it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(WORDKIT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for the project's own targets: call wordkit_warnings(target).
function(wordkit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
  if(WORDKIT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

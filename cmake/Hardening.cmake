# SPDX-License-Identifier: GPL-3.0-or-later
# Release builds (Release, RelWithDebInfo, MinSizeRel: every build the package may come from)
# get the hardening that Debian's dpkg-buildflags gives on amd64: fortified C library calls,
# strong stack protector, stack clash protection, control-flow protection, full RELRO with
# immediate binding, and position-independent executables. Sanitizer and fuzzer builds, which
# check the same faults their own way, go without.
if(WORDKIT_SANITIZE OR WORDKIT_FUZZ)
  return()
endif()
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(wordkit_release $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options(
  "$<${wordkit_release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
  "$<${wordkit_release}:-fstack-protector-strong;-fstack-clash-protection;-fcf-protection>")
add_link_options("$<${wordkit_release}:LINKER:-z,relro;LINKER:-z,now>")

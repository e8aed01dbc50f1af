# SPDX-License-Identifier: GPL-3.0-or-later
# The kit's version, from project(VERSION), as one generated header "wordkit_version.h" that
# the About boxes and the titles include through Wordkit::Version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/wordkit_version.h.in
               ${PROJECT_BINARY_DIR}/generated/wordkit_version.h @ONLY)
add_library(wordkit_version INTERFACE)
add_library(Wordkit::Version ALIAS wordkit_version)
target_include_directories(wordkit_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

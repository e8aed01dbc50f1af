// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the helper in sanitizer builds. Chromium inside the web engine frees some
// objects with another size than it allocated them with, which the address sanitizer reports
// although the engine's own allocator does not mind; every other check stays on.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
  return "new_delete_type_mismatch=0";
}

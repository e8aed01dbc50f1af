// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/heap_return.h"

#include <cstdlib>  // names the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wordkit {

void ReturnFreeHeapPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace wordkit

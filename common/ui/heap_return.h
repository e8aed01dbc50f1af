// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit {

// Hands the free pages inside the heap back to the system. The allocator keeps what a passing
// piece of work freed (the start-up's pictures and text layouts, a big book's read buffers) for
// later use, and a program that then sits on the desktop for hours would hold it all along.
void ReturnFreeHeapPages();

}  // namespace wordkit

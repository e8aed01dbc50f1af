// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dlfcn.h>

namespace wordkit::language {

// A system library opened on first use rather than linked: a program that never speaks or reads
// kanji pays nothing for it at start-up, and runs without it installed. It stays open for the
// process's life: closed at exit, it would take away code that the threads it started (the
// voice's audio layer) may still be running.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* name) : handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // The function of that name, of the type the header declares; null when it is missing.
  template <typename Function>
  Function* Find(const char* name) const {
    return handle_ ? reinterpret_cast<Function*>(dlsym(handle_, name)) : nullptr;
  }

 private:
  void* handle_;
};

}  // namespace wordkit::language

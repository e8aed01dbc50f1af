// SPDX-License-Identifier: GPL-3.0-or-later
// first_picture [--name TEXT] [--size WxH] [--stay MS] -- PROGRAM ARGS...: starts the program on
// the X display and reports, in milliseconds from its start, when its first window that fits
// (the title holds TEXT, the size is WxH; any window when neither is given) is mapped and when
// that window first receives a picture (the first drawing into it the X server reports, which
// is the program's first flush: the kit's and Qt's windows have no background the server
// paints). Prints "map_ms=... picture_ms=..." and then ends the program; with --stay, MS
// milliseconds later, after printing its resident and peak resident kilobytes then as
// "rss_kb=... peak_kb=...". Gives up after 20 s. With FIRST_PICTURE_DEBUG set it tells every
// map and drawing it sees on standard error.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A field of /proc/PID/status in kilobytes, e.g. VmRSS or VmHWM (the peak).
long StatusKilobytes(pid_t pid, const char* field) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  std::FILE* status = std::fopen(path.c_str(), "r");
  if (status == nullptr) {
    return -1;
  }
  char line[256];
  long value = -1;
  const std::size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      value = std::atol(line + length + 1);
      break;
    }
  }
  std::fclose(status);
  return value;
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Watched {
  bool mapped = false;
  double mapMs = 0;
  bool damageMade = false;
};

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return atom;
}

// The window's title as UTF-8 (_NET_WM_NAME, which Qt sets), or its WM_NAME.
std::string Title(xcb_connection_t* x, xcb_window_t window) {
  static const xcb_atom_t utf8Name = Atom(x, "_NET_WM_NAME");
  std::string title;
  for (xcb_atom_t property : {utf8Name, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
    if (reply != nullptr) {
      title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
      std::free(reply);
    }
    if (!title.empty()) {
      break;
    }
  }
  return title;
}

bool SizeFits(xcb_connection_t* x, xcb_window_t window, const std::string& size) {
  if (size.empty()) {
    return true;
  }
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
  if (geometry == nullptr) {
    return false;
  }
  const std::string own = std::to_string(geometry->width) + "x" + std::to_string(geometry->height);
  std::free(geometry);
  return own == size;
}

}  // namespace

int main(int argc, char** argv) {
  std::string name;
  std::string size;
  int stayMs = 0;
  int first = 1;
  for (; first < argc && std::strcmp(argv[first], "--") != 0; first += 2) {
    if (first + 1 >= argc) {
      break;
    }
    if (std::strcmp(argv[first], "--name") == 0) {
      name = argv[first + 1];
    } else if (std::strcmp(argv[first], "--size") == 0) {
      size = argv[first + 1];
    } else if (std::strcmp(argv[first], "--stay") == 0) {
      stayMs = std::atoi(argv[first + 1]);
    }
  }
  if (first >= argc - 1) {
    std::fprintf(stderr,
                 "usage: first_picture [--name TEXT] [--size WxH] [--stay MS] -- PROGRAM ARGS\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "first_picture: no X display\n");
    return 2;
  }
  xcb_damage_query_version_reply_t* version =
      xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr);
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
  if (version == nullptr || damage == nullptr || !damage->present) {
    std::fprintf(stderr, "first_picture: the X server has no Damage extension\n");
    return 2;
  }
  std::free(version);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &rootEvents);
  xcb_flush(x);

  const Clock::time_point start = Clock::now();
  const pid_t program = fork();
  if (program == 0) {
    execvp(argv[first + 1], argv + first + 1);
    std::perror("first_picture: exec");
    _exit(127);
  }

  std::map<xcb_window_t, Watched> windows;
  std::map<xcb_damage_damage_t, xcb_window_t> damages;
  double mapMs = -1;
  double pictureMs = -1;
  const int fd = xcb_get_file_descriptor(x);
  while (pictureMs < 0 && MillisecondsSince(start) < 20000) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (event == nullptr) {
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, 5);
      if (waitpid(program, nullptr, WNOHANG) == program) {
        std::fprintf(stderr, "first_picture: the program ended before its picture\n");
        return 1;
      }
      continue;
    }
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Each new window is watched from its creation, before it can be mapped.
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(x, created->window, XCB_CW_EVENT_MASK, &events);
      const xcb_damage_damage_t id = xcb_generate_id(x);
      xcb_damage_create(x, id, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      damages[id] = created->window;
      windows[created->window];
      xcb_flush(x);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
      auto found = windows.find(mapped->window);
      if (found != windows.end() && !found->second.mapped) {
        found->second.mapped = true;
        found->second.mapMs = MillisecondsSince(start);
        if (std::getenv("FIRST_PICTURE_DEBUG") != nullptr) {
          std::fprintf(stderr, "map %x at %.1f\n", mapped->window, found->second.mapMs);
        }
      }
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      const double now = MillisecondsSince(start);
      auto found = windows.find(drawn->drawable);
      xcb_damage_subtract(x, drawn->damage, XCB_NONE, XCB_NONE);
      xcb_flush(x);
      if (std::getenv("FIRST_PICTURE_DEBUG") != nullptr) {
        std::fprintf(stderr, "damage %x at %.1f: %dx%d+%d+%d title '%s'\n", drawn->drawable, now,
                     drawn->area.width, drawn->area.height, drawn->area.x, drawn->area.y,
                     Title(x, drawn->drawable).c_str());
      }
      if (found != windows.end() && found->second.mapped &&
          (name.empty() || Title(x, drawn->drawable).find(name) != std::string::npos) &&
          SizeFits(x, drawn->drawable, size)) {
        mapMs = found->second.mapMs;
        pictureMs = now;
      }
    }
    std::free(event);
  }
  if (pictureMs >= 0) {
    std::printf("map_ms=%.1f picture_ms=%.1f", mapMs, pictureMs);
    if (stayMs > 0) {
      usleep(static_cast<useconds_t>(stayMs) * 1000);
      std::printf(" rss_kb=%ld peak_kb=%ld", StatusKilobytes(program, "VmRSS"),
                  StatusKilobytes(program, "VmHWM"));
    }
    std::printf("\n");
  } else {
    std::fprintf(stderr, "first_picture: no picture within 20 s\n");
  }
  kill(program, SIGTERM);
  waitpid(program, nullptr, 0);
  xcb_disconnect(x);
  return pictureMs >= 0 ? 0 : 1;
}

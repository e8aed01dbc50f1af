// SPDX-License-Identifier: GPL-3.0-or-later
// session_manager: a small X session manager (XSMP, through libSM) for the desktop checks. It
// prints "SESSION_MANAGER=<address>" for its clients, then reads commands from standard input:
// "logout" asks every client to save itself for the end of the session, letting it ask the
// user; when all are done the session ends ("died", each client told to die) or, when one
// cancelled, goes on ("cancelled"). What the clients say is printed a line each: "registered",
// "interact", "interact-done cancel=0|1", "save-done success=0|1". It ends at the end of its
// input.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One thread does all the work: main polls standard input, the listening sockets and the open
// connections, and libSM calls the callbacks from within IceProcessMessages. NewClient installs
// them, and RegisterClient enters the client in the shared map. Logout marks each client as saving
// and sends the request. The answers clear the marks later, and FinishLogoutWhenAllDone acts once
// none is left.
struct Client {
  SmsConn connection = nullptr;
  bool saving = false;
  bool cancelled = false;
};

std::map<SmsConn, Client> clients;
// Holds each accepted connection, also one whose client has not registered yet and so is not in
// clients.
std::vector<IceConn> connections;
bool loggingOut = false;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Output to a pipe is buffered in blocks, so without the flush a script waiting for a line could
  // wait forever.
  std::fflush(stdout);
}

// When every client has answered the logout: end the session, or tell each that it goes on.
void FinishLogoutWhenAllDone() {
  // This is called after each finished save and each lost client, also when no logout is under
  // way.
  if (!loggingOut) {
    return;
  }
  bool cancelled = false;
  for (const auto& [connection, client] : clients) {
    if (client.saving) {
      // One client still saving holds back the verdict for all, since a later one may yet cancel.
      return;
    }
    // A single cancellation is enough: with three clients and one refusal, all three are told that
    // the session goes on.
    cancelled = cancelled || client.cancelled;
  }
  for (auto& [connection, client] : clients) {
    if (cancelled) {
      SmsShutdownCancelled(connection);
    } else {
      SmsDie(connection);
    }
    client.cancelled = false;
  }
  loggingOut = false;
  Say(cancelled ? "cancelled" : "died");
}

Status RegisterClient(SmsConn connection, SmPointer, char* previousId) {
  // libSM hands over this string, which is null for a client that had no earlier id. Each client
  // gets a new id whatever it sent.
  std::free(previousId);
  char* id = SmsGenerateClientID(connection);
  SmsRegisterClientReply(connection, id);
  std::free(id);
  clients[connection].connection = connection;
  Say("registered");
  return 1;
}

void InteractRequest(SmsConn connection, SmPointer, int) {
  Say("interact");
  // Leave is given at once, so several clients may talk to the user at the same time.
  SmsInteract(connection);
}

void InteractDone(SmsConn connection, SmPointer, Bool cancelShutdown) {
  // Only noted here. The client still has to report its save as done before the logout is decided.
  clients[connection].cancelled = cancelShutdown != 0;
  Say(std::string("interact-done cancel=") + (cancelShutdown ? "1" : "0"));
}

// A client's own wish for a save is ignored, so saves start only from the logout command.
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void SaveYourselfPhase2(SmsConn connection, SmPointer) {
  SmsSaveYourselfPhase2(connection);
}

void SaveYourselfDone(SmsConn connection, SmPointer, Bool success) {
  // A failed save counts as done too, since success is printed but does not affect the outcome.
  clients[connection].saving = false;
  Say(std::string("save-done success=") + (success ? "1" : "0"));
  FinishLogoutWhenAllDone();
}

void CloseConnection(SmsConn connection, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  // Has to be fetched before SmsCleanUp, which frees the connection object it is read from.
  IceConn ice = SmsGetIceConnection(connection);
  clients.erase(connection);
  SmsCleanUp(connection);
  // Without this, libICE may negotiate the shutdown with the other side and put off the close.
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  std::erase(connections, ice);
  Say("closed");
}

// A client that went without closing its connection (it ended, or was killed).
void Gone(IceConn ice) {
  // There may be no match, as a connection can end before its client registers. The erase
  // invalidates the iterator, so the loop stops right after it.
  for (auto it = clients.begin(); it != clients.end(); ++it) {
    if (SmsGetIceConnection(it->first) == ice) {
      SmsCleanUp(it->first);
      clients.erase(it);
      break;
    }
  }
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  std::erase(connections, ice);
  Say("gone");
  // A client that died while saving will never answer, and it may have been the last one the
  // logout waited for.
  FinishLogoutWhenAllDone();
}

// The callback owns the array and each property in it. Nothing is stored, which is why
// GetProperties answers with none.
void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int i = 0; i < count; ++i) {
    SmFreeProperty(properties[i]);
  }
  std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) {
    std::free(names[i]);
  }
  std::free(names);
}

void GetProperties(SmsConn connection, SmPointer) {
  SmsReturnProperties(connection, 0, nullptr);
}

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  *callbacks = {};
  // The mask below has to name each callback set here, as it tells libSM which entries to take.
  callbacks->register_client.callback = RegisterClient;
  callbacks->interact_request.callback = InteractRequest;
  callbacks->interact_done.callback = InteractDone;
  callbacks->save_yourself_request.callback = SaveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2;
  callbacks->save_yourself_done.callback = SaveYourselfDone;
  callbacks->close_connection.callback = CloseConnection;
  callbacks->set_properties.callback = SetProperties;
  callbacks->delete_properties.callback = DeleteProperties;
  callbacks->get_properties.callback = GetProperties;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  return 1;
}

// Any client of this machine's test session may connect (libICE frees the name).
Bool AnyHost(char*) {
  return True;
}

void Logout() {
  loggingOut = true;
  for (auto& [connection, client] : clients) {
    client.saving = true;
    client.cancelled = false;
    // Asks for a full save ahead of a shutdown, with any kind of interaction allowed and no hurry.
    // The answers arrive through main's loop, after this one has ended.
    SmsSaveYourself(connection, SmSaveBoth, True, SmInteractStyleAny, False);
  }
  FinishLogoutWhenAllDone();  // a session without clients ends at once
}

}  // namespace

int main() {
  char error[256] = {};
  if (!SmsInitialize("wordkit-tests", "1.0", NewClient, nullptr, AnyHost, sizeof error, error)) {
    std::fprintf(stderr, "session_manager: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error) || count == 0) {
    std::fprintf(stderr, "session_manager: cannot listen: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    IceSetHostBasedAuthProc(listeners[i], AnyHost);
  }
  char* address = IceComposeNetworkIdList(count, listeners);
  // The sockets are already listening, so a client may connect as soon as it has read this line.
  Say(std::string("SESSION_MANAGER=") + address);
  std::free(address);

  std::string command;
  for (;;) {
    // Rebuilt on each pass because connections come and go. Standard input has index 0, the
    // listeners 1 to count, and the connections follow in their order.
    std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
    for (int i = 0; i < count; ++i) {
      watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    }
    for (IceConn connection : connections) {
      watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
    }
    if (poll(watched.data(), watched.size(), -1) < 0) {
      // A poll cut short by a signal is simply started again.
      continue;
    }
    if (watched[0].revents != 0) {
      char byte = 0;
      // Read byte by byte without stdio, whose buffer could swallow a whole command that poll
      // would then no longer announce.
      if (read(STDIN_FILENO, &byte, 1) <= 0) {
        break;
      }
      if (byte != '\n') {
        command += byte;
      } else if (command == "logout") {
        command.clear();
        Logout();
      } else {
        command.clear();
      }
    }
    for (int i = 0; i < count; ++i) {
      if (watched[1 + static_cast<std::size_t>(i)].revents == 0) {
        continue;
      }
      IceAcceptStatus accepted = IceAcceptFailure;
      IceConn connection = IceAcceptConnection(listeners[i], &accepted);
      if (connection == nullptr || accepted != IceAcceptSuccess) {
        continue;
      }
      IceConnectStatus status = IceConnectPending;
      // The connection cannot be used until the handshake is settled, so messages are processed
      // here until it is accepted, refused or broken.
      while ((status = IceConnectionStatus(connection)) == IceConnectPending) {
        if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
          break;
        }
      }
      if (status == IceConnectAccepted) {
        connections.push_back(connection);
      } else {
        IceCloseConnection(connection);
      }
    }
    // A copy, because CloseConnection and Gone erase from connections while the loop runs.
    const std::vector<IceConn> open = connections;
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (watched[1 + static_cast<std::size_t>(count) + i].revents != 0 &&
          std::find(connections.begin(), connections.end(), open[i]) != connections.end() &&
          IceProcessMessages(open[i], nullptr, nullptr) == IceProcessMessagesIOError) {
        Gone(open[i]);
      }
    }
  }
  IceFreeListenObjs(count, listeners);
  return 0;
}

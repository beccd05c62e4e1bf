// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <concepts>
#include <string>
#include <string_view>

#include "hardware/daemon_probe.h"
#include "hardware/hamlib_address.h"
#include "hardware/host_lookup.h"
#include "hardware/link_status.h"
#include "hardware/socket_watch.h"

struct s_rig;
struct s_rot;

namespace ky {

// The Hamlib calls of a radio's handle (RIG).
struct RigCalls {
  using Handle = s_rig;
  static constexpr std::string_view kPathToken = "rig_pathname";
  static constexpr std::string_view kDaemon = "rigctld";
  // Answered with 0 or 1: whether the daemon's commands name the VFO.
  static constexpr std::string_view kQuestion = "\\chk_vfo";
  static Handle* init(int model);  // 0: the network model that speaks to the daemon
  static void setConf(Handle* handle, const std::string& name, const std::string& value);
  static int open(Handle* handle);
  static void close(Handle* handle);
  static void cleanup(Handle* handle);
  static int socketOf(const Handle* handle);
};

// The Hamlib calls of a rotator's handle (ROT).
struct RotCalls {
  using Handle = s_rot;
  static constexpr std::string_view kPathToken = "rot_pathname";
  static constexpr std::string_view kDaemon = "rotctld";
  static constexpr std::string_view kQuestion = "\\dump_state";
  static Handle* init(int model);
  static void setConf(Handle* handle, const std::string& name, const std::string& value);
  static int open(Handle* handle);
  static void close(Handle* handle);
  static void cleanup(Handle* handle);
  static int socketOf(const Handle* handle);
};

template <class Calls>
concept HamlibCalls = requires(typename Calls::Handle* handle, const std::string& text, int model) {
  { Calls::kPathToken } -> std::convertible_to<std::string_view>;
  { Calls::kDaemon } -> std::convertible_to<std::string_view>;
  { Calls::kQuestion } -> std::convertible_to<std::string_view>;
  { Calls::init(model) } -> std::same_as<typename Calls::Handle*>;
  Calls::setConf(handle, text, text);
  { Calls::open(handle) } -> std::same_as<int>;
  Calls::close(handle);
  Calls::cleanup(handle);
  { Calls::socketOf(handle) } -> std::same_as<int>;
};

// One Hamlib handle of a link, on the link's thread: made and opened for an
// address, closed and freed again. A daemon is first reached by the
// program's own probe (daemon_probe.h) without the shared lock; then the
// handle is made and opened with the lock held, at the numeric address the
// probe reached. interrupt(), from any thread, shuts the sockets in use so a
// call that hangs ends.
template <HamlibCalls Calls>
class HamlibHandle {
 public:
  using Handle = typename Calls::Handle;

  explicit HamlibHandle(HamlibAddress address) : address_(std::move(address)) {}
  ~HamlibHandle() { close(); }
  HamlibHandle(HamlibHandle&& other) noexcept;
  HamlibHandle(const HamlibHandle&) = delete;
  HamlibHandle& operator=(const HamlibHandle&) = delete;
  HamlibHandle& operator=(HamlibHandle&&) = delete;

  // Off reasons: those of the probe, "no such Hamlib model", Hamlib's own.
  LinkResult open();
  void close();
  void interrupt() { watch_.shut(); }

  Handle* get() const { return handle_; }
  const HamlibAddress& address() const { return address_; }
  bool isDaemon() const { return address_.kind == HamlibAddress::Kind::Daemon; }
  // For a daemon: its commands name the VFO (rigctld --vfo).
  bool daemonNamesVfo() const { return namesVfo_; }

 private:
  LinkResult openOnce();

  HamlibAddress address_;
  Handle* handle_ = nullptr;
  int socket_ = -1;
  bool namesVfo_ = false;
  bool openFailedInIo_ = false;  // the last open ended in Hamlib's IO error
  HostLookup lookup_;
  SocketWatch watch_;
};

extern template class HamlibHandle<RigCalls>;
extern template class HamlibHandle<RotCalls>;

}  // namespace ky

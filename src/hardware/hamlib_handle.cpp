// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_handle.h"

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <cerrno>
#include <thread>

#include "hardware/hamlib_call.h"
#include "hardware/link_timing.h"

namespace ky {

RigCalls::Handle* RigCalls::init(int model) { return rig_init(model == 0 ? RIG_MODEL_NETRIGCTL : rig_model_t(model)); }
void RigCalls::setConf(Handle* handle, const std::string& name, const std::string& value) {
  rig_set_conf(handle, rig_token_lookup(handle, name.c_str()), value.c_str());
}
int RigCalls::open(Handle* handle) { return rig_open(handle); }
void RigCalls::close(Handle* handle) { rig_close(handle); }
void RigCalls::cleanup(Handle* handle) { rig_cleanup(handle); }
int RigCalls::socketOf(const Handle* handle) { return handle->state.rigport.fd; }

RotCalls::Handle* RotCalls::init(int model) { return rot_init(model == 0 ? ROT_MODEL_NETROTCTL : rot_model_t(model)); }
void RotCalls::setConf(Handle* handle, const std::string& name, const std::string& value) {
  rot_set_conf(handle, rot_token_lookup(handle, name.c_str()), value.c_str());
}
int RotCalls::open(Handle* handle) { return rot_open(handle); }
void RotCalls::close(Handle* handle) { rot_close(handle); }
void RotCalls::cleanup(Handle* handle) { rot_cleanup(handle); }
int RotCalls::socketOf(const Handle* handle) { return handle->state.rotport.fd; }

// The source gives up its handle, so its destructor's close() returns at once and the handle is
// freed only by the new owner.
template <HamlibCalls Calls>
HamlibHandle<Calls>::HamlibHandle(HamlibHandle&& other) noexcept
    : address_(std::move(other.address_)), handle_(other.handle_), socket_(other.socket_),
      namesVfo_(other.namesVfo_), lookup_(std::move(other.lookup_)), watch_(std::move(other.watch_)) {
  other.handle_ = nullptr;
  other.socket_ = -1;
}

template <HamlibCalls Calls>
LinkResult HamlibHandle<Calls>::open() {
  LinkResult opened = openOnce();
  // rotctld and rigctld 4.5 now and then close a new connection taken while
  // one of another client (or of this program's last link) is ending: past
  // the probe (which asks again itself), Hamlib's own first exchange then
  // ends in an IO error, and the daemon is tried again a moment later.
  // On a loaded machine the other connection's end may take longer: up to
  // three tries more, each waiting twice as long (50, 100, 200 ms).
  auto wait = kDaemonAgainWait;
  for (int again = 0; again < 3 && !opened.isOk() && isDaemon() && openFailedInIo_; ++again, wait *= 2) {
    std::this_thread::sleep_for(wait);
    opened = openOnce();
  }
  return opened;
}

template <HamlibCalls Calls>
LinkResult HamlibHandle<Calls>::openOnce() {
  close();
  openFailedInIo_ = false;
  DaemonProbe probe(Calls::kDaemon, Calls::kQuestion);
  if (isDaemon()) {
    if (LinkResult reached = probe.reach(address_, lookup_, watch_, kDaemonReplyLimit); !reached.isOk())
      return reached;
    namesVfo_ = ky::daemonNamesVfo(probe.reply());
  }
  const auto hamlib = lockHamlib();
  quietHamlib();
  handle_ = Calls::init(isDaemon() ? 0 : address_.model);
  if (handle_ == nullptr) return LinkResult::lost("no such Hamlib model");
  for (const auto& [name, value] : hamlibSettings(address_, Calls::kPathToken, probe.pathname()))
    Calls::setConf(handle_, name, value);
  errno = 0;
  const int code = Calls::open(handle_);
  const int savedErrno = errno;
  if (code != RIG_OK) {
    Calls::cleanup(handle_);
    handle_ = nullptr;
    openFailedInIo_ = code == -RIG_EIO || code == RIG_EIO;
    return hamlibResult(code, savedErrno);
  }
  socket_ = isDaemon() ? Calls::socketOf(handle_) : -1;
  watch_.watch(socket_);
  return LinkResult::ok();  // the probe's session is left here, Hamlib's being up
}

template <HamlibCalls Calls>
void HamlibHandle<Calls>::close() {
  if (handle_ == nullptr) return;
  // Unwatched before Calls::close gives the descriptor back, since the system may reuse its number
  // for another connection.
  watch_.unwatch(socket_);
  socket_ = -1;
  const auto hamlib = lockHamlib();
  Calls::close(handle_);
  Calls::cleanup(handle_);
  handle_ = nullptr;
}

// The member definitions are visible only here, so another Calls type needs its own instantiation.
template class HamlibHandle<RigCalls>;
template class HamlibHandle<RotCalls>;

}  // namespace ky

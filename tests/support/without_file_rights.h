// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace ky {

// Runs `work` on a thread of its own that, when the process is root, has
// given up root's right to read, write and search any file or folder
// (capabilities belong to a thread): the permission bits then hold for it,
// so a file of mode 000 cannot be read. Returns whether they hold (false
// when the capabilities could not be given up; `work` has not run then).
template <class Work>
bool withoutOverridingPermissions(Work work) {
  bool dropped = true;
  std::thread thread([&] {
    if (::geteuid() == 0) {
      __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
      __user_cap_data_struct data[2]{};
      dropped = ::syscall(SYS_capget, &header, data) == 0;
      for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1u << (capability % 32));
      dropped = dropped && ::syscall(SYS_capset, &header, data) == 0;
    }
    if (dropped) work();
  });
  thread.join();
  return dropped;
}

}  // namespace ky

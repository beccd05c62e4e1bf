// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_endings.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "hardware/link_thread.h"

namespace ky {
namespace {

struct Finishing {
  std::thread thread;
  std::function<void()> hurry;
  bool done = false;
  bool detached = false;  // given up at the program's end; kept until done, which it still writes
};

struct Endings {
  std::mutex mutex;
  std::condition_variable changed;
  std::list<Finishing> links;  // a link's place stays put while its thread runs
};

// Never destroyed: a link may be ended while the program's statics go.
Endings& endings() {
  static Endings* const all = new Endings;
  return *all;
}

// Called with the lock held.
void joinDone(Endings& all) {
  for (auto at = all.links.begin(); at != all.links.end();) {
    if (!at->done) {
      ++at;
      continue;
    }
    if (!at->detached) at->thread.join();  // it has only to return
    at = all.links.erase(at);
  }
}

}  // namespace

void finishInBackground(std::function<void()> finish, std::function<void()> hurry) {
  Endings& all = endings();
  std::lock_guard lock(all.mutex);
  joinDone(all);
  Finishing& link = all.links.emplace_back();
  link.hurry = std::move(hurry);
  link.thread = startLinkThread([&all, &link, finish = std::move(finish)] {
    finish();
    std::lock_guard done(all.mutex);
    link.done = true;
    all.changed.notify_all();
  });
}

bool joinFinishingLinks(std::chrono::steady_clock::time_point deadline) {
  Endings& all = endings();
  std::unique_lock lock(all.mutex);
  for (Finishing& link : all.links)
    if (!link.done) link.hurry();
  all.changed.wait_until(lock, deadline, [&] {
    for (const Finishing& link : all.links)
      if (!link.done && !link.detached) return false;
    return true;
  });
  joinDone(all);
  for (Finishing& link : all.links)
    if (!link.detached) {
      link.thread.detach();
      link.detached = true;
    }
  return all.links.empty();
}

}  // namespace ky

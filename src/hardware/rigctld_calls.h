// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hardware/hamlib_address.h"
#include "hardware/host_lookup.h"
#include "hardware/radio_calls.h"
#include "hardware/rigctld_session.h"
#include "hardware/socket_watch.h"

namespace ky {

// A radio behind rigctld, in its line protocol: reached by the program's own
// probe (daemon_probe.h: the host looked up, connected and asked "\chk_vfo"
// within the time limit), whose session goes on as the link's. With rigctld
// -o every command names its VFO ("F Main 435300000"); without, commands go
// to the VFO the radio has in use and naming one is refused.
class RigctldCalls : public RadioCalls {
 public:
  explicit RigctldCalls(HamlibAddress address) : address_(std::move(address)) {}

  LinkResult open() override;
  void close() override { session_.close(); }
  void interrupt() override { watch_.shut(); }
  bool namesVfo() const override { return namesVfo_; }

  LinkResult readFrequency(RadioVfo vfo, double& hz) override;
  LinkResult setFrequency(RadioVfo vfo, double hz) override;
  LinkResult readSplit(bool& on) override;
  LinkResult setSplit(bool on) override;
  LinkResult setSplitFrequency(double hz) override;
  // Both lines sent at once: rigctld takes the second before another
  // client's command that waits.
  LinkResult setFrequencyThenSplitFrequency(double receiveHz, double transmitHz) override;
  LinkResult readSplitMode(std::string& mode) override;
  LinkResult setSplitMode(const std::string& mode) override;
  LinkResult readMode(RadioVfo vfo, std::string& mode) override;
  LinkResult setMode(RadioVfo vfo, const std::string& mode) override;
  LinkResult readFunction(RadioVfo vfo, RadioFunction function, bool& on) override;
  LinkResult setFunction(RadioVfo vfo, RadioFunction function, bool on) override;
  LinkResult readTone(RadioVfo vfo, int& tenthsHz) override;
  LinkResult setTone(RadioVfo vfo, int tenthsHz) override;

 private:
  // The command line: its letter, with -o its VFO, then its arguments.
  // Nothing when the VFO cannot be named.
  std::optional<std::string> line(char command, RadioVfo vfo, const std::string& arguments) const;
  // The VFO split's commands name with -o: the one it receives on.
  RadioVfo receiveVfo() const { return namesVfo_ ? RadioVfo::Main : RadioVfo::Current; }
  LinkResult set(char command, RadioVfo vfo, const std::string& arguments);
  LinkResult ask(char command, RadioVfo vfo, const std::string& arguments, std::size_t lines,
                 std::vector<std::string>& values);

  HamlibAddress address_;
  bool namesVfo_ = false;
  HostLookup lookup_;
  SocketWatch watch_;
  RigctldSession session_;
};

// A reply's number ("435300000", "670", "1", "nan"); false for a line that
// is none.
bool readNumberLine(const std::string& line, double& value);

}  // namespace ky

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "hardware/link_status.h"

namespace ky {

// The VFO a call is for. Current: the one the radio has in use (the only one
// a daemon whose commands name no VFO can be asked about); Main and Sub:
// named, so that no VFO is ever chosen on the radio to reach another.
enum class RadioVfo { Current, Main, Sub };

// The radio's functions the link switches.
enum class RadioFunction { SatelliteMode, Tone };

// The calls a radio link makes, each one exchange with the radio: spoken in
// rigctld's line protocol to a daemon (rigctld_calls.h), or through Hamlib
// to a model opened directly (hamlib_rig_calls.h). On the link's thread,
// but for interrupt(). A mode is Hamlib's name for it ("USB", "FM"); a mode
// is set with the radio's passband left as it is.
class RadioCalls {
 public:
  virtual ~RadioCalls() = default;

  // Reaches the radio; Lost with the reason when it cannot.
  virtual LinkResult open() = 0;
  virtual void close() = 0;
  // From any thread: a call that hangs ends soon.
  virtual void interrupt() = 0;
  // Whether calls may name the VFO (rigctld -o, a backend that takes a VFO
  // for its frequency); without, only Current is asked for.
  virtual bool namesVfo() const = 0;

  virtual LinkResult readFrequency(RadioVfo vfo, double& hz) = 0;
  virtual LinkResult setFrequency(RadioVfo vfo, double hz) = 0;
  // Split, receiving on the VFO in use and sending on the other ("S 1 TX"),
  // or with named VFOs on Main and Sub; and the transmit VFO's frequency and
  // mode in split ("I", "X").
  virtual LinkResult readSplit(bool& on) = 0;
  virtual LinkResult setSplit(bool on) = 0;
  virtual LinkResult setSplitFrequency(double hz) = 0;
  // The receive frequency on the VFO in use and at once the split's
  // transmit frequency, so that the transmit VFO, should the receive
  // setting have reached it (another client chose it a moment before),
  // keeps it no longer than that moment.
  virtual LinkResult setFrequencyThenSplitFrequency(double receiveHz, double transmitHz) {
    LinkResult receive = setFrequency(RadioVfo::Current, receiveHz);
    if (receive.isLost()) return receive;
    LinkResult transmit = setSplitFrequency(transmitHz);
    return receive.isOk() ? transmit : receive;
  }
  virtual LinkResult readSplitMode(std::string& mode) = 0;
  virtual LinkResult setSplitMode(const std::string& mode) = 0;
  virtual LinkResult readMode(RadioVfo vfo, std::string& mode) = 0;
  virtual LinkResult setMode(RadioVfo vfo, const std::string& mode) = 0;
  // A function the radio has not is refused (Refused).
  virtual LinkResult readFunction(RadioVfo vfo, RadioFunction function, bool& on) = 0;
  virtual LinkResult setFunction(RadioVfo vfo, RadioFunction function, bool on) = 0;
  // The CTCSS tone, in tenths of a hertz (670 for 67.0 Hz; 0 for none).
  virtual LinkResult readTone(RadioVfo vfo, int& tenthsHz) = 0;
  virtual LinkResult setTone(RadioVfo vfo, int tenthsHz) = 0;
};

}  // namespace ky

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "hardware/hamlib_address.h"
#include "hardware/hamlib_handle.h"
#include "hardware/radio_calls.h"

namespace ky {

// A radio model opened directly through Hamlib (no daemon). Its calls name
// the VFO when the model's backend takes one for the frequency; otherwise
// they go to the VFO in use. (Hamlib itself may choose the transmit VFO for
// a moment to set a split frequency on a backend that cannot name it.)
// Every call holds Hamlib's lock.
class HamlibRigCalls : public RadioCalls {
 public:
  explicit HamlibRigCalls(HamlibAddress address) : handle_(std::move(address)) {}

  LinkResult open() override;
  void close() override { handle_.close(); }
  void interrupt() override { handle_.interrupt(); }
  bool namesVfo() const override { return namesVfo_; }

  LinkResult readFrequency(RadioVfo vfo, double& hz) override;
  LinkResult setFrequency(RadioVfo vfo, double hz) override;
  LinkResult readSplit(bool& on) override;
  LinkResult setSplit(bool on) override;
  LinkResult setSplitFrequency(double hz) override;
  LinkResult readSplitMode(std::string& mode) override;
  LinkResult setSplitMode(const std::string& mode) override;
  LinkResult readMode(RadioVfo vfo, std::string& mode) override;
  LinkResult setMode(RadioVfo vfo, const std::string& mode) override;
  LinkResult readFunction(RadioVfo vfo, RadioFunction function, bool& on) override;
  LinkResult setFunction(RadioVfo vfo, RadioFunction function, bool on) override;
  LinkResult readTone(RadioVfo vfo, int& tenthsHz) override;
  LinkResult setTone(RadioVfo vfo, int tenthsHz) override;

 private:
  HamlibHandle<RigCalls> handle_;
  bool namesVfo_ = false;
};

}  // namespace ky

#pragma once
#include "ephemeris/ephemeris.h"
#include "orbit/utc_instant.h"

namespace ky {

struct Program;

// The position the rotator and the radio act on: the satellite at `instant`
// (the moment the command goes out, to the millisecond) by the orbit model
// in use. The one place the equipment's positions come from.
ModelLook equipmentPosition(const Program& program, UtcInstant instant);

}  // namespace ky

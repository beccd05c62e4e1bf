#pragma once

namespace ky {

// Angle of (x, y) in radians in [0, 2 pi) (2 pi itself only by rounding).
float atan2Full(float y, float x);

// arcsin(u) for u >= 0, 2 pi + arcsin(u) below 0, in radians.
float asinFull(float u);

}  // namespace ky

#pragma once

namespace ky {

// Everything derived once from the settings and the element set.
// (Fields are filled in by the orbit set-up.)
struct OrbitModel {};

}  // namespace ky

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>

#include "platform/key_codes.h"

namespace ky {

// Where a list's cursor goes for a moving key, the list shown `pageRows`
// entries at a time: up and down by one, PgUp and PgDn by a page, Home and
// End to the ends, never past them. nullopt for any other key, and for an
// empty list.
std::optional<std::size_t> movedCursor(const KeyCode& key, std::size_t cursor, std::size_t count,
                                       std::size_t pageRows);

}  // namespace ky

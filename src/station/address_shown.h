// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace ky {

// An address as messages, the journal and the records beside the element
// file show it: a password in it ("http://op:secret@host/path") as three
// stars ("http://op:***@host/path"); the user name, the host and the rest
// as they are. An address without a password comes back unchanged.
//
// Two addresses that differ only in their password show the same: they name
// the same file of the same server for the same user, which is all the
// update compares them for (the time it last had, a wait it was asked for).
std::string addressShown(std::string_view url);

}  // namespace ky

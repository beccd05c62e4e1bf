// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// On a machine without a sound device ALSA's library, which SDL's audio
// opens the device through, prints its own complaints on standard error
// (some nine lines a try: "ALSA lib confmisc.c:855:(parse_card) cannot find
// card '0'" and the like) before SDL can tell the program there is no
// device. This hands ALSA's error reports to a handler that drops them, so
// that the program's own one line says that the tones are silent and why.
// ALSA is loaded by its name at run time, as SDL loads it, and kept loaded
// so that the handler stays in place: the program takes no link to it, and
// where it is not installed nothing is done. Once for the run; call it
// before SDL's audio starts.
void dropAlsaErrorReports();

}  // namespace ky

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pace of the rotator and radio links, in one place, each with why.
#include <chrono>

namespace ky {

// How often a link asks for the reported state (the rotator's position, the
// radio's dial) when nothing else reads it: a rotator that lags or has
// stopped shows within a second, and a dial turned while no frequency goes
// out is taken within a second.
inline constexpr std::chrono::milliseconds kLinkPollPeriod{1000};

// How long a daemon's host has to take part: its name looked up, the
// connection taken and the first reply given. A host switched off or behind
// a dead router (whose connection would take minutes to fail), a silent name
// server, or a peer that talks but not as a daemon, counts as off for that try.
inline constexpr std::chrono::milliseconds kDaemonReplyLimit{2000};

// How long a link waits before it connects again to a daemon that closed
// its connection before saying a word (rigctld 4.5 drops a connection that
// comes while another one ends): the other one's end is over by then.
inline constexpr std::chrono::milliseconds kDaemonAgainWait{50};

// The wait for each reply of a daemon (Hamlib's for rotctld, the program's
// own for rigctld), with no retries: a daemon that has stopped answering is
// seen as lost within a second.
inline constexpr std::chrono::milliseconds kHamlibReplyTimeout{1000};

// How long a lost link waits before it is opened again: long enough that a
// daemon starting up is not hammered, short enough that a pass goes on soon.
inline constexpr std::chrono::milliseconds kLinkRetryPeriod{3000};

// The least time between the starts of two commands: the radio's
// frequencies follow the Doppler shift up to twenty times a second, so that
// at the top of a high pass (170 Hz a second at 435 MHz) its receive
// frequency moves in steps of about the correction step, not of a tenth of a
// second's shift; a radio that answers more slowly is given the newest
// frequency as soon as it has taken the one before. The rotator is commanded
// only when the satellite has moved by its step, at its own slower pace.
inline constexpr std::chrono::milliseconds kRadioSendInterval{50};
inline constexpr std::chrono::milliseconds kRotatorSendInterval{250};

// How far back the frequencies a radio link commanded count as the Doppler
// shift's track, on which a reading is no turn of the dial: another program
// that follows the same satellite on the same daemon sets the dial a little
// before or after this one, up to a few of its settings late.
inline constexpr std::chrono::milliseconds kDopplerTrackSpan{500};

// A link being closed (its address changed, the program ending) finishes
// in the background: its last command delivered, its device closed. After
// this hard limit its socket is shut, so a call that hangs ends and the
// thread with it.
inline constexpr std::chrono::milliseconds kLinkEndLimit{5000};

// At the program's end, how long a connected link is given to deliver its
// last command (the rotator's resting position) before the program goes.
// A link that is not connected is not waited for.
inline constexpr std::chrono::milliseconds kLinkExitWait{1500};

// A link whose state keeps changing (a daemon that answers late) writes at
// most one line on standard error in this time, with the number of changes
// it held back.
inline constexpr std::chrono::milliseconds kLinkLinePeriod{30000};

// The pace of one link; the program's are the constants above, tests take
// quicker ones.
struct LinkTiming {
  std::chrono::milliseconds pollPeriod = kLinkPollPeriod;
  std::chrono::milliseconds retryPeriod = kLinkRetryPeriod;
  std::chrono::milliseconds sendInterval = kRotatorSendInterval;
  std::chrono::milliseconds endLimit = kLinkEndLimit;
  std::chrono::milliseconds linePeriod = kLinkLinePeriod;
};

// The radio's pace: sends up to twenty times a second.
constexpr LinkTiming radioTiming() {
  LinkTiming timing;
  timing.sendInterval = kRadioSendInterval;
  return timing;
}

}  // namespace ky

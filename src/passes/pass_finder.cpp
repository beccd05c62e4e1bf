// SPDX-License-Identifier: GPL-3.0-or-later
#include "passes/pass_finder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ky {

namespace {

// A maximum between steps that stays further below the minimum elevation at
// the nearest step than this, the jitter and the bend of the three steps (or
// a minimum as far above it) cannot hide a crossing.
constexpr double kCloseLookDeg = 0.5;
// The culmination is narrowed until its bracket is this wide.
constexpr std::int64_t kPeakToleranceMillis = 100;
constexpr double kGolden = 0.6180339887498949;

struct Sample {
  std::int64_t millis = 0;
  LookAngles angles;
  double height = 0;  // elevation above the minimum
  bool up() const { return height > 0; }
};

PassPoint pointOf(const Sample& s) {
  return {{s.millis}, s.angles.azimuthDeg, s.angles.elevationDeg, s.angles.rangeRateKmS};
}

// Thrown through the finder when the model fails and the search is to stop
// there.
struct Stopped {
  OrbitEnd end;
};

class Finder {
 public:
  Finder(const LookAt& lookAt, const PassSearchSpan& span, bool stopAtFailure = false)
      : lookAt_(lookAt),
        span_(span),
        step_(std::max<std::int64_t>(1, span.stepMillis)),
        fine_(std::max<std::int64_t>(0, span.fineStepMillis)),
        stopAtFailure_(stopAtFailure) {}

  std::vector<FoundPass> run();
  PassesBeforeEnd runToEnd();

 private:
  Sample sample(std::int64_t millis) const {
    Sample s;
    s.millis = millis;
    if (!stopAtFailure_) {
      s.angles = lookAt_(UtcInstant{millis});
    } else {
      try {
        s.angles = lookAt_(UtcInstant{millis});
      } catch (const OrbitEndFailure& failure) {
        throw Stopped{failure.end};
      } catch (const OrbitFailure& failure) {
        throw Stopped{OrbitEnd{UtcInstant{millis}, failure.what(), false}};
      }
    }
    s.height = double(s.angles.elevationDeg) - span_.minElevationDeg;
    return s;
  }

  // The first millisecond after `a` on b's side of the minimum, by halving
  // (a and b lie on different sides).
  Sample bisect(Sample a, Sample b) const {
    while (b.millis - a.millis > 1) {
      const Sample mid = sample(a.millis + (b.millis - a.millis) / 2);
      (mid.up() == a.up() ? a : b) = mid;
    }
    return b;
  }

  // How long the elevation may flicker across the minimum around a crossing
  // where it changes by `heightDeg` in `millis`.
  std::int64_t flickerMillis(double heightDeg, std::int64_t millis) const {
    if (!(span_.jitterDeg > 0) || fine_ == 0) return 0;
    const double ratePerMilli = std::abs(heightDeg) / double(std::max<std::int64_t>(1, millis));
    const double window = 1.5 * span_.jitterDeg / std::max(ratePerMilli, 1e-12) + 2.0 * double(fine_);
    return window < double(kShortestGapMillis) ? std::int64_t(window) : kShortestGapMillis;
  }

  // The crossing between a sample below the minimum and one above it: AOS
  // when `up` is the later one (the first instant above), LOS when it is the
  // earlier one (the first instant at or below after the last one above).
  // Where the elevation flickers within `flicker` of the crossing, the
  // crossing is the outermost one: the first AOS, the last LOS.
  Sample crossing(Sample down, Sample up, std::int64_t flicker) const {
    const std::int64_t toUp = up.millis > down.millis ? fine_ : -fine_;
    for (std::int64_t t = down.millis + toUp; fine_ > 0 && (t - up.millis) * toUp < 0; t += toUp) {
      const Sample s = sample(t);
      if (s.up()) {
        up = s;
        break;
      }
      down = s;
    }
    for (std::int64_t t = down.millis - toUp, quiet = fine_; flicker > 0 && quiet < flicker; t -= toUp) {
      const Sample s = sample(t);
      if (s.up()) {
        up = s;
        quiet = 0;
      } else {
        if (quiet == 0) down = s;
        quiet += fine_;
      }
    }
    return up.millis > down.millis ? bisect(down, up) : bisect(up, down);
  }

  struct Extreme {
    Sample onGrid;   // the best of the fine steps (the seed where there are none)
    Sample refined;  // narrowed to well under a second, at least as good
  };

  // The highest (or lowest) point in [from, to]: the best of a look at every
  // fine step, then golden-section search around it. `seed` is a known
  // sample inside that competes with the ones evaluated. Whether a pass
  // between the steps is up is judged on the fine steps, as the crossings
  // are: a flicker of the jitter between two of them is no pass.
  Extreme extreme(std::int64_t from, std::int64_t to, const Sample& seed, bool highest) const {
    const auto better = [highest](const Sample& x, const Sample& y) {
      return highest ? x.height > y.height : x.height < y.height;
    };
    Sample best = seed;
    if (fine_ > 0) {
      for (std::int64_t t = from; t <= to; t += fine_) {
        const Sample s = sample(t);
        if (better(s, best)) best = s;
      }
      from = std::max(from, best.millis - fine_);
      to = std::min(to, best.millis + fine_);
    }
    const Sample onGrid = best;
    double a = double(from), b = double(to);
    Sample c = sample(std::llround(b - kGolden * (b - a)));
    Sample d = sample(std::llround(a + kGolden * (b - a)));
    for (;;) {
      if (better(c, best)) best = c;
      if (better(d, best)) best = d;
      if (b - a <= double(kPeakToleranceMillis)) break;
      if (better(c, d)) {
        b = double(d.millis);
        d = c;
        c = sample(std::llround(b - kGolden * (b - a)));
      } else {
        a = double(c.millis);
        c = d;
        d = sample(std::llround(a + kGolden * (b - a)));
      }
    }
    return {fine_ > 0 ? onGrid : best, best};
  }

  void rise(const Sample& aos, const std::optional<Sample>& peak = std::nullopt) {
    const bool bridged = ended_ && aos.millis - pass_.los.at.unixMillis < kShortestGapMillis;
    if (!bridged) {
      flush();
      pass_ = FoundPass{};
      pass_.aos = pointOf(aos);
      best_.reset();
      peak_.reset();
    }
    ended_ = false;
    open_ = true;
    if (peak && (!peak_ || peak->height > peak_->height)) peak_ = peak;
  }

  // The open pass has set; it ends there unless it rises again soon.
  void set(const Sample& los) {
    if (!open_) return;
    open_ = false;
    ended_ = true;
    pass_.los = pointOf(los);
  }

  // The ended pass, with its culmination, kept when it is up within the span.
  void flush() {
    if (!ended_) return;
    ended_ = false;
    const bool alwaysUp = !pass_.aosFound && !pass_.losFound;
    const std::optional<Sample>& best = alwaysUp ? spanBest_ : best_;
    std::optional<Sample> top = peak_;
    if (best) {
      const std::int64_t low = alwaysUp ? span_.from.unixMillis : pass_.aos.at.unixMillis;
      const std::int64_t high = alwaysUp ? span_.to.unixMillis : pass_.los.at.unixMillis;
      const Sample found =
          extreme(std::max(low, best->millis - step_), std::min(high, best->millis + step_), *best, true).refined;
      if (!top || found.height > top->height) top = found;
    }
    pass_.culmination = top ? pointOf(*top) : pass_.aos;
    const bool wanted = (pass_.los.at > span_.from || !pass_.losFound) && pass_.aos.at < span_.to;
    if (wanted && passes_.size() < span_.maxPasses) passes_.push_back(pass_);
  }

  // Looks at the three latest samples: a crossing between the last two, or a
  // hidden pair of them around the middle one.
  void examine(const Sample& prev2, const Sample& prev1, const Sample& cur, bool havePrev2) {
    if (prev1.up() != cur.up()) {
      const std::int64_t flicker = flickerMillis(cur.height - prev1.height, step_);
      if (cur.up()) rise(crossing(prev1, cur, flicker));
      else set(crossing(cur, prev1, flicker));
      return;
    }
    if (!havePrev2 || prev2.up() != prev1.up()) return;
    // How far the extreme between the steps may lie beyond the middle one:
    // about half the second difference for a parabola, and the jitter.
    const double bend = std::abs(prev2.height - 2 * prev1.height + cur.height);
    const double reach = kCloseLookDeg + span_.jitterDeg + bend;
    if (!prev1.up() && prev2.height < prev1.height && prev1.height >= cur.height && prev1.height > -reach) {
      // A short pass between the steps, one that only grazes the minimum.
      const Extreme peak = extreme(prev2.millis, cur.millis, prev1, true);
      const Sample& top = peak.onGrid;
      if (top.up()) {
        rise(crossing(prev2, top, flickerMillis(top.height - prev2.height, top.millis - prev2.millis)),
             peak.refined);
        set(crossing(cur, top, flickerMillis(top.height - cur.height, cur.millis - top.millis)));
      }
    } else if (prev1.up() && prev2.height > prev1.height && prev1.height <= cur.height && prev1.height < reach) {
      // A dip below the minimum between the steps.
      const Sample low = extreme(prev2.millis, cur.millis, prev1, false).onGrid;
      if (!low.up()) {
        set(crossing(low, prev2, flickerMillis(prev2.height - low.height, low.millis - prev2.millis)));
        rise(crossing(low, cur, flickerMillis(cur.height - low.height, cur.millis - low.millis)));
      }
    }
  }

  const LookAt& lookAt_;
  const PassSearchSpan& span_;
  const std::int64_t step_;
  const std::int64_t fine_;
  const bool stopAtFailure_;
  std::vector<FoundPass> passes_;
  bool open_ = false;   // up now
  bool ended_ = false;  // set, not yet kept: it may rise again within the gap
  FoundPass pass_;
  std::optional<Sample> best_;      // highest step sample of the pass
  std::optional<Sample> spanBest_;  // highest step sample within [from, to]
  std::optional<Sample> peak_;      // the highest point of a pass between steps
};

std::vector<FoundPass> Finder::run() {
  const std::int64_t from = span_.from.unixMillis;
  const std::int64_t to = span_.to.unixMillis;
  const std::int64_t edge = std::max<std::int64_t>(0, span_.edgeLimitMillis);
  if (to <= from || span_.maxPasses == 0) return {};

  // The scan begins with the satellite down for longer than a gap: one step
  // before `from`, or, when it is up then (or soon before), before its rise.
  std::int64_t begin = from - step_;
  bool upSinceBefore = false;
  const std::int64_t downSteps = kShortestGapMillis / step_ + 2;
  std::int64_t down = 0;
  for (std::int64_t t = from; down < downSteps; t -= step_) {
    if (t < from - edge) {
      upSinceBefore = true;
      break;
    }
    down = sample(t).up() ? 0 : down + 1;
    begin = t;
  }
  if (upSinceBefore) {
    // The earliest step within the limit, up or not.
    begin = from - (edge / step_) * step_;
  }

  Sample prev2, prev1;
  int seen = 0;
  for (std::int64_t t = begin;; t += step_) {
    const Sample cur = sample(t);
    if (seen == 0 && upSinceBefore && cur.up()) {
      rise(cur);
      pass_.aosFound = false;
    }
    if (seen >= 1) examine(prev2, prev1, cur, seen >= 2);
    if (ended_ && t - pass_.los.at.unixMillis >= kShortestGapMillis) flush();
    if (passes_.size() >= span_.maxPasses) break;
    if (open_ && pass_.aos.at >= span_.to) break;  // the next pass begins after the span
    if (open_ && cur.up() && (!best_ || cur.height > best_->height)) best_ = cur;
    if (cur.up() && t >= from && t <= to && (!spanBest_ || cur.height > spanBest_->height)) spanBest_ = cur;
    if (!open_ && !ended_ && t >= to + 2 * step_) break;
    if (open_ && t > to + edge) {
      pass_.los = pointOf(cur);
      pass_.losFound = false;
      open_ = false;
      ended_ = true;
      break;
    }
    prev2 = prev1;
    prev1 = cur;
    ++seen;
  }
  if (!open_) flush();
  return std::move(passes_);
}

PassesBeforeEnd Finder::runToEnd() {
  try {
    return {run(), std::nullopt};
  } catch (const Stopped& stopped) {
    // A pass that has set is whole; one still up is cut by the end.
    const bool cut = open_;
    if (ended_) {
      try {
        flush();
      } catch (const Stopped&) {
        // Its culmination could not be looked at: left out.
      }
    }
    PassesBeforeEnd result{std::move(passes_), std::nullopt};
    if (cut || stopped.end.at < span_.to) result.orbitEnd = stopped.end;
    return result;
  }
}

}  // namespace

std::vector<FoundPass> findPasses(const LookAt& lookAt, const PassSearchSpan& span) {
  return Finder(lookAt, span).run();
}

PassesBeforeEnd findPassesBeforeEnd(const LookAt& lookAt, const PassSearchSpan& span) {
  if (span.to <= span.from || span.maxPasses == 0) return {};
  return Finder(lookAt, span, true).runToEnd();
}

void fitScanToModel(PassSearchSpan& span, ModelChoice modelInUse) {
  const PassSearchSpan classic;
  const bool smooth = modelInUse == ModelChoice::Sgp4;
  span.fineStepMillis = smooth ? 0 : classic.fineStepMillis;
  span.jitterDeg = smooth ? 0 : classic.jitterDeg;
}

void fitScanToSatellite(PassSearchSpan& span, const ElementSet& elements, ModelChoice modelInUse) {
  span.stepMillis = passStepMillisFor(elements);
  fitScanToModel(span, modelInUse);
}

std::int64_t passStepMillisFor(const ElementSet& elements) {
  const double n = elements.meanMotionRevPerDay;
  const double e = elements.eccentricity;
  constexpr std::int64_t kDefault = 60'000, kShortest = 10'000, kLongest = 600'000;
  if (!(n > 0) || !(e >= 0 && e < 1)) return kDefault;
  // Angular speed at perigee over the mean motion.
  const double fastest = (1 + e) * (1 + e) / std::pow(1 - e * e, 1.5);
  const double turnMillis = double(kMillisPerDay) / (n * fastest);
  // Whole seconds, so that the fine looks fall on the seconds of the start.
  const double step = std::floor(turnMillis / 90 / 1000) * 1000;
  if (!(step < double(kLongest))) return kLongest;
  return std::max(kShortest, std::int64_t(step));
}

}  // namespace ky

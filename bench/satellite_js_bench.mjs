// SPDX-License-Identifier: GPL-3.0-or-later
// Times satellite.js's SGP4 on the low-orbit set of bench/sgp4_bench.cpp over
// the same schedule (one call per minute of the ten days after the epoch).
// Run by bench/satellite_js_bench.sh from the folder it installed
// satellite.js into; prints one JSON line of nanoseconds per call.
import { propagate, sgp4, twoline2satrec } from 'satellite.js';

const line1 = '1 25544U 98067A   26001.50000000  .00016717  00000-0  30146-3 0  9993';
const line2 = '2 25544  51.6400 100.0000 0005000  90.0000 270.0000 15.50000000500008';
const satrec = twoline2satrec(line1, line2);
const epochMs = Date.UTC(2026, 0, 1, 12, 0, 0);
const minutes = 14400;

let sink = 0;
function nanosecondsPerCall(call) {
  for (let i = 0; i < 300000; ++i) sink += call(i);
  let best = Infinity;
  for (let round = 0; round < 7; ++round) {
    const n = 1000000;
    const start = process.hrtime.bigint();
    for (let i = 0; i < n; ++i) sink += call(i);
    best = Math.min(best, Number(process.hrtime.bigint() - start) / n);
  }
  return best;
}

const sgp4Ns = nanosecondsPerCall((i) => sgp4(satrec, i % (minutes + 1)).position.x);
const propagateNs = nanosecondsPerCall((i) => propagate(satrec, new Date(epochMs + (i % minutes) * 60000)).position.x);
console.log(JSON.stringify({ sgp4Ns, propagateNs, sink: Number.isFinite(sink) }));

// A curve's points kept as backprop-plot keeps a long record's passes (kept_passes in
// backprop_record/record.hpp, the live pictures' table's "backprop kept passes"): all of
// them up to kept, beyond that every stride-th from the first, stride a power of 2, and
// always the last, so that a run of any length is drawn in bounded time and memory. The
// page keeps the curve; the program's worker keeps the same count of passes, so that it
// reads only the passes the page will keep, and the newest.

// Points [index, ...values], index counted from 1, added in order of index.
export function thinned_curve(kept) {
  let points = [];
  let stride = 1;
  let last = null;
  return {
    // Whether the point is kept (else it stays only while it is the last).
    add(point) {
      last = point;
      if ((point[0] - 1) % stride !== 0) return false;
      if (points.length === kept) {
        points = points.filter((_, n) => n % 2 === 0);
        stride *= 2;
        if ((point[0] - 1) % stride !== 0) return false;
      }
      points.push(point);
      return true;
    },
    // Whether a point of index would be kept, were it added next.
    keeps: (index) => (index - 1) % (points.length === kept ? 2 * stride : stride) === 0,
    // The points kept, and the last where it is off the stride.
    points: () => (last === null || points.at(-1) === last ? points : [...points, last]),
    clear() {
      points = [];
      stride = 1;
      last = null;
    },
  };
}

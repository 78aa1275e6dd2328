// The record reader. A record is, after a blank first line: passes, each the trace of
// every pattern (iteration line, desired and actual output) and then its report (each
// pattern's error, the pass total); the end message; the weight listings; the final
// trace of every pattern. Blank lines are skipped, up to 100 in a row; every other line
// must be in place, and every number within what backprop can write in its place. A
// training set of no pattern gives one pass of no trace, with a total of 0. A line may
// end in CR LF, as a copy saved on Windows does.
#include "backprop_record/record.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "backprop/messages.hpp"
#include "backprop_record/line_match.hpp"
#include "backprop_record/messages.hpp"

namespace {

namespace bm = backprop_messages;
namespace rm = record_messages;

// What backprop can write in one kind of number of its record; any other value is no
// record's, and no infinity or NaN ever reaches a reader's user.
struct number_kind {
  double low;   // the least value
  double high;  // the greatest
  bool whole;   // only integers: a desired output, read as a 16-bit integer
  const char* expected;

  [[nodiscard]] bool holds(double value) const {
    // "-0.000" is printf's text of a small negative value: never an output, an error or
    // a total, and no integer.
    if (std::signbit(value) && (low >= 0.0 || whole) && value == 0.0) return false;
    return value >= low && value <= high && (!whole || value == std::trunc(value));
  }
};

constexpr double largest_desired = INT16_MAX;
constexpr double least_desired = INT16_MIN;
// An output is 1 / (e + 1), e >= 0; an error sums its outputs' distances from desired
// outputs, the pass total its patterns' errors.
constexpr double largest_pattern_error = output_count * (1.0 - least_desired);
constexpr double largest_pass_total = max_patterns * largest_pattern_error;
static_assert(largest_pattern_error == 262152.0 && largest_pass_total == 2621520.0,
              "the bounds as the messages tell them");
// Far beyond any weight a run of backprop can reach (a presentation moves an output
// weight by 10^5 at most, a middle one by 10^4 times its output weights' sizes summed),
// and small enough that a net input of 35 such weights times inputs of at most 0.9, times
// the gain 5, is still a finite double.
constexpr double largest_weight = 1e306;
static_assert(5.0 * input_count * 0.9 * largest_weight < 1.7e308);

constexpr number_kind desired_kind = {least_desired, largest_desired, true,
                                      rm::expected_desired_value};
constexpr number_kind output_kind = {0.0, 1.0, false, rm::expected_output_value};
constexpr number_kind pattern_error_kind = {0.0, largest_pattern_error, false,
                                            rm::expected_pattern_error_value};
constexpr number_kind pass_total_kind = {0.0, largest_pass_total, false,
                                         rm::expected_pass_total_value};
constexpr number_kind weight_kind = {-largest_weight, largest_weight, false,
                                     rm::expected_weight_value};

// The longest line of a record: a middle neurode's line of weights, a blank and then
// " %8.3f " each, at their largest size (a sign, 307 digits, the point and 3 decimals),
// and a CR. A longer line is refused as soon as it is seen.
constexpr std::size_t longest_weight = 312;
constexpr std::size_t line_capacity = 1 + line_length * (1 + longest_weight + 1) + 1;
static_assert(line_capacity == 1572, "the bound as the message tells it");
// backprop writes no two blank lines in a row; a copy edited by hand may hold some more,
// but a file of line ends without end is left at once.
constexpr int most_blank_lines = 100;

class record_parser {
 public:
  // ending_only: the passes after the first may be skipped up to the record's last
  // ending_window bytes (read_record_ending).
  record_parser(std::FILE* file, backprop_record& record, bool ending_only)
      : file_(file), record_(record), ending_only_(ending_only) {}

  // Whether the reading skipped passes.
  [[nodiscard]] bool skipped() const { return skipped_; }

  void read() {
    record_ = {};
    record_.stride = 1;
    read_parts();
    // The last pass is kept even off the stride, so that the curve ends where the run did.
    if (last_pass_.pass > 0 && record_.passes.back().pass != last_pass_.pass)
      record_.passes.push_back(last_pass_);
  }

 private:
  void read_parts() {
    if (!advance(record_end::inside_pass)) {
      if (line_number_ == 0 && record_.end != record_end::read_failed)
        record_.end = record_end::empty;
      return;
    }
    if (!read_passes()) return;
    if (!read_weights()) return;
    read_final_traces();
  }

  // Keeps the pass if it is on the stride, first thinning the table when it is full.
  void keep_pass(pass_row& row) {
    row.pass = ++record_.pass_count;
    last_pass_ = row;
    std::vector<pass_row>& kept = record_.passes;
    if ((row.pass - 1) % record_.stride != 0) return;
    if (kept.size() == kept_passes) {
      // Every other pass kept goes: passes 1, 1 + 2 * stride, ... stay.
      for (std::size_t n = 0; 2 * n < kept.size(); ++n) kept[n] = kept[2 * n];
      kept.resize((kept.size() + 1) / 2);
      record_.stride *= 2;
      if ((row.pass - 1) % record_.stride != 0) return;
    }
    kept.push_back(row);
  }

  // The next line that is not blank becomes the current one. At the end of the file the
  // reading stops, the record ending in the part where; at a read error it stops as
  // read_failed, wherever the error fell; at a line too long, or at too many blank lines
  // in a row, as not_a_record.
  bool advance(record_end where) {
    for (int blank = 0;; ++blank) {
      if (!read_line()) {
        record_.end = record_.read_error != 0 ? record_end::read_failed : where;
        record_.line = line_number_;
        return false;
      }
      if (too_long_) return reject(rm::expected_short_line);
      if (length_ > 0) return true;
      if (blank == most_blank_lines) return reject(rm::expected_few_blank_lines);
    }
  }

  // One line into text_, without its line end; false when the file has no more, or when
  // reading it failed (read_error set): a line cut by an error is never taken for a
  // line cut by the end of the file. The reading stops at a line longer than any of a
  // record (too_long_ set), so that a device or a file of one endless line is left at
  // once.
  bool read_line() {
    length_ = 0;
    too_long_ = false;
    int c = 0;
    while ((c = std::getc(file_)) != EOF && c != '\n') {
      if (length_ == line_capacity) {
        too_long_ = true;
        break;
      }
      text_[length_++] = static_cast<char>(c);
    }
    if (c == EOF && std::ferror(file_) != 0) {
      record_.read_error = errno != 0 ? errno : EIO;
      return false;
    }
    last_ = c == EOF;
    if (last_ && length_ == 0) return false;
    if (length_ > 0 && text_[length_ - 1] == '\r') --length_;
    ++line_number_;
    return true;
  }

  // A match of the current line, to be followed by its formats.
  [[nodiscard]] line_match current() const { return {std::string_view(text_, length_), last_}; }

  // Whether the first count numbers of a line that matched are of the kind; when one is
  // not, the reading stops.
  bool numbers_of(const line_match& line, int count, const number_kind& kind) {
    for (int n = 0; n < count; ++n)
      if (!kind.holds(line.number(n))) return reject(kind.expected);
    return true;
  }

  // Whether the current line matched. When it did not, the reading stops: the record
  // ends in the part where if the line was cut short, else it is not a record, for the
  // line should have been what expected names.
  bool accept(const line_match& line, record_end where, const char* expected) {
    const match result = line.result();
    if (result == match::yes) return true;
    if (result == match::no) return reject(expected);
    record_.end = where;
    record_.line = line_number_;
    return false;
  }

  // The reading stops: the current line is not a line of a record; expected names what
  // should have been there.
  bool reject(const char* expected) {
    record_.end = record_end::not_a_record;
    record_.expected = expected;
    record_.line = line_number_;
    return false;
  }

  static bool is_iteration_line(line_match& line) {
    return line.follow(bm::iteration).result() == match::yes;
  }

  // One trace, from its iteration line, which must be numbered iteration; its desired
  // and actual outputs into desired and actual, where they are not null.
  bool read_trace(std::int64_t iteration, record_end where, double* desired, double* actual) {
    line_match heading = current();
    heading.follow(bm::iteration);
    if (!accept(heading, where, rm::expected_iteration)) return false;
    if (heading.integer(0) != iteration) return reject(rm::expected_next_iteration);
    if (!advance(where)) return false;
    line_match desired_line = current();
    desired_line.follow(bm::desired_label).follow(bm::output_value, output_count);
    if (!accept(desired_line, where, rm::expected_desired) ||
        !numbers_of(desired_line, output_count, desired_kind) || !advance(where))
      return false;
    line_match actual_line = current();
    actual_line.follow(bm::actual_label).follow(bm::output_value, output_count);
    if (!accept(actual_line, where, rm::expected_actual) ||
        !numbers_of(actual_line, output_count, output_kind))
      return false;
    for (int k = 0; k < output_count; ++k) {
      if (desired != nullptr) desired[k] = desired_line.number(k);
      if (actual != nullptr) actual[k] = actual_line.number(k);
    }
    return true;
  }

  // Every pass, up to the line after the last: the end message.
  bool read_passes() {
    constexpr record_end where = record_end::inside_pass;
    for (;;) {
      // The traces: as many as there are patterns, which the first pass tells (at most 10,
      // and none for an empty training set).
      const int limit = pattern_count_known_ ? record_.pattern_count : max_patterns;
      int traces = 0;
      while (traces < limit) {
        line_match next = current();
        if (!is_iteration_line(next)) {
          if (next.result() == match::cut) return accept(next, where, rm::expected_iteration);
          break;
        }
        double* desired = pattern_count_known_ ? nullptr : record_.desired_output[traces];
        if (!read_trace(last_iteration_ + 1, where, desired, nullptr)) return false;
        ++last_iteration_;
        ++traces;
        if (!advance(where)) return false;
      }
      if (!pattern_count_known_) record_.pattern_count = static_cast<std::int16_t>(traces);
      pattern_count_known_ = true;
      if (traces < record_.pattern_count) return reject(rm::expected_iteration);

      // The report.
      pass_row row = {};
      row.iteration = last_iteration_;
      for (int p = 0; p < record_.pattern_count; ++p) {
        line_match error = current();
        error.follow(bm::pattern_error);
        if (!accept(error, where, rm::expected_pattern_error)) return false;
        if (error.integer(0) != p) return reject(rm::expected_pattern_error);
        if (!numbers_of(error, 1, pattern_error_kind)) return false;
        row.pattern_error[p] = error.number(0);
        if (!advance(where)) return false;
      }
      line_match total = current();
      total.follow(bm::pass_total);
      if (!accept(total, where, traces == 0 ? rm::expected_iteration : rm::expected_pass_total))
        return false;
      if (!numbers_of(total, 1, pass_total_kind)) return false;
      row.total = total.number(0);
      keep_pass(row);

      // Another pass, or the end of training.
      if (!advance(record_end::after_pass)) return false;
      line_match next = current();
      if (is_iteration_line(next)) {
        if (ending_only_ && record_.pass_count == 1 && !skip_to_ending()) return false;
        continue;
      }
      if (next.result() == match::cut) return accept(next, where, rm::expected_iteration);
      return read_end_message();
    }
  }

  // The reading stops at an error of the file, errno's.
  bool stop_at_error() {
    record_.read_error = errno != 0 ? errno : EIO;
    record_.end = record_end::read_failed;
    record_.line = line_number_;
    return false;
  }

  // Called at the iteration line that starts the second pass. Where the record is a
  // regular file that goes on for more than ending_window bytes, the reading jumps to the
  // first pass that starts in its last ending_window bytes, after a pass total line, and
  // goes on from that pass's iteration line, whose number must start a pass. False when
  // no such pass is found there (the reading then stops as for a line not in place).
  bool skip_to_ending() {
    struct stat status = {};
    const off_t here = ftello(file_);
    if (record_.pattern_count == 0 || here < 0 || fstat(fileno(file_), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_size - here <= ending_window)
      return true;
    skipped_ = true;
    // One byte before the window, so that a line starting at the window's start is whole.
    errno = 0;
    if (fseeko(file_, status.st_size - ending_window - 1, SEEK_SET) != 0) return stop_at_error();
    int c = 0;
    while ((c = std::getc(file_)) != EOF && c != '\n') {
    }
    if (c == EOF)
      return std::ferror(file_) != 0 ? stop_at_error() : reject(rm::expected_pass_total);
    for (;;) {
      if (!advance(record_end::inside_pass)) return false;
      line_match total = current();
      if (total.follow(bm::pass_total).result() == match::yes) break;
    }
    if (!advance(record_end::inside_pass)) return false;
    line_match heading = current();
    heading.follow(bm::iteration);
    if (!accept(heading, record_end::inside_pass, rm::expected_iteration)) return false;
    const std::int64_t first = heading.integer(0);
    if (first <= last_iteration_ || (first - 1) % record_.pattern_count != 0)
      return reject(rm::expected_next_iteration);
    last_iteration_ = first - 1;
    return true;
  }

  bool read_end_message() {
    constexpr record_end where = record_end::inside_weights;
    line_match complete = current();
    complete.follow(bm::training_complete);
    line_match error = current();
    error.follow(bm::learning_error);
    record_.learning_error = error.result() == match::yes;
    const line_match& end = record_.learning_error ? error : complete;
    if (!accept(end, where, rm::expected_end)) return false;
    end_iteration_ = end.integer(record_.learning_error ? 1 : 0);
    return end_iteration_ == last_iteration_ + 1 || reject(rm::expected_end_count);
  }

  // A heading line of a weight listing.
  bool read_heading(const char* format, int neurode) {
    if (!advance(record_end::inside_weights)) return false;
    line_match heading = current();
    heading.follow(format);
    if (!accept(heading, record_end::inside_weights, rm::expected_weights)) return false;
    return neurode < 0 || heading.integer(0) == neurode || reject(rm::expected_weights);
  }

  // A line of count weights, into weights.
  bool read_weight_line(double* weights, int count, const char* prefix) {
    if (!advance(record_end::inside_weights)) return false;
    line_match line = current();
    line.follow(prefix).follow(bm::weight, count);
    if (!accept(line, record_end::inside_weights, rm::expected_weights) ||
        !numbers_of(line, count, weight_kind))
      return false;
    for (int n = 0; n < count; ++n) weights[n] = line.number(n);
    return true;
  }

  bool read_weights() {
    if (!read_heading(bm::middle_heading, -1)) return false;
    for (int i = 0; i < middle_count; ++i) {
      if (!read_heading(bm::mid_neurode, i)) return false;
      for (int line = 0; line < line_count; ++line)
        if (!read_weight_line(
                &record_.mid_weights[i][static_cast<std::ptrdiff_t>(line) * line_length],
                line_length, bm::weight_line))
          return false;
    }
    if (!read_heading(bm::output_heading, -1)) return false;
    for (int k = 0; k < output_count; ++k) {
      if (!read_heading(bm::out_neurode, k)) return false;
      if (!read_weight_line(record_.out_weights[k], middle_count, "")) return false;
    }
    record_.weights_posted = true;
    return true;
  }

  // The final showing of every pattern, all under the end message's iteration number.
  void read_final_traces() {
    constexpr record_end where = record_end::inside_final;
    for (int p = 0; p < record_.pattern_count; ++p)
      if (!advance(where) || !read_trace(end_iteration_, where, nullptr, record_.final_output[p]))
        return;
    record_.responses_posted = record_.pattern_count > 0;
    if (advance(record_end::complete)) reject(rm::expected_end_of_file);
  }

  std::FILE* file_;
  backprop_record& record_;
  const bool ending_only_;
  // The passes between the first and the window's were skipped.
  bool skipped_ = false;
  char text_[line_capacity] = {};
  std::size_t length_ = 0;
  bool too_long_ = false;
  // The current line is the file's last and has no line end.
  bool last_ = false;
  std::int64_t line_number_ = 0;
  // The latest whole pass, kept or not.
  pass_row last_pass_ = {};
  // The first pass has been read, so pattern_count holds.
  bool pattern_count_known_ = false;
  // The iteration number of the latest trace of the training, 0 before the first.
  std::int64_t last_iteration_ = 0;
  // The iteration count of the end message.
  std::int64_t end_iteration_ = 0;
};

}  // namespace

void read_record(std::FILE* file, backprop_record& record) {
  record_parser parser(file, record, false);
  parser.read();
}

void read_record_ending(std::FILE* file, backprop_record& record) {
  record_parser parser(file, record, true);
  parser.read();
  if (!parser.skipped() || record.end == record_end::complete ||
      record.end == record_end::inside_final || record.end == record_end::read_failed)
    return;
  // A record cut short or not a record is told as the whole reading tells it, at its line.
  std::clearerr(file);
  if (fseeko(file, 0, SEEK_SET) != 0) {
    record = {};
    record.read_error = errno != 0 ? errno : EIO;
    record.end = record_end::read_failed;
    return;
  }
  read_record(file, record);
}

// The tables.
#include "backprop_recall/tables.hpp"

#include "backprop_recall/display.hpp"
#include "backprop_recall/messages.hpp"
#include "backprop_recall/recall.hpp"
#include "backprop_record/pattern_names.hpp"
#include "backprop_record/response_greys.hpp"
#include "output_set/output_set.hpp"
#include "text/formatted.hpp"

namespace rm = recall_messages;

// The header and the rows are built by separate loops, so a column added, dropped or moved in one
// must change in the other in the same place, or the fields no longer stand under their names.
std::string letters_table(const recall_state& state) {
  std::string text = "pattern\twanted";
  for (int k = 0; k < output_count; ++k) append_format(text, "\toutput %d", k);
  text += "\treads as\tright\tpixels";
  for (const char* column : {"desired", "bit", "grey"})
    for (int k = 0; k < output_count; ++k) append_format(text, "\t%s %d", column, k);
  text += '\n';
  for (int p = 0; p < state.network.pattern_count; ++p) {
    char wanted[16];
    char reads_as[16];
    // spelled_code gives -1 when a desired output is neither 0 nor 1, so character_text is handed
    // -1 as well as codes from 0 to 255.
    character_text(spelled_code(state.network.desired_output[p]), wanted, sizeof wanted);
    character_text(code_of(state.response[p]), reads_as, sizeof reads_as);
    append_format(text, "%d\t%s", p, wanted);
    for (const double output : state.response[p]) append_format(text, "\t%.3f", output);
    append_format(text, "\t%s\t%d\t", reads_as, state.right[p] ? 1 : 0);
    // No tab goes between the pixels, which keeps them all in the one field.
    for (const double input : state.letters[p]) text += pixel_shown(input);
    for (const double desired : state.network.desired_output[p])
      append_format(text, "\t%d", static_cast<int>(desired));
    for (const double output : state.response[p]) append_format(text, "\t%d", bit_of(output));
    for (const double output : state.response[p])
      append_format(text, "\t%d", response_grey(output));
    text += '\n';
  }
  return text;
}

std::string noise_table(const recall_state& state) {
  std::string text = "pattern\tflipped\ttrials\tright\n";
  const int count = state.network.pattern_count;
  // Without curve only the run at state.flipped was made, and the other rows of copies_right hold
  // no counts of a run. With curve and flipped 10, the loop gives 11 blocks, 0 to 10.
  const int first = state.curve ? 0 : state.flipped;
  for (int flipped = first; flipped <= state.flipped; ++flipped) {
    std::int64_t right = 0;
    for (int p = 0; p < count; ++p) {
      append_format(text, "%d\t%d\t%d\t%d\n", p, flipped, state.trials,
                    state.copies_right[flipped][p]);
      right += state.copies_right[flipped][p];
    }
    // The row sums the letters: 100 trials of 10 letters give 1000 in the trials field. The cast
    // makes the product the long long that %lld needs.
    append_format(text, "%s\t%d\t%lld\t%lld\n", rm::all_letters, flipped,
                  static_cast<long long>(state.trials) * count, static_cast<long long>(right));
  }
  return text;
}

std::string texts_table(const recall_state& state) {
  std::string text = "part\tnumber\ttext\n";
  // The two tabs in a row leave the number field empty, so that each row keeps three fields.
  append_format(text, "curve picture\t\t%s\n", rm::curve_picture);
  text += "curve title\t\t";
  // curve_title is itself a format that takes the trials, so it is appended on its own; the line
  // end follows at the start of the next format.
  append_format(text, rm::curve_title, state.trials);
  append_format(text, "\ncurve xlabel\t\t%s\n", rm::curve_xlabel);
  append_format(text, "curve ylabel\t\t%s\n", rm::curve_ylabel);
  append_format(text, "all letters\t%s\t%s\n", rm::all_letters, rm::curve_all_letters);
  for (int p = 0; p < state.network.pattern_count; ++p)
    append_format(text, "letter\t%d\t%s\n", p,
                  pattern_name(p, state.network.desired_output[p]).c_str());
  return text;
}

outcome write_tables(const recall_state& state) {
  output_set set;
  outcome made = stage_file(set, rm::letters_table, letters_table(state));
  // The counts exist only after a noise run, so the other two tables depend on one.
  if (made.ok() && (state.noise || state.curve)) {
    made = stage_file(set, rm::noise_table, noise_table(state));
    if (made.ok()) made = stage_file(set, rm::texts_table, texts_table(state));
  }
  // One failed staging drops the files staged before it too; nothing is committed unless every
  // stage succeeded.
  if (!made.ok()) {
    discard_files(set);
    return made;
  }
  return commit_files(set);
}

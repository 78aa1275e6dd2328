// The training reports. Each record, report line and listing is assembled whole and then
// handed to stdio; where a line goes to both channels, the console comes first.
#include "backprop/reports.hpp"

#include <cstdio>
#include <string_view>

#include "backprop/messages.hpp"
#include "common/report_text.hpp"

namespace bm = backprop_messages;

// Desired outputs stay fixed during training, so their text is made once here and write_trace only
// copies it, which spares eight conversions at each presentation.
void format_desired_outputs(backprop_state& state) {
  for (std::int16_t p = 0; p < state.pattern_count; ++p) {
    report_text desired;
    desired.add<bm::desired_label>();
    desired.add_each<bm::output_value>(state.desired_output[p]);
    // The outputs are 16-bit integers, so the text always fits: at most 115 bytes, for
    // eight of -32768.
    state.desired_length[p] = static_cast<std::uint8_t>(
        desired.text().copy(state.desired_text[p], sizeof state.desired_text[p]));
  }
}

// Training calls this before the iteration is advanced, so a record carries its own presentation's
// number. In the final showing the counter stands still and all the records share one number.
void write_trace(const backprop_state& state, std::int16_t p) {
  report_text trace(state.out_file);
  trace.add<bm::iteration>(state.iteration);
  // The stored text has no terminating zero, so it must be passed with its length.
  trace.add_text({state.desired_text[p], state.desired_length[p]});
  trace.add<bm::actual_label>();
  trace.add_each<bm::output_value>(state.actual_output);
  trace.add<bm::line_end>();
}

// The counter has already moved past the pass: after a first pass of ten patterns this shows 11.
void write_pass_heading(const backprop_state& state) {
  report_text(stdout).add<bm::iteration>(state.iteration);
}

void write_pattern_error(const backprop_state& state, std::int16_t p) {
  report_text(stdout, state.out_file).add<bm::pattern_error>(p, state.pattern_error[p]);
}

// The total is only reported. Completion is tested pattern by pattern, so ten errors of 0.5 give a
// total of 5.0 and still end training.
void write_pass_total(const backprop_state& state, double total) {
  report_text(stdout, state.out_file).add<bm::pass_total>(total);
}

// Called once learn_state is no longer 0, so the second branch stands for 1.
void write_end_message(const backprop_state& state) {
  report_text end(stdout, state.out_file);
  if (state.learn_state == -1)
    end.add<bm::learning_error>(state.learn_state, state.iteration);
  else
    end.add<bm::training_complete>(state.iteration);
  // The message must be handed over before the notice below goes straight to stdout, or the
  // console would show them in the wrong order.
  end.write_out();
  std::fputs(bm::posting_weights, stdout);
}

void post_middle_weights(const backprop_state& state) {
  report_text listing(state.out_file);
  listing.add<bm::middle_heading>();
  for (int i = 0; i < middle_count; ++i) {
    listing.add<bm::mid_neurode>(i);
    for (int line = 0; line < line_count; ++line) {
      listing.add<bm::weight_line>();
      for (int c = 0; c < line_length; ++c)
        listing.add<bm::weight>(state.mid_weights[i][line * line_length + c]);
    }
  }
}

void post_output_weights(const backprop_state& state) {
  report_text listing(state.out_file);
  listing.add<bm::output_heading>();
  for (int k = 0; k < output_count; ++k) {
    listing.add<bm::out_neurode>(k);
    // The weights come in the order of the middle neurodes they lead from, 0 to 3.
    for (const double weight : state.out_weights[k]) listing.add<bm::weight>(weight);
  }
}

// The greys in which a response is drawn, for backprop-plot's picture of the final
// responses and for backprop-recall's table, from which the web page draws the answer to
// a letter of the user's.
#pragma once

// The grey of a response's square, 0 (black) to 255 (white): darkness is the value, from
// white 0 to black 1, a value beyond the two shown as the nearer; and the grey of the
// value written on it, white on a dark square, else black.
int response_grey(double value);
int response_label_grey(double value);

"""Records that backprop cannot have written, for the fault tables of backprop-plot and
backprop-recall: the sample record with one number of one kind changed (beyond a double,
beyond what backprop writes there, -0 where no negative is, infinite or not a number as
printf would print them) or one line made too long. Each row is what it is, the text of
the record and the line and the reason of the one error line that must refuse it."""

HUGE = "9" * 309  # beyond the largest double


def rows(record):
    """(what, text, line, reason) for the record's bytes."""
    lines = record.decode().split("\n")

    def line_after(start, offset=0):
        """The number, from 0, of the line offset after the first that starts with start."""
        return next(n for n, line in enumerate(lines) if line.startswith(start)) + offset

    def changed(what, at, width, new, reason):
        """The record with the first width characters of line at replaced by new."""
        copy = list(lines)
        copy[at] = new + copy[at][width:]
        return what, "\n".join(copy).encode(), at + 1, reason

    desired = line_after(" Desired Output:")
    actual = line_after(" Actual Output:")
    pattern_error = line_after(" Total error pattern 0:")
    total = line_after(" Total error this pass")
    middle = line_after("  Mid Neurode # 0", 1)
    output = line_after("  Out Neurode # 0", 1)
    final = len(lines) - 2  # the last line of the final showing
    label = len(" Desired Output:  ")
    return [
        changed("a desired output of 40000", desired, label + 6, " Desired Output:  40000.000",
                "whole desired outputs from -32768 to 32767"),
        changed("a desired output of 309 digits", desired, label + 6,
                f" Desired Output:  {HUGE}.000", "whole desired outputs from -32768 to 32767"),
        changed("an actual output of inf", actual, label + 6, " Actual Output:      inf",
                "an actual output line"),
        changed("an actual output of -nan", actual, label + 6, " Actual Output:     -nan",
                "an actual output line"),
        changed("an actual output of -0", actual, label + 6, " Actual Output:   -0.000",
                "outputs from 0 to 1"),
        changed("a final output of 1.5", final, label + 6, " Actual Output:    1.500",
                "outputs from 0 to 1"),
        changed("a pattern error of -0", pattern_error, len(lines[pattern_error]),
                " Total error pattern 0:    -0.000", "a pattern's error from 0 to 262152"),
        changed("a pass total of 310 digits", total, len(lines[total]),
                f" Total error this pass thru input file:  {HUGE}0.000",
                "a pass total from 0 to 2621520"),
        changed("a middle weight of 309 digits", middle, 11, f"  -{HUGE}.000 ",
                "weights of at most 1e306 in size"),
        changed("an output weight of 1e307", output, 10, f" 1{'0' * 307}.000 ",
                "weights of at most 1e306 in size"),
        changed("an iteration number of 25 digits", line_after(" Iteration # 1"), 14,
                " Iteration # 1" + "0" * 24, "an iteration line"),
        changed("a line of 2000 bytes", actual, 0, " " * 2000, "a line of at most 1572 bytes"),
    ]

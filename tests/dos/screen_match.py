"""Compares a screen DOSBox showed with the one the emulated PC showed: the
same pixels in the same places, each colour of one standing for one colour
of the other throughout. The colours themselves need only be close: DOSBox
widens the DAC's and the EGA's 6-bit values to 8 bits its own way, and shows
the monochrome card in a phosphor of its choice."""

BLACK = (0, 0, 0)
CHANNEL_SLACK = 8


def _close(a, b):
    return all(abs(x - y) <= CHANNEL_SLACK for x, y in zip(a, b))


def mismatch(dosbox, emulated, monochrome=False):
    """None when the screens agree, otherwise what differs."""
    (w1, h1, shown), (w2, h2, expected) = dosbox, emulated
    if (w1, h1) != (w2, h2):
        return f"DOSBox shows {w1} x {h1}, the emulated PC {w2} x {h2}"
    colour_for = {}
    differing = 0
    first = None
    for i, (seen, wanted) in enumerate(zip(shown, expected)):
        if colour_for.setdefault(wanted, seen) != seen:
            differing += 1
            if first is None:
                first = (i % w1, i // w1, seen, wanted)
    if differing:
        x, y, seen, wanted = first
        return (f"{differing} pixels differ; the first at ({x}, {y}): DOSBox {seen}, emulated {wanted} "
                f"(elsewhere shown as {colour_for[wanted]})")
    if len(set(colour_for.values())) != len(colour_for):
        return f"DOSBox shows two of the emulated colours alike: {colour_for}"
    for wanted, seen in colour_for.items():
        if monochrome:
            if (wanted == BLACK) != (seen == BLACK):
                return f"the emulated {wanted} is shown as {seen}"
        elif not _close(wanted, seen):
            return f"the emulated colour {wanted} is shown as {seen}"
    return None


def ink_rows(screen):
    """The rows that hold anything but black."""
    width, height, pixels = screen
    return [y for y in range(height) if any(p != BLACK for p in pixels[y * width:(y + 1) * width])]

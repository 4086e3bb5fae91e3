// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TForm1;

// Gives every control and picture of the window a German name for screen readers, and each
// scroll bar the value that its readout shows ("179°" where the bar stands at −1). Qt 6.4's
// AT-SPI bridge passes on no value text, so the value also stands in the bar's description.
void NameForScreenReaders(TForm1& form);

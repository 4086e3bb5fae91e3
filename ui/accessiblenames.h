// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TForm1;

// Gives every control and picture of the window a German name for screen readers, and each
// scroll bar an explanation and the value that its readout shows, with its unit ("179 Grad"
// where the bar stands at −1; see readoutbar.h).
void NameForScreenReaders(TForm1& form);

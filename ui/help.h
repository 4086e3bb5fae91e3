// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help in place: a short German tooltip on every control, and F1 for the information page.

class TForm1;

void InstallHelp(TForm1& form);

#pragma once
// Qt's platform plugins abort with an English page and a core dump when their display cannot be
// opened. The program tries the display itself first, so that it can say in German what is wrong.

#include <string>

// Opens and closes the display that the chosen platform (QT_QPA_PLATFORM, else the session type,
// else X11) would use. Returns an empty string when one of the platforms tried can open it, else
// one German line that names the display.
std::string DisplayProblem();

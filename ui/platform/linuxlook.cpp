// SPDX-License-Identifier: GPL-3.0-or-later
// Linux has the look already.
#include "ui/platform/linuxlook.h"

void TakeLinuxLook() {}

#pragma once

// The hourglass over the whole program while the core is busy: each busyChanged(true) of a
// part of the core shows it and the busyChanged(false) that follows takes it back, so that
// parts busy at the same time each keep it until their own end.
void showBusyCursor(bool busy);

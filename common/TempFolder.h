#pragma once

#include <QString>

// Deletes everything inside the KOVA temp folder (the preview files), for good and without
// asking. Failures are ignored.
void EmptyTempFolder();

// Deletes what lies inside dataFolder + "/KOVA/Temp", and nothing else: nothing at all when the
// data folder is not known (empty or relative), or when "KOVA" or "Temp" is not a real folder (a
// symbolic link could lead anywhere). Links inside the temp folder are removed as links; what
// they point to is left alone.
void EmptyKovaTempFolder(const QString& dataFolder);

#pragma once

#include "support/recording_surface.h"

#include <QStringList>

namespace karvo::test {

// What lies wrong on the sheets that `s` recorded, measured in the fonts of `s`: a text past an
// edge of the sheet, a text that runs into the next one on its line, and a line whose box, from
// the top of its capitals to its baseline, reaches into the box of a line under it. One fault a
// line of text, with its page.
QStringList SheetFaults(RecordingSurface& s);

} // namespace karvo::test

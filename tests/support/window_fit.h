#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

namespace karvo::test {

// What a user would see wrong in a shown window, measured in the fonts its widgets draw with:
// texts larger than the control's contents rectangle (for grids, each header and cell text against
// its column and row), controls overlapping each other, controls reaching outside the window, and
// the window reaching outside `workArea` (in the coordinates of the window's geometry). A top-level
// window also needs room for its caption. One line per problem; empty when all is well.
QStringList WindowFitProblems(const QWidget& window, const QRect& workArea);

} // namespace karvo::test

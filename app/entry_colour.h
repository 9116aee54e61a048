#pragma once

#include <QColor>

namespace kelmaritor {

// A typed entry that is not taken shows this reddish ground until it is mended.
inline const QColor InvalidEntryColour(255, 200, 200);

}  // namespace kelmaritor

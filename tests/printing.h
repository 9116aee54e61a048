#pragma once

#include <ostream>

#include "scene/view.h"
#include "sim/point3.h"

// Readable failure messages for points and pixels.
namespace kelmaritor {
inline void PrintTo(const Point3& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }
inline void PrintTo(const Pixel& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace kelmaritor

#pragma once

#include <functional>

#include <QString>

class QIODevice;

namespace kelmaritor {

// Writes a file through a temporary one beside it that is renamed at the end,
// so a failed write leaves neither a partial file nor a changed old one.
// `write` fills the device and says whether it succeeded. Returns an empty
// text on success, otherwise one German sentence naming the file and the cause.
QString SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace kelmaritor

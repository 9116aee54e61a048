#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace kelmaritor {

// What the window is started with: nothing, or one setup link as
//   kelmaritor LINK   or   kelmaritor --setup LINK   (also --setup=LINK)
// where LINK is a link ("#v=1&U=..."), a whole address ending in one, or the
// path or file:// address of a file holding one (what a file manager passes
// through the desktop entry).
struct CommandLine {
  std::optional<QString> link;
  QString error;  // the one line for anything else, with what is accepted
};

// `arguments` as QCoreApplication::arguments() gives them, the program first.
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace kelmaritor

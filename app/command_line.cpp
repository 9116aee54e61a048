/*
 * Reduces the program's arguments to at most one setup link and stops with a one-line error at the
 * first argument it cannot take.
 */
#include "app/command_line.h"

namespace kelmaritor {

namespace {

constexpr const char* Usage =
    "kelmaritor [LINK | --setup LINK], LINK a setup link such as '#v=1&U=250&B=160' "
    "or the path of a file holding one";

CommandLine Refuse(const QString& why) {
  return {std::nullopt,
          QStringLiteral("kelmaritor: ") + why + QStringLiteral("; usage: ") + QString::fromLatin1(Usage)};
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  CommandLine command;
  const QString setup = QStringLiteral("--setup");
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    QString link;
    if (argument == setup) {
      if (i + 1 == arguments.size()) return Refuse(QStringLiteral("--setup needs a link"));
      // Takes the next argument unchecked, so a link starting with a dash is accepted here but
      // refused on its own.
      link = arguments[++i];
    } else if (argument.startsWith(setup + u'=')) {
      link = argument.mid(setup.size() + 1);
    } else if (argument.startsWith(u'-')) {
      return Refuse(QStringLiteral("unknown option '%1'").arg(argument));
    } else {
      link = argument;
    }
    // Tests whether a link was given, not whether it has text: an empty one from "--setup=" counts
    // too.
    if (command.link) return Refuse(QStringLiteral("one link only, but '%1' is a second").arg(link));
    command.link = link;
  }
  return command;
}

}  // namespace kelmaritor

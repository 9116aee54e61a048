#include <cstdio>
#include <optional>

#include "app/application.h"
#include "app/command_line.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/reading_store.h"

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  // A setup link to open with, from the command line (Qt's own options are
  // taken out already); bad options end here with one message.
  const kelmaritor::CommandLine command = kelmaritor::ReadCommandLine(QCoreApplication::arguments());
  if (!command.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(command.error));
    return 2;
  }
  // The window speaks the language of the user's locale: English or German.
  const kelmaritor::Language language = kelmaritor::LanguageFromEnvironment();
  kelmaritor::InstallTranslation(application, language);
  MainWindow window(language);
  // The window opens maximised in the foreground; its first activation
  // builds and draws the scene. Without a window manager nobody else would
  // give it the focus.
  window.showMaximized();
  window.activateWindow();
  // The table of readings of the last run comes back, and is kept from now on.
  window.KeepReadings(kelmaritor::ReadingStore::DefaultFolder());
  // A refused link leaves the start apparatus and says why over the window.
  if (command.link) window.ApplyLink(*command.link);
  return application.exec();
}

#include "app/application.h"
#include "app/language.h"
#include "app/main_window.h"

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  // The window speaks the language of the user's locale: English or German.
  const kelmaritor::Language language = kelmaritor::LanguageFromEnvironment();
  kelmaritor::InstallTranslation(application, language);
  MainWindow window(language);
  // The window opens maximised in the foreground; its first activation
  // builds and draws the scene. Without a window manager nobody else would
  // give it the focus.
  window.showMaximized();
  window.activateWindow();
  return application.exec();
}

#include "app/application.h"
#include "app/unit1.h"

int main(int argc, char* argv[]) {
  kelmaritor::Application application(argc, argv);
  TForm1 form;
  // The window opens maximised in the foreground; its first activation
  // builds and draws the scene. Without a window manager nobody else would
  // give it the focus.
  form.showMaximized();
  form.activateWindow();
  return application.exec();
}

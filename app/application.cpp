/*
 * Passes events on to Qt and turns an exception that escapes a handler into a message box, so the
 * event loop keeps running.
 */
#include "app/application.h"

#include <exception>

#include <QMessageBox>

#include "app/focus_frame.h"

namespace kelmaritor {

namespace {
constexpr const char* ApplicationTitle = "Kelmaritor";
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitle);
  ShowKeyboardFocus(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowException(QString());
  }
  // No result came back from the handler, so the event is reported as not handled.
  return false;
}

void Application::ShowException(const QString& message) {
  QString text = message.isEmpty() ? QCoreApplication::translate("Application", "Unbekannter Fehler") : message;
  if (!text.endsWith(u'.')) text += u'.';
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok, activeWindow());
  box.setObjectName(QStringLiteral("ExceptionMessage"));
  // exec runs a nested event loop, so notify is entered again while the box is open.
  box.exec();
}

}  // namespace kelmaritor

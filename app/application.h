#pragma once

#include <QApplication>
#include <QString>

namespace kelmaritor {

// The application object. An exception that escapes an event handler stops
// at the message loop: its message is shown and the program goes on.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the message of an escaped exception and returns when the user has
  // closed it.
  static void ShowException(const QString& message);
};

}  // namespace kelmaritor

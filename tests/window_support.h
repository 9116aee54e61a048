#pragma once

// What the window tests share: the separator their run expects, letting
// posted events run, and counting the work a step causes.

#include <QCoreApplication>
#include <QString>
#include <QtTest>

#include "app/unit1.h"

namespace window_support {

// The CTest entries start the window tests under a German or the C locale.
inline QString ExpectedSeparator() {
  return qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE")) ? QStringLiteral(",")
                                                                          : QStringLiteral(".");
}

// "0,0008" under a comma locale, "0.0008" under a dot locale.
inline QString Local(const char* withComma) {
  return QString::fromLatin1(withComma).replace(u',', ExpectedSeparator());
}

// Lets queued paints and other posted events run, so that work they would
// cause is counted too.
inline void Settle() {
  QCoreApplication::processEvents();
  QTest::qWait(20);
  QCoreApplication::processEvents();
}

// Rebuilds, beam computations and frames since `before`.
struct Work {
  long rebuilds;
  long trajectories;
  long draws;
};

inline Work Since(const WorkCounters& before) {
  return {Counters.rebuilds - before.rebuilds, Counters.trajectories - before.trajectories,
          Counters.draws - before.draws};
}

}  // namespace window_support

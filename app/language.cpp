#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cctype>
#include <cstdlib>

namespace kelmaritor {

Language LanguageOf(const std::function<std::string(const char*)>& variable) {
  std::string chosen = variable("LANGUAGE");
  chosen = chosen.substr(0, chosen.find(':'));  // a list of preferences: the first counts
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!chosen.empty()) break;
    chosen = variable(name);
  }
  const bool english =
      chosen.rfind("en", 0) == 0 && (chosen.size() == 2 || !std::isalpha(static_cast<unsigned char>(chosen[2])));
  return english ? Language::English : Language::German;
}

Language LanguageFromEnvironment() {
  return LanguageOf([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  });
}

bool InstallQtTranslation(QCoreApplication& application, Language language) {
  // Qt speaks English by itself.
  if (language == Language::English) return true;
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool InstallTranslation(QCoreApplication& application, Language language) {
  // Qt's own dialogs follow the program's language; without Qt's catalogue
  // they speak English, which is no reason to refuse the program's own.
  InstallQtTranslation(application, language);
  if (language == Language::German) return true;
  // The translation is embedded; it lives as long as the application.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral(":/i18n/kelmaritor_en.qm"))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace kelmaritor

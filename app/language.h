#pragma once

#include <functional>
#include <string>

class QCoreApplication;

namespace kelmaritor {

// The languages the window speaks. German texts are the source texts.
enum class Language { German, English };

// The language of the user's locale at start-up: the first of LANGUAGE (its
// first entry), LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides. English for "en" and "en_...", German for everything else, the
// C locale included. `variable` looks an environment variable up ("" when
// unset).
Language LanguageOf(const std::function<std::string(const char*)>& variable);
Language LanguageFromEnvironment();

// Installs the translation of `language` into the application; German needs
// none. Returns false when the translation could not be loaded. Qt's own
// texts (file dialogs, standard buttons) follow too, see below.
bool InstallTranslation(QCoreApplication& application, Language language);

// Installs Qt's own catalogue for `language` from Qt's translations folder
// (qt6-translations-l10n); English needs none. False when it is missing.
bool InstallQtTranslation(QCoreApplication& application, Language language);

}  // namespace kelmaritor

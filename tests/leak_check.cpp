// Lays out a text with a superscript minus in Liberation Sans, which has no
// such glyph, so that Qt asks fontconfig for fallback fonts on every machine;
// the e/m plot's axis title does the same where no other font is installed.
// The document stays alive past the program's end, as the text item with
// which Qt Charts measures its titles does, so that fontconfig's patterns are
// still there when LeakSanitizer looks. With --leak the program also loses a
// block of its own. Under tests/lsan.supp the first run must stay clean and
// the second must report that block, and nothing else.
#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>
#include <cstddef>
#include <cstring>

namespace {

// A size that no other allocation of the run has, so that the report shows
// the block is ours.
constexpr std::size_t ownLeakSize = 4321;
char* volatile ownBlock = nullptr;

[[gnu::noinline]] void LoseOwnBlock() {
  ownBlock = new char[ownLeakSize];
  std::memset(ownBlock, 1, ownLeakSize);
  ownBlock = nullptr;
}

// Reachable to the end, so never reported itself.
QTextDocument* keptDocument = nullptr;

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  keptDocument = new QTextDocument;
  keptDocument->setDefaultFont(QFont(QStringLiteral("Liberation Sans")));
  keptDocument->setHtml(QStringLiteral("(r·B)² in 10⁻⁹ T²m²"));
  if (keptDocument->size().width() <= 0) return 1;
  if (app.arguments().contains(QStringLiteral("--leak"))) LoseOwnBlock();
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// vocabulary_checker read FILE [DELIMITER]: opens FILE as KWordQuiz and Parley would and prints
//   title<TAB>..., languages<TAB>N, entries<TAB>N, then per entry:
//   entry<TAB>text 1<TAB>pronunciation 1<TAB>text 2[<TAB>text 3 ...]
// vocabulary_checker write FILE [csv]: saves a small Japanese-Korean document to FILE, as KVTML
// or as the library's CSV (Title: and Author: lines, then text 1<TAB>text 2).
// vocabulary_checker resave IN OUT [csv]: opens IN and saves it as OUT, KVTML or CSV, as
// KWordQuiz and Parley do with "Save As".
#include <KEduVocDocument>
#include <KEduVocExpression>
#include <KEduVocIdentifier>
#include <KEduVocLesson>
#include <KEduVocTranslation>
#include <QCoreApplication>
#include <QTextStream>
#include <QUrl>

namespace {

QString textOf(KEduVocExpression* entry, int language) {
  KEduVocTranslation* translation = entry->translation(language);
  return translation != nullptr ? translation->text() : QString();
}

int read(const QString& path, const QString& delimiter) {
  KEduVocDocument document;
  if (!delimiter.isEmpty()) {
    document.setCsvDelimiter(delimiter);
  }
  const KEduVocDocument::ErrorCode code =
      document.open(QUrl::fromLocalFile(path), KEduVocDocument::FileIgnoreLock);
  QTextStream out(stdout);
  out.setCodec("UTF-8");
  if (code != KEduVocDocument::NoError) {
    out << "error\t" << KEduVocDocument::errorDescription(code) << '\n';
    return 1;
  }
  const QList<KEduVocExpression*> entries = document.lesson()->entries(KEduVocContainer::Recursive);
  out << "title\t" << document.title() << '\n';
  out << "languages\t" << document.identifierCount() << '\n';
  out << "entries\t" << entries.size() << '\n';
  for (KEduVocExpression* entry : entries) {
    KEduVocTranslation* first = entry->translation(0);
    out << "entry\t" << textOf(entry, 0) << '\t'
        << (first != nullptr ? first->pronunciation() : QString()) << '\t' << textOf(entry, 1);
    for (int language = 2; language < document.identifierCount(); ++language) {
      out << '\t' << textOf(entry, language);
    }
    out << '\n';
  }
  return 0;
}

int write(const QString& path, KEduVocDocument::FileType type) {
  KEduVocDocument document;
  document.setTitle(QStringLiteral("여행 단어"));
  document.setAuthor(QStringLiteral("작성자"));
  KEduVocIdentifier japanese;
  japanese.setName(QStringLiteral("일본어"));
  japanese.setLocale(QStringLiteral("ja"));
  document.appendIdentifier(japanese);
  KEduVocIdentifier korean;
  korean.setName(QStringLiteral("한국어"));
  korean.setLocale(QStringLiteral("ko"));
  document.appendIdentifier(korean);
  struct Word {
    const char* word;
    const char* reading;
    const char* meaning;
  };
  const Word words[] = {
      {"駅", "えき", "역"},
      {"切符", "きっぷ", "표, 승차권"},
      {"ありがとう", "", "고마워 <감사>"},
  };
  for (const Word& word : words) {
    auto* entry = new KEduVocExpression(
        QStringList{QString::fromUtf8(word.word), QString::fromUtf8(word.meaning)});
    entry->translation(0)->setPronunciation(QString::fromUtf8(word.reading));
    document.lesson()->appendEntry(entry);
  }
  const KEduVocDocument::ErrorCode code =
      document.saveAs(QUrl::fromLocalFile(path), type, KEduVocDocument::FileIgnoreLock);
  if (code != KEduVocDocument::NoError) {
    QTextStream(stderr) << "error\t" << KEduVocDocument::errorDescription(code) << '\n';
    return 1;
  }
  return 0;
}

int resave(const QString& in, const QString& out, KEduVocDocument::FileType type) {
  KEduVocDocument document;
  KEduVocDocument::ErrorCode code =
      document.open(QUrl::fromLocalFile(in), KEduVocDocument::FileIgnoreLock);
  if (code == KEduVocDocument::NoError) {
    code = document.saveAs(QUrl::fromLocalFile(out), type, KEduVocDocument::FileIgnoreLock);
  }
  if (code != KEduVocDocument::NoError) {
    QTextStream(stderr) << "error\t" << KEduVocDocument::errorDescription(code) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() >= 3 && arguments[1] == QLatin1String("read")) {
    return read(arguments[2], arguments.size() >= 4 ? arguments[3] : QString());
  }
  if (arguments.size() >= 3 && arguments[1] == QLatin1String("write")) {
    const bool csv = arguments.size() >= 4 && arguments[3] == QLatin1String("csv");
    return write(arguments[2], csv ? KEduVocDocument::Csv : KEduVocDocument::Kvtml);
  }
  if (arguments.size() >= 4 && arguments[1] == QLatin1String("resave")) {
    const bool csv = arguments.size() >= 5 && arguments[4] == QLatin1String("csv");
    return resave(arguments[2], arguments[3], csv ? KEduVocDocument::Csv : KEduVocDocument::Kvtml);
  }
  QTextStream(stderr) << "usage: vocabulary_checker read FILE [DELIMITER] | write FILE [csv] | "
                         "resave IN OUT [csv]\n";
  return 2;
}

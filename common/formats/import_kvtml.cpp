// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_kvtml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/translation.h"
#include "core/utf.h"
#include "formats/own_marks.h"

namespace wordkit::formats {
namespace {

// Reads a KVTML document through libxml2's SAX2 callbacks and hands each entry to a RowReceiver as
// one row, without building a tree. The static callbacks find the reader through the user pointer;
// element starts choose where character data goes, and element ends close what was open. Languages
// are gathered first, and the first entry to end fixes which of them are word, reading and
// meaning, so the identifiers have to come before the entries. What is not read is gathered as
// flags and reported in one note after a successful parse.
bool Named(const xmlChar* name, const char* expected) {
  return name != nullptr && std::strcmp(reinterpret_cast<const char*>(name), expected) == 0;
}

// The value of an attribute as SAX2 hands them: five pointers each, the value from the fourth
// to the fifth.
std::optional<std::string> Attribute(const xmlChar** attributes, int count, const char* name) {
  for (int i = 0; i < count; ++i) {
    const xmlChar** a = attributes + 5 * i;
    // Only the local name is compared, so a prefix makes no difference. The value points into the
    // parser's buffer and has no terminating zero, so its length comes from the two pointers.
    if (Named(a[0], name)) {
      return std::string(reinterpret_cast<const char*>(a[3]),
                         static_cast<std::size_t>(a[4] - a[3]));
    }
  }
  return std::nullopt;
}

// Translations of an entry beyond this id are left out.
constexpr int kMostLanguages = 64;

// Lowers A to Z and leaves every other character as it is, so "JA_jp" becomes "ja_jp" and 日本語
// stays the same.
std::u16string Lowered(std::u16string text) {
  for (char16_t& u : text) {
    u = u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u - u'A' + u'a') : u;
  }
  return text;
}

// A language of the document, as its identifier names it.
struct Language {
  std::u16string name;
  std::u16string locale;

  // The locale decides when there is one: "ja", "ja_JP", "ja-JP" and "ja.UTF-8" match, while "jav"
  // does not, since its third character is no separator. The name counts only when the locale is
  // empty, so a language named Japanese with locale "en" is not Japanese.
  bool Japanese() const {
    const std::u16string l = Lowered(locale);
    if (l.starts_with(u"ja") && (l.size() == 2 || l[2] == u'_' || l[2] == u'-' || l[2] == u'.')) {
      return true;
    }
    const std::u16string n = Lowered(name);
    return locale.empty() && (n == u"japanese" || n == u"日本語" || n == u"일본어");
  }
};

// Which translation gives what.
struct Roles {
  int word = 0;
  int meaning = 1;
  std::vector<int> readings;  // further Japanese languages
};

// Goes through the languages in the order of their ids. With 0 English, 1 Japanese and 2 Japanese,
// the word is 1, the readings are {2} and the meaning is 0. With no Japanese language the word
// stays 0 and the meaning is the lowest other id.
Roles RolesOf(const std::map<int, Language>& languages) {
  Roles roles;
  std::vector<int> japanese;
  for (const auto& [id, language] : languages) {
    if (language.Japanese()) {
      japanese.push_back(id);
    }
  }
  if (!japanese.empty()) {
    roles.word = japanese.front();
    roles.readings.assign(japanese.begin() + 1, japanese.end());
  }
  roles.meaning = -1;
  for (const auto& [id, language] : languages) {
    if (id != roles.word && !language.Japanese()) {
      roles.meaning = id;
      break;
    }
  }
  // No language is left for the meaning, so it falls to id 1, or to 0 when the word is elsewhere.
  // With 0 and 1 both Japanese, 1 becomes the meaning and is taken out of the readings, so that
  // one text does not serve as both.
  if (roles.meaning < 0) {
    roles.meaning = roles.word == 0 ? 1 : 0;
    std::erase(roles.readings, roles.meaning);
  }
  return roles;
}

// Good for one document: reading uses up bytes_, and the counters and flags are not reset. The
// receiver is held by reference and has to outlive the reader.
class KvtmlReader {
 public:
  KvtmlReader(std::string_view bytes, RowReceiver& receiver) : bytes_(bytes), receiver_(receiver) {}

  std::optional<InputProblem> Read() {
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // Without this mark libxml2 does not call the namespace-aware element callbacks set below.
    // Callbacks left null are skipped, so no document tree is made that would have to be freed.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &KvtmlReader::OnStart;
    sax.endElementNs = &KvtmlReader::OnEnd;
    sax.characters = &KvtmlReader::OnCharacters;
    sax.cdataBlock = &KvtmlReader::OnCharacters;
    sax.comment = &KvtmlReader::OnComment;
    sax.serror = &KvtmlReader::OnError;
    // Read through a callback, not as a pushed stream: the parser then goes over each byte once
    // however long a node is, and lets go of what it has read.
    xmlParserCtxtPtr context = xmlCreateIOParserCtxt(&sax, this, &KvtmlReader::OnRead, nullptr,
                                                     this, XML_CHAR_ENCODING_NONE);
    if (context == nullptr) {
      return InputProblem{1, Tr("cannot be read as XML")};
    }
    // Line() and Fail() work on this pointer, so it has to be set before parsing starts. It is
    // cleared again once the context is freed.
    context_ = context;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const int status = xmlParseDocument(context);
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    context_ = nullptr;
    // Our own problem goes first: it stopped the parser on purpose, and whatever the parser
    // reports about that would hide the real reason.
    if (problem_) {
      return problem_;
    }
    if (error_) {
      return error_;
    }
    // Catches a parse that failed without OnError having kept an error.
    if (status != 0 || !wellFormed) {
      return InputProblem{1, Tr("is not well-formed XML")};
    }
    if (!sawRoot_) {
      return InputProblem{1, Tr("holds no KVTML document")};
    }
    // A single container passes without a note. Since this is added last, its line becomes the
    // note's line only when nothing else was left out before it.
    if (lessons_ > 1) {
      LeftOut(kLessons, lessonsLine_);
    }
    if (leftOut_ != 0) {
      receiver_.Note({leftOutLine_, LeftOutText()});
    }
    return std::nullopt;
  }

 private:
  // Each kind is a bit of its own, as leftOut_ holds any mix of them: lessons and grades together
  // give 6.
  enum LeftOutKind : unsigned { kLanguages = 1, kLessons = 2, kGrades = 4, kOtherFields = 8 };

  // What the characters of the element the parser is in go into.
  enum class Capture { None, Into, Presence };

  // Here depth is the number of open ancestors: 0 for kvtml, 2 for an entry, 3 for its
  // translation, 4 for a field. path_ then holds depth + 1 names, so below the root both
  // path_[depth - 1] and path_[1] exist. Checking depth and ancestors together keeps an element of
  // the same name elsewhere from being taken for the one meant. Capturing is switched off first,
  // so a child's text does not run into its parent's.
  void Start(const xmlChar* name, const xmlChar** attributes, int attributeCount) {
    const int depth = depth_++;
    path_.resize(static_cast<std::size_t>(depth_));
    path_.back() = reinterpret_cast<const char*>(name);
    capture_ = Capture::None;
    if (depth == 0) {
      if (!Named(name, "kvtml")) {
        Fail(InputProblem{Line(), Tr("is XML but not a KVTML document (its root is not kvtml)")});
        return;
      }
      auto version = Attribute(attributes, attributeCount, "version");
      // A version that is missing or does not start with a number, which atof turns into 0, is
      // refused like "1.5".
      if (!version || std::atof(version->c_str()) < 2.0) {
        Fail(InputProblem{Line(), Tr("is KVTML of a version before 2.0, which is not read")});
        return;
      }
      sawRoot_ = true;
      return;
    }
    const std::string& parent = path_[static_cast<std::size_t>(depth - 1)];
    if (depth == 2 && parent == "identifiers" && Named(name, "identifier")) {
      // An identifier without an id gives -1, and the test on language_ below then skips its name
      // and locale.
      language_ = IdOf(attributes, attributeCount);
    } else if (depth == 3 && path_[1] == "identifiers" && language_ >= 0 &&
               (Named(name, "name") || Named(name, "locale"))) {
      Language& language = languages_[language_];
      CaptureInto(Named(name, "name") ? language.name : language.locale);
    } else if (depth == 2 && parent == "entries" && Named(name, "entry")) {
      StartEntry();
    } else if (depth == 3 && parent == "entry" && path_[1] == "entries" &&
               Named(name, "translation")) {
      translation_ = IdOf(attributes, attributeCount);
    } else if (depth == 4 && parent == "translation" && path_[1] == "entries") {
      StartTranslationField(name);
    } else if (depth == 5 && parent == "grade" && path_[1] == "entries" &&
               (Named(name, "currentgrade") || Named(name, "count") || Named(name, "errorcount"))) {
      gradeValue_.clear();
      CaptureInto(gradeValue_);
    } else if (Named(name, "container") && path_[1] == "lessons") {
      if (++lessons_ == 2) {
        lessonsLine_ = Line();
      }
    }
  }

  void StartTranslationField(const xmlChar* name) {
    // A translation with no id, a negative one or one of 64 and up is not stored. Its fields are
    // only watched for content, so that the note about further languages appears when something
    // was really there.
    if (translation_ < 0 || translation_ >= kMostLanguages) {
      presenceKind_ = kLanguages;
      capture_ = Capture::Presence;
      return;
    }
    Translation& t = translations_[translation_];
    if (Named(name, "text")) {
      CaptureInto(t.text);
    } else if (Named(name, "pronunciation")) {
      // A grade is passed over here without capturing, because its child elements, one level
      // deeper, tell whether it holds anything worth a note.
      CaptureInto(t.pronunciation);
    } else if (!Named(name, "grade")) {
      presenceKind_ = kOtherFields;  // comments, examples, pictures ...
      capture_ = Capture::Presence;
    }
  }

  void End() {
    // Counting down first gives the same depth that Start saw for this element.
    const int depth = --depth_;
    const std::string name = path_.empty() ? std::string() : path_.back();
    path_.pop_back();
    capture_ = Capture::None;
    if (depth == 2 && name == "identifier") {
      language_ = -1;
    } else if (depth == 2 && name == "entry" && inEntry_) {
      EndEntry();
    } else if (depth == 3 && name == "translation") {
      translation_ = -1;
    } else if (depth == 5 && gradeValue_.find_first_not_of(u" \t\r\n0") != std::u16string::npos) {
      LeftOut(kGrades, Line());  // a grade, count or error count that is not 0
      gradeValue_.clear();
    }
  }

  // The parser may deliver one text in several pieces, so pieces are appended and their lengths
  // added up in captured_; the limit holds for the whole text, not for a piece. When only presence
  // matters, the blanks that indent child elements do not count as content.
  void Characters(const xmlChar* text, int length) {
    if (capture_ == Capture::None || length <= 0) {
      return;
    }
    std::string_view bytes(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    if (capture_ == Capture::Presence) {
      if (bytes.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        LeftOut(presenceKind_, Line());
      }
      return;
    }
    captured_ += static_cast<std::size_t>(length);
    if (captured_ > kKvtmlNodeBytes) {
      Fail(TooBig());
      return;
    }
    auto decoded = FromUtf8(bytes);
    *into_ += decoded ? *decoded : u"\uFFFD";
  }

  // The target has to stay where it is while its element is open; strings inside a std::map do,
  // even when other ids are added. Counting starts from what the target already holds, because a
  // repeated element adds to the same string.
  void CaptureInto(std::u16string& into) {
    capture_ = Capture::Into;
    into_ = &into;
    captured_ = into.size();
  }

  struct Translation {
    std::u16string text;
    std::u16string pronunciation;
  };

  void StartEntry() {
    inEntry_ = true;
    entryLine_ = Line();
    translations_.clear();
  }

  // Looks up without inserting, so asking for an absent id adds no translation. The reference is
  // good until the next entry clears the map.
  const std::u16string& TextOf(int id) {
    auto found = translations_.find(id);
    return found == translations_.end() ? empty_ : found->second.text;
  }

  // The title lines and the column names of the kit's KWordQuiz file, which KWordQuiz takes
  // for entries: the first of them say which language holds the readings.
  bool OwnFileLine() {
    const std::u16string& first = TextOf(0);
    // Once the names have been found, ownReading_ is set and an entry "Title:" is an ordinary
    // word.
    if (ownReading_ < 0 && (first == u"Title:" || first == u"Author:")) {
      return true;  // before the names: the title lines
    }
    if (first != kKWordQuizColumns[0] || TextOf(1) != kKWordQuizColumns[1]) {
      return false;
    }
    for (const auto& [id, t] : translations_) {
      // The id is remembered for the entries that follow, where EndEntry tries it as a further
      // source of the reading.
      if (id >= 2 && t.text == kKWordQuizColumns[2]) {
        ownReading_ = id;
        return true;
      }
    }
    return false;
  }

  void EndEntry() {
    inEntry_ = false;
    // Worked out once, at the end of the first entry, and kept for the rest of the document.
    if (!roles_) {
      roles_ = RolesOf(languages_);
    }
    // Title lines do not raise words_, so several in a row are skipped. The first real entry ends
    // this check for good, and a later entry with the same text is kept as a word.
    if (words_ == 0 && OwnFileLine()) {
      return;
    }
    ++words_;
    const Roles& roles = *roles_;
    // Inserts an empty translation when the entry lacks this id, so the receiver still gets a row,
    // with an empty word.
    Translation& word = translations_[roles.word];
    std::u16string reading = word.pronunciation;
    std::vector<int> used = {roles.word, roles.meaning};
    std::vector<int> readings = roles.readings;
    if (ownReading_ >= 0) {
      readings.push_back(ownReading_);
    }
    // The word's pronunciation wins, then the first further language that has text. A language
    // counts as used only if it was asked while the reading was still empty: with pronunciation
    // みず, a text in a second Japanese language is not used and is noted as left out below.
    for (int id : readings) {
      if (reading.empty()) {
        reading = TextOf(id);
        used.push_back(id);
      }
    }
    for (const auto& [id, t] : translations_) {
      if (std::find(used.begin(), used.end(), id) == used.end() && !t.text.empty()) {
        LeftOut(kLanguages, entryLine_);
      }
    }
    if (auto problem = receiver_.Row({entryLine_, word.text, reading, TextOf(roles.meaning), 1})) {
      Fail(std::move(*problem));
    }
  }

  int IdOf(const xmlChar** attributes, int count) {
    auto id = Attribute(attributes, count, "id");
    return id ? std::atoi(id->c_str()) : -1;
  }

  // Keeps the line of the first thing reported, whatever its kind, since there is one note for all
  // of them.
  void LeftOut(LeftOutKind kind, std::size_t line) {
    if (leftOut_ == 0) {
      leftOutLine_ = line;
    }
    leftOut_ |= kind;
  }

  std::string LeftOutText() const {
    const std::pair<unsigned, const char*> kinds[] = {
        {kLanguages, TrNoop("further languages")},
        {kLessons, TrNoop("lessons")},
        {kGrades, TrNoop("grades")},
        {kOtherFields, TrNoop("other fields (comments, examples ...)")}};
    std::string parts;
    for (const auto& [kind, name] : kinds) {
      if (leftOut_ & kind) {
        parts += (parts.empty() ? "" : ", ") + std::string(Tr(name));
      }
    }
    // TRANSLATORS: %1 lists what was left out, as "lessons, grades".
    return Filled(Tr("only each entry's word, reading and meaning are read; left out: %1"),
                  {parts});
  }

  InputProblem TooBig() const {
    // TRANSLATORS: %1 is a number of bytes.
    return {Line(), Filled(Tr("holds a text, attribute, comment or name larger than %1 bytes, "
                              "more than is read"),
                           {std::to_string(kKvtmlNodeBytes)})};
  }

  // The first problem is kept. Stopping the parser does not leave the running callback, so callers
  // return right after this where more work would follow.
  void Fail(InputProblem problem) {
    if (!problem_) {
      problem_ = std::move(problem);
    }
    xmlStopParser(context_);
  }

  std::size_t Line() const {
    // libxml2 gives 0 when it knows no line; lines here count from 1.
    const int line = xmlSAX2GetLineNumber(context_);
    return line > 0 ? static_cast<std::size_t>(line) : 1;
  }

  static KvtmlReader& Of(void* self) { return *static_cast<KvtmlReader*>(self); }

  static void OnStart(void* self, const xmlChar* name, const xmlChar*, const xmlChar*, int,
                      const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    Of(self).Start(name, attributes, attributeCount);
  }
  static void OnEnd(void* self, const xmlChar*, const xmlChar*, const xmlChar*) { Of(self).End(); }
  static void OnCharacters(void* self, const xmlChar* text, int length) {
    Of(self).Characters(text, length);
  }
  static void OnComment(void* self, const xmlChar* text) {
    if (std::strlen(reinterpret_cast<const char*>(text)) > kKvtmlNodeBytes) {
      Of(self).Fail(Of(self).TooBig());
    }
  }
  // Copies at most what fits and moves bytes_ past it. When nothing is left it returns 0, which
  // the parser takes as the end of the input.
  static int OnRead(void* self, char* buffer, int room) {
    KvtmlReader& reader = Of(self);
    const std::size_t n = std::min(static_cast<std::size_t>(room), reader.bytes_.size());
    std::memcpy(buffer, reader.bytes_.data(), n);
    reader.bytes_.remove_prefix(n);
    return static_cast<int>(n);
  }

  static void OnError(void* self, xmlErrorPtr error) {
    KvtmlReader& reader = Of(self);
    // Keeps the first error, as later ones often follow from it, and lets warnings pass. Errors
    // the parser could recover from count too, and the document is refused for them.
    if (reader.error_ || error == nullptr || error->level < XML_ERR_ERROR) {
      return;
    }
    std::string what = error->message != nullptr ? error->message : "";
    while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) {
      what.pop_back();
    }
    const std::size_t line = error->line > 0 ? static_cast<std::size_t>(error->line) : 1;
    // The parser's own size limits show up as an error code or only in the wording of the message.
    // Both are turned into the same problem that our own check gives, with the line of the error.
    const bool tooBig =
        error->code == XML_ERR_NAME_TOO_LONG || what.find("too long") != std::string::npos ||
        what.find("too big") != std::string::npos || what.find("Huge input") != std::string::npos;
    if (tooBig) {
      reader.error_ = reader.TooBig();
      reader.error_->line = line;
    } else {
      reader.error_ = InputProblem{line, Filled(Tr("is not well-formed XML: %1"), {what})};
    }
  }

  std::string_view bytes_;  // not yet handed to the parser
  RowReceiver& receiver_;
  xmlParserCtxtPtr context_ = nullptr;
  std::optional<InputProblem> error_;    // the parser's
  std::optional<InputProblem> problem_;  // ours, which stopped the parser
  bool sawRoot_ = false;
  int depth_ = 0;
  std::vector<std::string> path_;  // the names of the open elements
  Capture capture_ = Capture::None;
  std::u16string* into_ = nullptr;
  std::size_t captured_ = 0;
  LeftOutKind presenceKind_ = kOtherFields;
  std::map<int, Language> languages_;
  int language_ = -1;
  std::optional<Roles> roles_;
  int ownReading_ = -1;
  bool inEntry_ = false;
  std::size_t entryLine_ = 0;
  std::size_t words_ = 0;
  int translation_ = -1;
  std::map<int, Translation> translations_;
  std::u16string gradeValue_;
  const std::u16string empty_;
  int lessons_ = 0;
  std::size_t lessonsLine_ = 0;
  unsigned leftOut_ = 0;
  std::size_t leftOutLine_ = 0;
};

}  // namespace

std::variant<ImportedBook, InputProblem> ImportKvtml(std::string_view bytes,
                                                     const RowRules& rules) {
  return ImportWith([&](RowReceiver& receiver) { return KvtmlReader(bytes, receiver).Read(); },
                    rules);
}

}  // namespace wordkit::formats

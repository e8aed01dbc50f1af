// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/run.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "core/hangul_to_kana.h"
#include "core/note_codec.h"
#include "core/translation.h"
#include "core/utf.h"
#include "files/merge_base.h"
#include "files/state_folder.h"
#include "formats/byte_sink.h"
#include "formats/export_anki.h"
#include "formats/export_kvtml.h"
#include "formats/export_kwordquiz.h"
#include "formats/export_text.h"
#include "formats/import_kvtml.h"
#include "formats/import_text.h"
#include "formats/import_text_pieces.h"
#include "formats/note_file_pieces.h"
#include "formats/table_export_in_pieces.h"
#include "formats/text_decoding.h"
#include "language/espeak_voice.h"
#include "language/hanja_table.h"
#include "language/mecab_reading.h"
#include "wordnote/command_line.h"
#include "wordnote/file_access.h"
#include "wordnote/language_commands.h"
#include "wordnote/merge_command.h"
#include "wordnote/review_command.h"

namespace wordkit::wordnote {

using namespace formats;
namespace {

// Bytes of memory that the work on each byte of the input takes at most: export holds the
// note file (and, for a file out of order, the book built from it); import the file, then
// its UTF-16 text and the book built from it.
constexpr unsigned kExportMemoryPerByte = 3;
constexpr unsigned kImportMemoryPerByte = 4;
// How much of a file to look at to tell its format.
constexpr std::size_t kHeadBytes = 1 << 16;

const char* FindingText(NoteFileFlaw flaw) {
  switch (flaw) {
    case NoteFileFlaw::NoByteOrderMark:
      return Tr("does not start with the byte-order mark of a note file; read as one anyway");
    case NoteFileFlaw::OddLength:
      return Tr(
          "the file ends in half a character (an odd number of bytes); the last byte is "
          "left out");
    case NoteFileFlaw::LineFeedWithoutReturn:
      return Tr(
          "ends in LF without CR; a note file ends its lines in CR LF, so this line and "
          "the next are read as one word");
    case NoteFileFlaw::LineWithoutSeparator:
      return Tr("holds no ';'; read as a word that is empty");
    case NoteFileFlaw::NulCharacter:
      return Tr("holds a NUL character (U+0000), which no word holds");
    case NoteFileFlaw::LoneSurrogate:
      break;
  }
  return Tr("holds invalid UTF-16 (a lone surrogate), which UTF-8 cannot carry");
}

class StreamDestination final : public ByteDestination {
 public:
  explicit StreamDestination(std::FILE* stream) : stream_(stream) {}
  bool Write(std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size();
  }

 private:
  std::FILE* stream_;
};

class Session {
 public:
  Session(const Invocation& invocation, const Console& console)
      : invocation_(invocation), console_(console) {}

  int Run() {
    switch (invocation_.command) {
      case Command::Export:
        return Export();
      case Command::Import:
        return Import();
      case Command::Kana:
        return invocation_.texts.empty() ? KanaOfLines() : KanaOfArguments();
      case Command::Version:
        return Write(console_.out, kVersionText) ? kDone : kBadInput;
      case Command::Hanja:
        return Hanja();
      case Command::Reading:
        return Reading();
      case Command::Say:
        return Say();
      case Command::Review:
        return RunReview(invocation_, console_);
      case Command::Merge:
        return RunMerge(invocation_, console_);
      case Command::Help:
        break;
    }
    return Write(console_.out, HelpText()) ? kDone : kBadInput;
  }

 private:
  int Export() {
    if (!OutputFree()) {
      return kBadInput;
    }
    // A note file written as every save writes it is read a piece at a time, twice: once to
    // see that its records come in book order, then to write them.
    std::unique_ptr<InputFile> file;
    if (invocation_.input != kStandardStream) {
      // A book another program is writing just now is not exported half.
      const SettledInput settled = SettledNoteInput(invocation_.input);
      input_ = settled.identity;
      // Half a character at the end is told with the other flaws.
      if (settled.cut && settled.identity.size > 2 && settled.identity.size % 2 == 0) {
        Report(InputName(),
               NoteText(Tr("the last record has no line feed; the file may be cut short (a copy "
                           "that stopped halfway)")));
      }
      auto opened = InputFile::Open(invocation_.input, kExportMemoryPerByte);
      if (const auto* problem = std::get_if<FileFailure>(&opened)) {
        Report(InputName(), problem->what);
        return kBadInput;
      }
      file = std::move(std::get<std::unique_ptr<InputFile>>(opened));
      if (PlainNoteFileInOrder(*file) == true) {
        if (invocation_.to == OutputFormat::Tsv || invocation_.to == OutputFormat::Csv) {
          return Deliver([&](ByteSink& sink) {
            std::string failure;
            if (!ExportTextInPieces(*file, sink, invocation_.to == OutputFormat::Csv ? ',' : '\t',
                                    invocation_.header, failure, 1 << 20,
                                    invocation_.safeFormulas)) {
              Report(InputName(), failure);
              return false;
            }
            return InputUnchanged();
          });
        }
        return ExportWords(NoteFilePieceWords(*file));
      }
      file.reset();
    }
    auto read = ReadNoteInput(invocation_.input, kExportMemoryPerByte);
    if (const auto* problem = std::get_if<FileFailure>(&read)) {
      Report(InputName(), problem->what);
      return kBadInput;
    }
    const NoteFileBytes& bytes = std::get<NoteFileBytes>(read);
    // The records of a saved file are in book order already, each word once: they go out as
    // they lie. A file with a record out of order needs the book built after all.
    NoteFileCheck check = CheckNoteFile(bytes);
    for (const NoteFileFinding& finding : check.findings.found) {
      const bool refused =
          finding.flaw == NoteFileFlaw::NulCharacter || finding.flaw == NoteFileFlaw::LoneSurrogate;
      const std::string found = LineText({finding.line, FindingText(finding.flaw)});
      Report(InputName(), refused ? found : NoteText(found));
      if (refused) {
        return kBadInput;
      }
    }
    WordBook book;
    if (!check.inBookOrder) {
      DecodeNoteFile(bytes, book);
    }
    const NoteFileWords fileWords(bytes);
    const BookWords bookWords(book);
    return ExportWords(check.inBookOrder ? static_cast<const WordList&>(fileWords) : bookWords);
  }

  // Writes the words in the format asked for.
  int ExportWords(const WordList& words) {
    if (invocation_.to == OutputFormat::Kvtml) {
      if (auto problem = KvtmlProblem(words)) {
        Report(InputName(), *problem);
        return kBadInput;
      }
    }
    const std::u16string title = Title();
    const std::u16string notetype =
        invocation_.notetype ? FromUtf8(*invocation_.notetype).value_or(u"Basic") : u"Basic";
    std::size_t flattened = 0;
    int status = Deliver([&](ByteSink& sink) {
      switch (invocation_.to) {
        case OutputFormat::Tsv:
        case OutputFormat::Csv:
          ExportText(words, sink, invocation_.to == OutputFormat::Csv ? ',' : '\t',
                     invocation_.header, invocation_.safeFormulas);
          break;
        case OutputFormat::Anki:
          ExportAnki(words, sink, {title, invocation_.countTags, notetype});
          break;
        case OutputFormat::KWordQuiz:
          flattened = ExportKWordQuiz(words, sink, title);
          break;
        case OutputFormat::Kvtml:
          ExportKvtml(words, sink, title);
          break;
      }
      if (!words.Failure().empty()) {
        Report(InputName(), std::string(words.Failure()));
        return false;
      }
      return InputUnchanged();
    });
    if (flattened > 0) {
      Report(InputName(),
             NoteText(Filled(
                 TrPlural("%1 field holds a tab or line break, written as a blank",
                          "%1 fields hold a tab or line break, written as a blank", flattened),
                 {std::to_string(flattened)})));
    }
    return status;
  }

  // False, having said so, when the input file was written or replaced while it was read.
  bool InputUnchanged() {
    if (!input_ || !InputChangedSince(invocation_.input, *input_)) {
      return true;
    }
    Report(InputName(), Tr("changed while it was read (another program is writing it); try "
                           "again once it is done"));
    return false;
  }

  int Import() {
    if (!OutputFree()) {
      return kBadInput;
    }
    ImportSettings settings{invocation_.separator,      invocation_.header,
                            invocation_.hangulReadings, invocation_.from,
                            invocation_.semicolons,     invocation_.html};
    std::variant<ImportedBook, InputProblem> imported = InputProblem{};
    if (invocation_.input == kStandardStream) {
      std::optional<FileContent> file = ReadInputFile(kImportMemoryPerByte);
      if (!file) {
        return kBadInput;
      }
      imported = ImportWhole(std::move(*file), settings);
    } else {
      auto opened = InputFile::Open(invocation_.input, kImportMemoryPerByte);
      if (const auto* problem = std::get_if<FileFailure>(&opened)) {
        Report(InputName(), problem->what);
        return kBadInput;
      }
      InputFile& file = *std::get<std::unique_ptr<InputFile>>(opened);
      // A big text file is read a piece at a time, so that only the book grows with it.
      std::string head(kHeadBytes, '\0');
      std::string failure;
      auto got = file.ReadAt(0, head.data(), head.size(), failure);
      if (!got) {
        Report(InputName(), failure);
        return kBadInput;
      }
      head.resize(*got);
      if (auto how = PiecewiseReading(head, *got < kHeadBytes, settings)) {
        imported = ImportWith(
            [&](RowReceiver& receiver) { return ReadTableRowsInPieces(file, *how, receiver); },
            settings.Rules());
      } else {
        auto whole = file.ReadWhole();
        if (const auto* problem = std::get_if<FileFailure>(&whole)) {
          Report(InputName(), problem->what);
          return kBadInput;
        }
        imported = ImportWhole(std::move(std::get<FileContent>(whole)), settings);
      }
    }
    if (const auto* problem = std::get_if<InputProblem>(&imported)) {
      std::string what = LineText(*problem);
      if (problem->cause == InputProblem::Cause::Semicolon) {
        // TRANSLATORS: %1 tells which field of which line holds ';'; the options stay as they are.
        what = Filled(Tr("%1; --semicolon=fullwidth writes it as '；', --semicolon=skip leaves "
                         "the row out"),
                      {what});
      }
      Report(InputName(), what);
      return kBadInput;
    }
    auto& book = std::get<ImportedBook>(imported);
    for (const InputProblem& note : book.notes) {
      Report(InputName(), NoteText(LineText(note)));
    }
    if (invocation_.fillReadings) {
      language::MecabReading offer;
      for (const auto& [word, reading] : FillReadings(book.book, offer)) {
        Report(InputName(), NoteText(Filled(Tr("the reading of '%1' is filled in as '%2'"),
                                            {ToUtf8(word), ToUtf8(reading)})));
      }
    }
    return Deliver([&](ByteSink& sink) {
      NoteFileParts parts(book.book);
      if (invocation_.output) {
        // A book this machine wrote: no version from elsewhere, to merge over.
        KeepWrittenBook(PlaceOfMergeBase(*invocation_.output, KitStateFolder()), parts.Parts());
      }
      for (std::string_view part : parts.Parts()) {
        sink.Put(part);
      }
      return true;
    });
  }

  // The arguments as UTF-16, or nothing after telling which one is not UTF-8.
  std::optional<std::vector<std::u16string>> TextArguments() {
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < invocation_.texts.size(); ++i) {
      auto text = FromUtf8(invocation_.texts[i]);
      if (!text) {
        Report(ArgumentName(i), Tr("invalid UTF-8"));
        return std::nullopt;
      }
      texts.push_back(std::move(*text));
    }
    return texts;
  }

  int Hanja() {
    auto texts = TextArguments();
    if (!texts) {
      return kBadInput;
    }
    language::HanjaTable hanja;
    if (!hanja.Available()) {
      Report("hanja",
             Tr("the Sino-Korean readings are not available (built without unicode-data)"));
      return kBadInput;
    }
    std::string lines;
    for (const std::u16string& text : *texts) {
      lines += invocation_.eachKanji ? HanjaLines(text, hanja) : HanjaPromptLine(text, hanja);
    }
    return Write(console_.out, lines) ? kDone : kBadInput;
  }

  int Reading() {
    auto texts = TextArguments();
    if (!texts) {
      return kBadInput;
    }
    language::MecabReading offer;
    std::string lines;
    for (const std::u16string& text : *texts) {
      std::vector<std::u16string> readings = offer.OfferReadings(text);
      if (!invocation_.allReadings && readings.size() > 1) {
        readings.resize(1);
      }
      std::string line;
      for (const std::u16string& reading : readings) {
        line += (line.empty() ? "" : "\t") + ToUtf8(reading);
      }
      lines += line + "\n";
    }
    return Write(console_.out, lines) ? kDone : kBadInput;
  }

  int Say() {
    auto texts = TextArguments();
    if (!texts) {
      return kBadInput;
    }
    const bool toStandardOutput = invocation_.output == "-";
    if (toStandardOutput) {
      if (isatty(fileno(console_.out))) {
        Report("say", Tr("will not write a WAV file to a terminal; redirect standard output or "
                         "give a file with -o"));
        return kBadInput;
      }
    } else if (auto free = CheckOutput(*invocation_.output, invocation_.force);
               const auto* problem = std::get_if<FileFailure>(&free)) {
      Report(*invocation_.output, problem->what);
      return kBadInput;
    }
    std::u16string joined;
    for (const std::u16string& text : *texts) {
      joined += (joined.empty() ? u"" : u" ") + text;
    }
    language::EspeakVoice voice;
    language::MecabReading offer;
    auto wave = SayToWave(joined, voice, offer);
    if (std::holds_alternative<NoVoice>(wave)) {
      Report("say", Tr("no Japanese voice is installed (the package espeak-ng-data gives one)"));
      return kBadInput;
    }
    if (std::holds_alternative<NoReading>(wave)) {
      Report("say", Filled(Tr("'%1' has a kanji that the dictionary cannot read; give the "
                              "reading in kana"),
                           {ToUtf8(joined)}));
      return kBadInput;
    }
    if (toStandardOutput) {
      invocation_.output.reset();
    }
    return Deliver(std::get<std::string>(wave));
  }

  int KanaOfArguments() {
    std::u16string joined;
    for (std::size_t i = 0; i < invocation_.texts.size(); ++i) {
      auto text = FromUtf8(invocation_.texts[i]);
      if (!text) {
        Report(ArgumentName(i), Tr("invalid UTF-8"));
        return kBadInput;
      }
      joined += i == 0 ? u"" : u" ";
      joined += *text;
    }
    return Write(console_.out, ToUtf8(HangulToKana(joined)) + "\n") ? kDone : kBadInput;
  }

  // Line by line, so that kana typed at a terminal come back at once.
  int KanaOfLines() {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    int status = kDone;
    std::size_t lineNumber = 0;
    for (ssize_t got; (got = getline(&buffer, &capacity, console_.in)) >= 0;) {
      ++lineNumber;
      auto line = FromUtf8(std::string_view(buffer, static_cast<std::size_t>(got)));
      if (!line) {
        Report(Tr("standard input"), LineText({lineNumber, Tr("invalid UTF-8")}));
        status = kBadInput;
        break;
      }
      if (!Write(console_.out, ToUtf8(HangulToKana(*line)))) {
        status = kBadInput;
        break;
      }
    }
    if (status == kDone && std::ferror(console_.in)) {
      Report(Tr("standard input"), Filled(Tr("cannot read: %1"), {std::strerror(errno)}));
      status = kBadInput;
    }
    std::free(buffer);
    return status;
  }

  // The input, after the output was found free: a refused output costs no reading.
  bool OutputFree() {
    if (invocation_.output) {
      auto free = CheckOutput(*invocation_.output, invocation_.force);
      if (const auto* problem = std::get_if<FileFailure>(&free)) {
        Report(*invocation_.output, problem->what);
        return false;
      }
    }
    return true;
  }

  std::optional<FileContent> ReadInputFile(unsigned memoryPerByte) {
    auto read = ReadInput(invocation_.input, memoryPerByte);
    if (const auto* problem = std::get_if<FileFailure>(&read)) {
      Report(InputName(), problem->what);
      return std::nullopt;
    }
    return std::move(std::get<FileContent>(read));
  }

  int Deliver(std::string_view bytes) {
    return Deliver([&](ByteSink& sink) {
      sink.Put(bytes);
      return true;
    });
  }

  // The words of a file read whole: KVTML, or text of any format.
  static std::variant<ImportedBook, InputProblem> ImportWhole(FileContent file,
                                                              const ImportSettings& settings) {
    if (settings.format == InputFormat::Kvtml || (!settings.format && LooksLikeXml(file.View()))) {
      return ImportKvtml(file.View(), settings.Rules());
    }
    std::u16string text;
    {
      auto decoded = DecodeText(file.View());
      if (auto* problem = std::get_if<InputProblem>(&decoded)) {
        return std::move(*problem);
      }
      text = std::move(std::get<std::u16string>(decoded));
      file = FileContent();  // the file's bytes go before the book is built
    }
    return ImportRows(text, settings);
  }

  // Runs the writer into the output: standard output as it goes, or the -o file, which takes
  // its name only once every byte is on disk.
  // A writer that returns false has told why: nothing takes the -o file's name then.
  int Deliver(const std::function<bool(ByteSink&)>& produce) {
    if (!invocation_.output) {
      StreamDestination out(console_.out);
      ByteSink sink(out);
      if (!produce(sink)) {
        sink.Flush();
        return kBadInput;
      }
      if (!sink.Flush() || std::fflush(console_.out) != 0) {
        Report(Tr("standard output"), Filled(Tr("cannot write: %1"), {std::strerror(errno)}));
        return kBadInput;
      }
      return kDone;
    }
    auto opened = AtomicFile::Open(*invocation_.output, invocation_.force);
    if (const auto* problem = std::get_if<FileFailure>(&opened)) {
      Report(*invocation_.output, problem->what);
      return kBadInput;
    }
    AtomicFile& file = *std::get<std::unique_ptr<AtomicFile>>(opened);
    {
      ByteSink sink(file);
      if (!produce(sink)) {
        return kBadInput;
      }
      sink.Flush();
    }
    auto finished = file.Finish();
    if (const auto* problem = std::get_if<FileFailure>(&finished)) {
      Report(*invocation_.output, problem->what);
      return kBadInput;
    }
    return kDone;
  }

  // The deck or document title: --title, else the input's name without its folder and .note.
  std::u16string Title() const {
    if (invocation_.title) {
      return FromUtf8(*invocation_.title).value_or(u"단어장");
    }
    if (invocation_.input == kStandardStream) {
      return u"단어장";
    }
    std::string name = invocation_.input.substr(invocation_.input.find_last_of('/') + 1);
    if (name.size() > 5 && name.ends_with(".note")) {
      name.resize(name.size() - 5);
    }
    return FromUtf8(name).value_or(u"단어장");
  }

  bool Write(std::FILE* stream, std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() ||
        std::fflush(stream) != 0) {
      Report(Tr("standard output"), Filled(Tr("cannot write: %1"), {std::strerror(errno)}));
      return false;
    }
    return true;
  }

  std::string InputName() const {
    return invocation_.input == kStandardStream ? Tr("standard input") : invocation_.input;
  }

  static std::string ArgumentName(std::size_t index) {
    return Filled(Tr("argument %1"), {std::to_string(index + 1)});
  }

  static std::string LineText(const InputProblem& problem) {
    return Filled(Tr("line %1: %2"), {std::to_string(problem.line), problem.what});
  }

  // What is told and done anyway.
  static std::string NoteText(std::string_view what) { return Filled(Tr("note: %1"), {what}); }

  void Report(std::string_view where, std::string_view what) {
    std::fprintf(console_.err, "wordnote: %.*s: %.*s\n", static_cast<int>(where.size()),
                 where.data(), static_cast<int>(what.size()), what.data());
  }

  Invocation invocation_;  // a copy: say -o - turns into standard output
  const Console& console_;
  std::optional<FileIdentity> input_;  // the note file exported, as it was judged whole
};

}  // namespace

int RunWordnote(const std::vector<std::string_view>& args, const Console& console) {
  auto parsed = ParseCommandLine(args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    std::fprintf(console.err, "wordnote: %s\n%s%s\n", error->what.c_str(), UsageText().c_str(),
                 Tr("Try 'wordnote --help' for more."));
    return kBadUsage;
  }
  return Session(std::get<Invocation>(parsed), console).Run();
}

}  // namespace wordkit::wordnote

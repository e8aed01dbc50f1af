// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/command_line.h"

#include <array>
#include <utility>

#include "core/translation.h"
#include "wordkit_version.h"

namespace wordkit::wordnote {

using namespace formats;

std::string UsageText() {
  return Tr(
      "usage: wordnote export FILE.note [-o OUT] [--to FORMAT] [--header] [--title TEXT]\n"
      "                       [--count-tags] [--force]\n"
      "       wordnote import IN [-o OUT.note] [--from FORMAT] [--separator tab|comma|semicolon]\n"
      "                       [--header] [--hangul-readings] [--fill-readings] [--force]\n"
      "       wordnote kana [TEXT...]\n"
      "       wordnote hanja [--kanji] TEXT...\n"
      "       wordnote reading [--all] TEXT...\n"
      "       wordnote say TEXT... -o FILE.wav|- [--force]\n"
      "       wordnote --help | --version\n");
}

const std::string_view kVersionText = "wordnote " WORDKIT_VERSION "\n";

namespace {

// The help, a section a text in the catalogue.
constexpr const char* kHelpSections[] = {
    TrNoop("wordnote moves words between note files (*.note, UTF-16) and the files that\n"
           "spreadsheets and flashcard programs (Anki, KWordQuiz, Parley) read and write.\n"),
    TrNoop(
        "wordnote export FILE.note [-o OUT] [--to FORMAT] [--header] [--title TEXT]\n"
        "                [--count-tags] [--force]\n"
        "    Writes the word book in book order, as UTF-8 without byte-order mark.\n"
        "    --to tsv        (the default) one line per word: word TAB reading TAB meaning\n"
        "                    TAB count, lines ended by LF. A field holding a tab, CR, LF, '\"'\n"
        "                    or ',' is wrapped in double quotes, inner '\"' doubled; so is a\n"
        "                    word that would read as another program's file header ('#',\n"
        "                    Title:, <?xml, <kvtml or <!DOCTYPE at its start).\n"
        "    --to csv        the same with commas between the fields, for spreadsheets.\n"
        "    --to anki       for Anki's File > Import: file headers for a tab separator, HTML,\n"
        "                    the note type Basic, the deck (the title) and the columns; Front\n"
        "                    is the word, Back the reading and the meaning on two lines (<br>).\n"
        "                    Every field is HTML-escaped and quoted only where Anki needs it.\n"
        "    --count-tags    with --to anki: tags each note count:N with the word's count.\n"
        "    --to kwordquiz  for KWordQuiz and Parley's CSV reader: word TAB meaning TAB\n"
        "                    reading, no quotes and no title lines; a tab or line break inside\n"
        "                    a field becomes a blank, with a note.\n"
        "    --to kvtml      a KVTML 2 document (open it in KWordQuiz or Parley): the title,\n"
        "                    Japanese and Korean, each word with its reading as pronunciation\n"
        "                    and its meaning; one lesson. Counts are not carried. A control\n"
        "                    character, which XML cannot hold, is refused.\n"
        "    --title TEXT    the deck or document title; by default the file's name without\n"
        "                    .note (\"단어장\" for standard input).\n"
        "    --header        with tsv or csv: adds the first line word, reading, meaning, count.\n"
        "    What the note file holds that a note file should not (no byte-order mark, lines\n"
        "    ended by LF alone, a line without ';', an odd number of bytes) is told with its\n"
        "    line; a NUL character or a lone UTF-16 surrogate is refused.\n"),
    TrNoop("wordnote import IN [-o OUT.note] [--from FORMAT] [--separator SEP] [--header]\n"
           "                [--hangul-readings] [--fill-readings] [--force]\n"
           "    Reads words from UTF-8 text (with or without byte-order mark), UTF-16 text with\n"
           "    byte-order mark, or KVTML, and writes the note file; without -o its bytes go to\n"
           "    standard output. The format is told from the file itself, or given by --from:\n"
           "    text         rows of word, reading, meaning and an optional count (1 when left\n"
           "                 out), as export writes them; fields may be quoted as above.\n"
           "    two-columns  rows of word and meaning; the reading is left empty. Chosen when\n"
           "                 the first row has two fields.\n"
           "    anki         Anki's Notes in Plain Text (chosen by its '#' file headers): the\n"
           "                 headers are obeyed; tags, GUID, deck and note type columns are left\n"
           "                 out; of the other fields the first three are word, reading and\n"
           "                 meaning. A note of two fields is word and back; a back whose first\n"
           "                 line (up to <br>) is all kana gives it as the reading, the rest as\n"
           "                 the meaning. With HTML on, <br> and block tags become a blank,\n"
           "                 entities are decoded (&nbsp; to a blank), other tags are dropped.\n"
           "                 A tag count:N gives the count.\n"
           "    kwordquiz    KWordQuiz's CSV (chosen by its first line Title:): the Title: and\n"
           "                 Author: lines are left out; columns word, meaning and an optional\n"
           "                 reading, split at every separator (no quotes).\n"
           "    kvtml        KVTML 2 of KWordQuiz and Parley (chosen when the file is XML): the\n"
           "                 first language's text and pronunciation are word and reading, the\n"
           "                 second's text the meaning; other languages, lessons and grades are\n"
           "                 left out with a note.\n"
           "    Counts are 1 where the format has none. The first row of a word wins; later ones\n"
           "    are left out with a note. Blank rows are skipped.\n"
           "    --separator SEP    tab, comma or semicolon (also \\t , ;); by default the one the\n"
           "                       file names, else the most frequent of them on the first line.\n"
           "    --header           text and two-columns: the first row names the columns and is\n"
           "                       skipped.\n"
           "    --hangul-readings  readings typed in Hangul become hiragana (하나 -> はな).\n"
           "    --fill-readings    an empty reading of a word with kanji gets the reading that\n"
           "                       MeCab's dictionary gives it, in hiragana, with a note each.\n"
           "    Refused, with the file and line named: invalid UTF-8 or UTF-16, XML that is not\n"
           "    well-formed, a field holding ';', CR or LF (a note file cannot carry them; also\n"
           "    after HTML became text), an empty word, a count that is not a whole number, a row\n"
           "    with another number of fields, an unclosed quote.\n"),
    TrNoop(
        "wordnote kana [TEXT...]\n"
        "    Prints the Hangul-to-kana reading of the arguments joined by blanks, or of each\n"
        "    line of standard input when there are none. Use -- before text starting with '-'.\n"),
    TrNoop(
        "wordnote hanja [--kanji] TEXT...\n"
        "    Prints the Sino-Korean reading of each argument, a line each, as the editor shows\n"
        "    it: the text, its reading as a Korean says it (the first syllable by the\n"
        "    word-initial sound rule: 料理 요리) where every letter is a kanji with a reading,\n"
        "    then each kanji with its readings: '先生 선생 — 先 선 · 生 생'.\n"
        "    --kanji  prints each kanji that the table knows, one a line instead: the kanji, a\n"
        "             tab, its readings in Hangul separated by ', ' (or, where it has none, its\n"
        "             English meanings in parentheses).\n"),
    TrNoop(
        "wordnote reading [--all] TEXT...\n"
        "    Prints the reading in hiragana that MeCab's dictionary gives each argument, a line\n"
        "    each; the line is empty for text without kanji or that the dictionary cannot read.\n"
        "    --all  prints up to three readings on the line, separated by tabs, the likeliest\n"
        "           first, where the analysis is unsure (一日: いちにち, ついたち).\n"),
    TrNoop("wordnote say TEXT... -o FILE.wav|- [--force]\n"
           "    Writes the text (kana, or kanji read as 'wordnote reading' reads them) spoken by\n"
           "    espeak-ng's Japanese voice as a WAV file (16-bit mono), pronounced as MeCab's\n"
           "    dictionary says it (今日は: きょーわ); -o - writes it to standard output, which\n"
           "    must not be a terminal. Exit status 1 with a message when no Japanese voice is\n"
           "    installed, and when the dictionary cannot read a kanji of the text.\n"),
    TrNoop("Options of export, import and say:\n"
           "    -o, --output FILE  writes FILE instead of standard output (- is standard output).\n"
           "                       An existing FILE is replaced only with --force, and\n"
           "                       atomically: it is either the old file or the whole new one.\n"
           "    --force            allows -o to replace an existing regular file; a link is\n"
           "                       followed, also to a file yet to be made. Devices, FIFOs and\n"
           "                       folders are never replaced.\n"
           "    -h, --help         shows this text.\n"
           "    --version          shows the version.\n"),
    TrNoop("IN and FILE.note are regular files, or - for standard input.\n"
           "Nothing is written when the input is bad.\n"
           "Exit status: 0 done, 1 bad input or a file that cannot be read or written,\n"
           "2 wrong command line.\n"),
};

}  // namespace

std::string HelpText() {
  std::string text;
  for (const char* section : kHelpSections) {
    text += text.empty() ? "" : "\n";
    text += Tr(section);
  }
  return text;
}

namespace {

template <typename Value, std::size_t N>
std::optional<Value> Lookup(const std::pair<std::string_view, Value> (&names)[N],
                            std::string_view name) {
  for (const auto& [known, value] : names) {
    if (known == name) {
      return value;
    }
  }
  return std::nullopt;
}

constexpr std::pair<std::string_view, OutputFormat> kOutputFormats[] = {
    {"tsv", OutputFormat::Tsv},     {"csv", OutputFormat::Csv},
    {"anki", OutputFormat::Anki},   {"kwordquiz", OutputFormat::KWordQuiz},
    {"kvtml", OutputFormat::Kvtml}, {"parley", OutputFormat::Kvtml}};

constexpr std::pair<std::string_view, InputFormat> kInputFormats[] = {
    {"text", InputFormat::Text},   {"tsv", InputFormat::Text},
    {"csv", InputFormat::Text},    {"two-columns", InputFormat::TwoColumns},
    {"anki", InputFormat::Anki},   {"kwordquiz", InputFormat::KWordQuiz},
    {"kvtml", InputFormat::Kvtml}, {"parley", InputFormat::Kvtml}};

std::optional<char16_t> SeparatorNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    char16_t separator;
  };
  constexpr std::array<Named, 7> kNames = {{{"tab", u'\t'},
                                            {"\t", u'\t'},
                                            {"\\t", u'\t'},
                                            {"comma", u','},
                                            {",", u','},
                                            {"semicolon", u';'},
                                            {";", u';'}}};
  for (const Named& n : kNames) {
    if (n.name == name) {
      return n.separator;
    }
  }
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

  std::variant<Invocation, UsageError> Parse() {
    if (args_.empty()) {
      return UsageError{Tr("no command given")};
    }
    std::string_view name = args_[0];
    if (name == "--help" || name == "-h" || name == "help") {
      return Invocation{};
    }
    if (name == "--version") {
      invocation_.command = Command::Version;
      return invocation_;
    }
    if (name == "export") {
      invocation_.command = Command::Export;
    } else if (name == "import") {
      invocation_.command = Command::Import;
    } else if (name == "kana") {
      invocation_.command = Command::Kana;
    } else if (name == "hanja") {
      invocation_.command = Command::Hanja;
    } else if (name == "reading") {
      invocation_.command = Command::Reading;
    } else if (name == "say") {
      invocation_.command = Command::Say;
    } else {
      return UsageError{Filled(Tr("unknown command '%1'"), {name})};
    }
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (next_ = 1; next_ < args_.size(); ++next_) {
      std::string_view arg = args_[next_];
      if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
        positional.emplace_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "--help" || arg == "-h") {
        return Invocation{};
      } else if (auto error = Option(arg)) {
        return *error;
      }
    }
    return Finish(std::move(positional));
  }

 private:
  // Handles one option; an error when it is unknown, misplaced or lacks its value.
  std::optional<UsageError> Option(std::string_view arg) {
    bool fileCommand = invocation_.command == Command::Export ||
                       invocation_.command == Command::Import ||
                       invocation_.command == Command::Say;
    bool import = invocation_.command == Command::Import;
    std::string_view key = arg.substr(0, arg.find('='));
    std::optional<std::string_view> inlineValue;
    if (key.size() < arg.size()) {
      inlineValue = arg.substr(key.size() + 1);
    }
    auto misplaced = [&] {
      return UsageError{Filled(Tr("option '%1' does not belong to %2"), {key, CommandName()})};
    };
    auto flag = [&](bool allowed, bool& target) -> std::optional<UsageError> {
      if (!allowed) {
        return misplaced();
      }
      if (inlineValue) {
        return UsageError{Filled(Tr("option '%1' takes no value"), {key})};
      }
      target = true;
      return std::nullopt;
    };

    if (key == "-o" || key == "--output") {
      if (!fileCommand) {
        return misplaced();
      }
      auto value = Value(key, inlineValue);
      if (!value || value->empty()) {
        return UsageError{Filled(Tr("option '%1' needs a file name"), {key})};
      }
      if (invocation_.output) {
        return UsageError{Tr("the output is given twice")};
      }
      invocation_.output = std::string(*value);
      return std::nullopt;
    }
    if (key == "--separator") {
      if (!import) {
        return misplaced();
      }
      auto value = Value(key, inlineValue);
      auto separator = value ? SeparatorNamed(*value) : std::nullopt;
      if (!separator) {
        return UsageError{Tr("--separator takes tab, comma or semicolon")};
      }
      invocation_.separator = separator;
      return std::nullopt;
    }
    if (key == "--to" || key == "--from") {
      if (key == "--to" ? invocation_.command != Command::Export : !import) {
        return misplaced();
      }
      auto value = Value(key, inlineValue);
      if (key == "--to") {
        auto format = value ? Lookup(kOutputFormats, *value) : std::nullopt;
        if (!format) {
          return UsageError{Tr("--to takes tsv, csv, anki, kwordquiz or kvtml")};
        }
        invocation_.to = *format;
      } else {
        auto format = value ? Lookup(kInputFormats, *value) : std::nullopt;
        if (!format) {
          return UsageError{Tr("--from takes text, two-columns, anki, kwordquiz or kvtml")};
        }
        invocation_.from = *format;
      }
      return std::nullopt;
    }
    if (key == "--title") {
      if (invocation_.command != Command::Export) {
        return misplaced();
      }
      auto value = Value(key, inlineValue);
      if (!value) {
        return UsageError{Tr("--title needs a text")};
      }
      invocation_.title = std::string(*value);
      return std::nullopt;
    }
    if (key == "--count-tags") {
      return flag(invocation_.command == Command::Export, invocation_.countTags);
    }
    if (key == "--force") {
      return flag(fileCommand, invocation_.force);
    }
    if (key == "--header") {
      return flag(fileCommand && invocation_.command != Command::Say, invocation_.header);
    }
    if (key == "--fill-readings") {
      return flag(import, invocation_.fillReadings);
    }
    if (key == "--hangul-readings") {
      return flag(import, invocation_.hangulReadings);
    }
    if (key == "--all") {
      return flag(invocation_.command == Command::Reading, invocation_.allReadings);
    }
    if (key == "--kanji") {
      return flag(invocation_.command == Command::Hanja, invocation_.eachKanji);
    }
    return UsageError{Filled(Tr("unknown option '%1'"), {arg})};
  }

  // The value of an option: after '=', or the next argument.
  std::optional<std::string_view> Value(std::string_view key,
                                        std::optional<std::string_view> inlineValue) {
    if (inlineValue) {
      return inlineValue->empty() ? std::nullopt : inlineValue;
    }
    if (key.starts_with("--") || key == "-o") {
      if (next_ + 1 < args_.size()) {
        return args_[++next_];
      }
    }
    return std::nullopt;
  }

  std::variant<Invocation, UsageError> Finish(std::vector<std::string> positional) {
    if (invocation_.command == Command::Kana) {
      invocation_.texts = std::move(positional);
      return invocation_;
    }
    if (invocation_.command == Command::Hanja || invocation_.command == Command::Reading ||
        invocation_.command == Command::Say) {
      if (positional.empty()) {
        return UsageError{Filled(Tr("%1 needs the text"), {CommandName()})};
      }
      if (invocation_.command == Command::Say && !invocation_.output) {
        return UsageError{Tr("say needs the WAV file to write, given with -o")};
      }
      if (invocation_.force && !invocation_.output) {
        return UsageError{Tr("--force only applies to an output given with -o")};
      }
      invocation_.texts = std::move(positional);
      return invocation_;
    }
    if (positional.empty()) {
      return UsageError{Filled(Tr("%1 needs the file to read"), {CommandName()})};
    }
    if (positional.size() > 1) {
      return UsageError{Filled(Tr("%1 reads one file, not %2"),
                               {CommandName(), std::to_string(positional.size())})};
    }
    if (invocation_.force && !invocation_.output) {
      return UsageError{Tr("--force only applies to an output given with -o")};
    }
    if (invocation_.command == Command::Export) {
      const bool table = invocation_.to == OutputFormat::Tsv || invocation_.to == OutputFormat::Csv;
      if (invocation_.header && !table) {
        return UsageError{Tr("--header only applies to --to tsv or csv")};
      }
      if (invocation_.countTags && invocation_.to != OutputFormat::Anki) {
        return UsageError{Tr("--count-tags only applies to --to anki")};
      }
    }
    if (invocation_.command == Command::Import && invocation_.from) {
      const bool table =
          *invocation_.from == InputFormat::Text || *invocation_.from == InputFormat::TwoColumns;
      if (invocation_.header && !table) {
        return UsageError{Tr("--header only applies to --from text or two-columns")};
      }
      if (invocation_.separator && *invocation_.from == InputFormat::Kvtml) {
        return UsageError{Tr("--separator does not apply to --from kvtml")};
      }
    }
    if (invocation_.output == "-") {
      invocation_.output.reset();  // standard output
    }
    invocation_.input = std::move(positional[0]);
    return invocation_;
  }

  std::string CommandName() const {
    switch (invocation_.command) {
      case Command::Export:
        return "export";
      case Command::Import:
        return "import";
      case Command::Kana:
        return "kana";
      case Command::Hanja:
        return "hanja";
      case Command::Reading:
        return "reading";
      case Command::Say:
        return "say";
      case Command::Version:
      case Command::Help:
        break;
    }
    return "help";
  }

  const std::vector<std::string_view>& args_;
  std::size_t next_ = 0;
  Invocation invocation_;
};

}  // namespace

std::variant<Invocation, UsageError> ParseCommandLine(const std::vector<std::string_view>& args) {
  return Parser(args).Parse();
}

}  // namespace wordkit::wordnote

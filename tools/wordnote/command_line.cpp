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
      "                       [--count-tags] [--notetype NAME] [--safe-formulas] [--force]\n"
      "       wordnote import IN [-o OUT.note] [--from FORMAT] [--separator tab|comma|semicolon]\n"
      "                       [--header] [--html] [--semicolon=fullwidth|skip]\n"
      "                       [--hangul-readings] [--fill-readings] [--force]\n"
      "       wordnote kana [TEXT...]\n"
      "       wordnote hanja [--kanji] TEXT...\n"
      "       wordnote reading [--all] TEXT...\n"
      "       wordnote say TEXT... -o FILE.wav|- [--force]\n"
      "       wordnote review BOOK.note [--grade WORD again|good | --undo | --stats]\n"
      "                       [--at ISO8601]\n"
      "       wordnote merge BOOK.note [--dry-run] [--keep]\n"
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
        "                [--count-tags] [--notetype NAME] [--safe-formulas] [--force]\n"
        "    Writes the word book in book order, as UTF-8 without byte-order mark.\n"
        "    --to tsv        (the default) one line per word: word TAB reading TAB meaning\n"
        "                    TAB count, lines ended by LF. A field holding a tab, CR, LF, '\"'\n"
        "                    or ',' is wrapped in double quotes, inner '\"' doubled; so is a\n"
        "                    word that would read as another program's file header ('#',\n"
        "                    Title:, <?xml, <kvtml or <!DOCTYPE at its start).\n"
        "    --to csv        the same with commas between the fields, for spreadsheets.\n"
        "    --safe-formulas with tsv or csv: a field starting with =, +, - or @ gets a\n"
        "                    leading ' so that a spreadsheet shows it as text instead of\n"
        "                    running it as a formula (=HYPERLINK(...) and the like). Use it\n"
        "                    for a book from someone else that goes into a spreadsheet; the\n"
        "                    ' then stays in the field when the file is imported again.\n"
        "    --to anki       for Anki's File > Import: file headers for a tab separator, HTML,\n"
        "                    the note type, the deck (the title), the columns and a comment\n"
        "                    that tells this file apart when it is imported again; Front is\n"
        "                    the word, Back the reading and the meaning on two lines (<br>).\n"
        "                    Every field is HTML-escaped and quoted only where Anki needs it.\n"
        "    --count-tags    with --to anki: tags each note count:N with the word's count.\n"
        "    --notetype NAME with --to anki: the note type the notes go to, by default\n"
        "                    Basic. A profile in Korean names its stock one 기본: give\n"
        "                    --notetype 기본 there. Fields are then filled in order: Front\n"
        "                    first, Back second.\n"
        "    --to kwordquiz  KWordQuiz's CSV: a line Title: TAB the title, a line naming the\n"
        "                    columns (日本語, 한국어, 読み), then word TAB meaning TAB reading,\n"
        "                    no quotes. KWordQuiz shows the two first lines as cards of their\n"
        "                    own; import knows the file again and leaves them out. A tab or\n"
        "                    line break inside a field becomes a blank, with a note.\n"
        "    --to kvtml      a KVTML 2 document (open it in KWordQuiz or Parley): the title,\n"
        "                    Japanese and Korean, each word with its reading as pronunciation\n"
        "                    and its meaning; one lesson. Counts are not carried. A control\n"
        "                    character, U+FFFE or U+FFFF, which XML cannot hold, is refused.\n"
        "    --title TEXT    the deck or document title; by default the file's name without\n"
        "                    .note (\"단어장\" for standard input).\n"
        "    --header        with tsv or csv: adds the first line word, reading, meaning, count.\n"
        "    What the note file holds that a note file should not (no byte-order mark, lines\n"
        "    ended by LF alone, a line without ';', an odd number of bytes) is told with its\n"
        "    line; a NUL character or a lone UTF-16 surrogate is refused.\n"),
    TrNoop("wordnote import IN [-o OUT.note] [--from FORMAT] [--separator SEP] [--header]\n"
           "                [--html] [--semicolon=fullwidth|skip] [--hangul-readings]\n"
           "                [--fill-readings] [--force]\n"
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
           "                 meaning. A note of two fields is word and back: the back's first\n"
           "                 line (up to <br>) is the reading in a file export --to anki wrote,\n"
           "                 and elsewhere when it is kana with blanks and 、 , ・ / ( ) （ ）;\n"
           "                 the rest is the meaning. With HTML on, <br>, block tags, tabs and\n"
           "                 line breaks become a blank, entities are decoded (&nbsp; to a\n"
           "                 blank), other tags are dropped. A word in ruby\n"
           "                 (<ruby>水<rt>みず</rt></ruby>) or Anki's furigana (水[みず]) becomes\n"
           "                 the word 水 with the reading みず when the note has none.\n"
           "                 [sound:...] is left out of the text and a cloze note ({{c1::...}})\n"
           "                 left out whole, each with a note. A tag count:N gives the count.\n"
           "    kwordquiz    KWordQuiz's CSV (chosen by its first line Title:): the Title: and\n"
           "                 Author: lines and the column names export writes are left out;\n"
           "                 columns word, meaning and an optional reading, split at every\n"
           "                 separator (no quotes).\n"
           "    kvtml        KVTML 2 of KWordQuiz and Parley (chosen when the file is XML): the\n"
           "                 languages' locales say which one is Japanese (else the first):\n"
           "                 its text and pronunciation are word and reading, the other\n"
           "                 language's text the meaning. A further Japanese language, or the\n"
           "                 one export --to kwordquiz named 読み, gives the reading where the\n"
           "                 pronunciation is empty. Other languages, lessons, grades and\n"
           "                 further fields are left out, with a note when they held anything.\n"
           "    Counts are 1 where the format has none. The first row of a word wins; later ones\n"
           "    are left out with a note. Blank rows are skipped.\n"
           "    --separator SEP    tab, comma or semicolon (also \\t , ;); by default the one the\n"
           "                       file names, else the most frequent of them on the first line.\n"
           "    --header           text and two-columns: the first row names the columns and is\n"
           "                       skipped.\n"
           "    --html             anki: the fields are HTML, as in older exports that have no\n"
           "                       #html:true header.\n"
           "    --semicolon=fullwidth  a ';' in a field, which a note file cannot hold, is\n"
           "                       written as the fullwidth '；' (with one note).\n"
           "    --semicolon=skip   a row with ';' in a field is left out, with a note.\n"
           "                       Without either, such a row refuses the whole input.\n"
           "    --hangul-readings  readings typed in Hangul become hiragana (하나 -> はな).\n"
           "    --fill-readings    an empty reading of a word with kanji gets the reading that\n"
           "                       MeCab's dictionary gives it, in hiragana, with a note each.\n"
           "    Refused, with the file and line named: invalid UTF-8 or UTF-16, XML that is not\n"
           "    well-formed, a KVTML text, attribute, comment or name over 10,000,000 bytes, a\n"
           "    field holding CR or LF (a note file cannot carry them; also after HTML became\n"
           "    text) or ';' (see --semicolon), an empty word, a count that is not a whole\n"
           "    number, a row with another number of fields, an unclosed quote.\n"),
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
    TrNoop(
        "wordnote review BOOK.note [--at ISO8601]\n"
        "    Prints what the companion's review logs of the book (BOOK.review/ beside it, and\n"
        "    this machine's state folder) say of each graded word, in book order, a line each,\n"
        "    tab-separated: the word, its state (new, learning, review or relearning), its\n"
        "    stability in days and its difficulty (four decimals each), the probability of\n"
        "    recalling it at that moment (four decimals), the interval in days before fuzz (0\n"
        "    during a learning step), when it is due (ISO 8601 UTC, or - for new), the number of\n"
        "    reviews and of lapses. A tab, line break or backslash in a word is written \\t, \\n,\n"
        "    \\r or \\\\. The memory model is FSRS-6 with its published weights, at the desired\n"
        "    recall and new words a day of the companion's settings on this machine.\n"
        "    --at ISO8601   the moment, instead of now: 2024-05-01, 2024-05-01T09:30,\n"
        "                   2024-05-01T09:30:15.250Z or with +09:00; local time without a zone.\n"
        "    --grade WORD again|good\n"
        "                   adds the grade of a word of the book to this device's log (at --at,\n"
        "                   by default now) and prints nothing; again is \"몰랐다\", good "
        "\"알았다\".\n"
        "    --undo         takes back this device's last grade not taken back yet.\n"
        "    --stats        prints the numbers the editor's review window shows, a line each,\n"
        "                   name TAB value: due-now, due-today, new-today, left-today,\n"
        "                   reviews-today, retention-30-days (- without a review) and due-day-N\n"
        "                   for the 30 days from today (today with what is overdue).\n"
        "    The day turns at 04:00 local time. Log lines that cannot be read or hold values out\n"
        "    of range are left out, told once on standard error.\n"),
    TrNoop(
        "wordnote merge BOOK.note [--dry-run] [--keep]\n"
        "    Merges into the book the conflict copies that a sync engine (Syncthing, Nextcloud,\n"
        "    Dropbox) left beside it, as Wordkeep does when asked: word by word over the last\n"
        "    version this machine saw come from elsewhere (its merge base, kept in\n"
        "    $XDG_STATE_HOME/Wordkit). A word changed on one side takes that change, one deleted\n"
        "    on one side and unchanged on the other goes, counts add what each side added; a\n"
        "    word changed both ways takes the newer file's reading and meaning, and the other's\n"
        "    are told. Prints what it did, then moves each merged copy to the desktop's trash.\n"
        "    Only copies of this book in its folder, named as those engines name them, that\n"
        "    read as note files are taken; a copy merged before or that brings nothing is not.\n"
        "    --dry-run  prints what the merge would do and changes nothing.\n"
        "    --keep     leaves the copies where they are (they are not merged again).\n"),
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

constexpr std::string_view kStandardInput = "-";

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

constexpr std::pair<std::string_view, SemicolonPolicy> kSemicolonPolicies[] = {
    {"fullwidth", SemicolonPolicy::Fullwidth},
    {"skip", SemicolonPolicy::Skip},
    {"refuse", SemicolonPolicy::Refuse}};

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
    } else if (name == "review") {
      invocation_.command = Command::Review;
    } else if (name == "merge") {
      invocation_.command = Command::Merge;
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
    if (key == "--notetype") {
      if (invocation_.command != Command::Export) {
        return misplaced();
      }
      auto value = Value(key, inlineValue);
      if (!value) {
        return UsageError{Tr("--notetype needs the name of a note type")};
      }
      invocation_.notetype = std::string(*value);
      return std::nullopt;
    }
    if (key == "--semicolon") {
      if (!import) {
        return misplaced();
      }
      auto value = Value(key, inlineValue);
      auto policy = value ? Lookup(kSemicolonPolicies, *value) : std::nullopt;
      if (!policy) {
        return UsageError{Tr("--semicolon takes fullwidth or skip")};
      }
      invocation_.semicolons = *policy;
      return std::nullopt;
    }
    if (key == "--html") {
      return flag(import, invocation_.html);
    }
    if (key == "--safe-formulas") {
      return flag(invocation_.command == Command::Export, invocation_.safeFormulas);
    }
    const bool review = invocation_.command == Command::Review;
    if (key == "--at") {
      if (!review) {
        return misplaced();
      }
      auto value = Value(key, inlineValue);
      if (!value) {
        return UsageError{Tr("--at needs a moment, such as 2024-05-01T09:30Z")};
      }
      invocation_.at = std::string(*value);
      return std::nullopt;
    }
    if (key == "--grade") {
      if (!review) {
        return misplaced();
      }
      if (inlineValue || next_ + 2 >= args_.size()) {
        return UsageError{Tr("--grade needs the word and again or good")};
      }
      const std::string_view word = args_[next_ + 1];
      const std::string_view grade = args_[next_ + 2];
      if (grade != "again" && grade != "good") {
        return UsageError{
            Filled(Tr("--grade takes again or good after the word, not '%1'"), {grade})};
      }
      next_ += 2;
      invocation_.gradeWord = std::string(word);
      invocation_.gradeGood = grade == "good";
      return std::nullopt;
    }
    if (key == "--undo") {
      return flag(review, invocation_.undo);
    }
    if (key == "--stats") {
      return flag(review, invocation_.stats);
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
    if (key == "--dry-run") {
      return flag(invocation_.command == Command::Merge, invocation_.dryRun);
    }
    if (key == "--keep") {
      return flag(invocation_.command == Command::Merge, invocation_.keep);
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
    if (invocation_.command == Command::Review) {
      if (positional.size() > 1) {
        return UsageError{
            Filled(Tr("review reads one book, not %1"), {std::to_string(positional.size())})};
      }
      if (positional[0] == "-") {
        return UsageError{Tr("review needs the book's file: its logs lie beside it")};
      }
      if ((invocation_.gradeWord ? 1 : 0) + (invocation_.undo ? 1 : 0) +
              (invocation_.stats ? 1 : 0) >
          1) {
        return UsageError{Tr("--grade, --undo and --stats go one at a time")};
      }
      invocation_.input = std::move(positional[0]);
      return invocation_;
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
      if (invocation_.notetype && invocation_.to != OutputFormat::Anki) {
        return UsageError{Tr("--notetype only applies to --to anki")};
      }
      if (invocation_.safeFormulas && !table) {
        return UsageError{Tr("--safe-formulas only applies to --to tsv or csv")};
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
      if (invocation_.html && *invocation_.from != InputFormat::Anki) {
        return UsageError{Tr("--html only applies to --from anki")};
      }
    }
    if (invocation_.command == Command::Merge && positional[0] == kStandardInput) {
      return UsageError{Tr("merge needs the book's file, not standard input")};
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
      case Command::Review:
        return "review";
      case Command::Merge:
        return "merge";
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

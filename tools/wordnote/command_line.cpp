#include "wordnote/command_line.h"

#include <array>

#include "wordkit_version.h"

namespace wordkit::wordnote {

const std::string_view kUsageText =
    "usage: wordnote export FILE.note [-o OUT] [--header] [--force]\n"
    "       wordnote import IN [-o OUT.note] [--separator tab|comma|semicolon] [--header]\n"
    "                       [--hangul-readings] [--fill-readings] [--force]\n"
    "       wordnote kana [TEXT...]\n"
    "       wordnote hanja TEXT...\n"
    "       wordnote reading TEXT...\n"
    "       wordnote say TEXT... -o FILE.wav [--force]\n"
    "       wordnote --help | --version\n";

const std::string_view kVersionText = "wordnote " WORDKIT_VERSION "\n";

const std::string_view kHelpText =
    "wordnote moves words between note files (*.note, UTF-16) and the UTF-8 text that\n"
    "spreadsheets and flashcard apps read and write.\n"
    "\n"
    "wordnote export FILE.note [-o OUT] [--header] [--force]\n"
    "    Writes the word book as UTF-8 text without byte-order mark, one line per word in\n"
    "    book order: word TAB reading TAB meaning TAB count, lines ended by LF. A field\n"
    "    holding a tab, CR, LF, '\"' or ',' is wrapped in double quotes, inner '\"' doubled.\n"
    "    What the note file holds that a note file should not (no byte-order mark, lines\n"
    "    ended by LF alone, a line without ';', an odd number of bytes) is told with its\n"
    "    line; a NUL character or a lone UTF-16 surrogate is refused.\n"
    "    --header  adds the first line: word TAB reading TAB meaning TAB count.\n"
    "\n"
    "wordnote import IN [-o OUT.note] [--separator SEP] [--header] [--hangul-readings]\n"
    "                  [--fill-readings] [--force]\n"
    "    Reads rows of word, reading, meaning and an optional count (1 when left out) from\n"
    "    UTF-8 text (with or without byte-order mark) or UTF-16 text with byte-order mark,\n"
    "    and writes the note file; without -o its bytes go to standard output. Fields may\n"
    "    be quoted as above. The first row of a word wins; later ones are left out with a\n"
    "    note. Blank rows are skipped.\n"
    "    --separator SEP    tab, comma or semicolon (also \\t , ;); by default the most\n"
    "                       frequent of them on the first line.\n"
    "    --header           the first row names the columns and is skipped.\n"
    "    --hangul-readings  readings typed in Hangul become hiragana (하나 -> はな).\n"
    "    --fill-readings    an empty reading of a word with kanji gets the reading that\n"
    "                       MeCab's dictionary gives it, in hiragana, with a note each.\n"
    "    Refused, with the file and line named: invalid UTF-8 or UTF-16, a field holding\n"
    "    ';', CR or LF (a note file cannot carry them), an empty word, a count that is not\n"
    "    a whole number, a row without three or four fields, an unclosed quote.\n"
    "\n"
    "wordnote kana [TEXT...]\n"
    "    Prints the Hangul-to-kana reading of the arguments joined by blanks, or of each\n"
    "    line of standard input when there are none. Use -- before text starting with '-'.\n"
    "\n"
    "wordnote hanja TEXT...\n"
    "    Prints each kanji of the text that the kanji dictionary knows, one a line: the\n"
    "    kanji, a tab, its Sino-Korean readings in Hangul separated by ', ' (or, where it\n"
    "    has none, its English meanings in parentheses).\n"
    "\n"
    "wordnote reading TEXT...\n"
    "    Prints the reading in hiragana that MeCab's dictionary gives each argument, a line\n"
    "    each; the line is empty for text without kanji or that the dictionary cannot read.\n"
    "\n"
    "wordnote say TEXT... -o FILE.wav [--force]\n"
    "    Writes the text (kana, or kanji read as 'wordnote reading' reads them) spoken by\n"
    "    espeak-ng's Japanese voice as a WAV file (16-bit mono). Exit status 1 with a\n"
    "    message when no Japanese voice is installed.\n"
    "\n"
    "Options of export, import and say:\n"
    "    -o, --output FILE  writes FILE instead of standard output (- is standard output).\n"
    "                       An existing FILE is replaced only with --force, and\n"
    "                       atomically: it is either the old file or the whole new one.\n"
    "    --force            allows -o to replace an existing regular file; a link is\n"
    "                       followed, also to a file yet to be made. Devices, FIFOs and\n"
    "                       folders are never replaced.\n"
    "    -h, --help         shows this text.\n"
    "    --version          shows the version.\n"
    "\n"
    "IN and FILE.note are regular files, or - for standard input.\n"
    "Nothing is written when the input is bad.\n"
    "Exit status: 0 done, 1 bad input or a file that cannot be read or written,\n"
    "2 wrong command line.\n";

namespace {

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
      return UsageError{"no command given"};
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
      return UsageError{"unknown command '" + std::string(name) + "'"};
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
      return UsageError{"option '" + std::string(key) + "' does not belong to " + CommandName()};
    };
    auto flag = [&](bool allowed, bool& target) -> std::optional<UsageError> {
      if (!allowed) {
        return misplaced();
      }
      if (inlineValue) {
        return UsageError{"option '" + std::string(key) + "' takes no value"};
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
        return UsageError{"option '" + std::string(key) + "' needs a file name"};
      }
      if (invocation_.output) {
        return UsageError{"the output is given twice"};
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
        return UsageError{"--separator takes tab, comma or semicolon"};
      }
      invocation_.separator = separator;
      return std::nullopt;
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
    return UsageError{"unknown option '" + std::string(arg) + "'"};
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
        return UsageError{CommandName() + " needs the text"};
      }
      if (invocation_.command == Command::Say &&
          (!invocation_.output || invocation_.output == "-")) {
        return UsageError{"say needs the WAV file to write, given with -o"};
      }
      if (invocation_.force && !invocation_.output) {
        return UsageError{"--force only applies to an output given with -o"};
      }
      invocation_.texts = std::move(positional);
      return invocation_;
    }
    if (positional.empty()) {
      return UsageError{CommandName() + " needs the file to read"};
    }
    if (positional.size() > 1) {
      return UsageError{CommandName() + " reads one file, not " +
                        std::to_string(positional.size())};
    }
    if (invocation_.force && !invocation_.output) {
      return UsageError{"--force only applies to an output given with -o"};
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
